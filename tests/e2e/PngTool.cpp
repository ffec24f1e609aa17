// Pixel questions the end-to-end scripts ask of the game's screenshots: how
// many pixels of a region differ between two shots, the mean colour of a
// region, an image's size. Reads PNG through cairo; prints one line.
//
//   pngtool size A.png
//   pngtool mean A.png X Y W H
//   pngtool diff A.png B.png X Y W H [TOLERANCE]
//   pngtool warm A.png X Y W H      (pixels clearly redder than blue: fire)
//   pngtool ink A.png X Y W H       (pixels of the game's text: white with
//                                    black within two pixels, as its glyphs'
//                                    outline makes them over any picture)
//   pngtool meandiff A.png B.png    (mean difference per channel, R G B, over
//                                    the pixels that are fire in neither)
// Regions are in image pixels from the top-left and are clipped to the image.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Image {
    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    const unsigned char* data = nullptr;

    explicit Image(const char* path) {
        surface = cairo_image_surface_create_from_png(path);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "pngtool: cannot read %s\n", path);
            std::exit(2);
        }
        cairo_surface_flush(surface);
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
        stride = cairo_image_surface_get_stride(surface);
        data = cairo_image_surface_get_data(surface);
    }
    ~Image() { cairo_surface_destroy(surface); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Red, green, blue of a pixel (the shots are opaque, so no un-premultiplying).
    void rgb(int x, int y, int out[3]) const {
        std::uint32_t word = 0;
        std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
        out[0] = static_cast<int>((word >> 16) & 0xff);
        out[1] = static_cast<int>((word >> 8) & 0xff);
        out[2] = static_cast<int>(word & 0xff);
    }
};

bool isWarm(const int c[3]) {
    return c[0] > 96 && c[0] > c[2] + 48;
}

struct Region {
    int x0, y0, x1, y1;
};

// The text's ink is drawn white and its outline opaque black, whatever lies
// behind; a picture seldom puts pure white two pixels from pure black.
bool isInk(const Image& image, int x, int y) {
    int c[3];
    image.rgb(x, y, c);
    if (std::min({c[0], c[1], c[2]}) < 240) {
        return false;
    }
    for (int ny = std::max(y - 2, 0); ny <= std::min(y + 2, image.height - 1); ++ny) {
        for (int nx = std::max(x - 2, 0); nx <= std::min(x + 2, image.width - 1); ++nx) {
            image.rgb(nx, ny, c);
            if (std::max({c[0], c[1], c[2]}) <= 16) {
                return true;
            }
        }
    }
    return false;
}

Region clip(const Image& image, char** args) {
    const int x = std::atoi(args[0]);
    const int y = std::atoi(args[1]);
    const int w = std::atoi(args[2]);
    const int h = std::atoi(args[3]);
    return {std::clamp(x, 0, image.width), std::clamp(y, 0, image.height),
            std::clamp(x + w, 0, image.width), std::clamp(y + h, 0, image.height)};
}

int usage() {
    std::fprintf(stderr,
                 "usage: pngtool size A | mean|warm|ink A X Y W H | diff A B X Y W H [TOL] | "
                 "meandiff A B\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "size") == 0) {
        const Image a(argv[2]);
        std::printf("%d %d\n", a.width, a.height);
        return 0;
    }
    const bool warm = argc == 7 && std::strcmp(argv[1], "warm") == 0;
    if (warm || (argc == 7 && std::strcmp(argv[1], "ink") == 0)) {
        const Image a(argv[2]);
        const Region r = clip(a, argv + 3);
        long count = 0;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                int c[3];
                a.rgb(x, y, c);
                if (warm ? isWarm(c) : isInk(a, x, y)) {
                    ++count;
                }
            }
        }
        std::printf("%ld\n", count);
        return 0;
    }
    if (argc == 7 && std::strcmp(argv[1], "mean") == 0) {
        const Image a(argv[2]);
        const Region r = clip(a, argv + 3);
        double sum[3] = {0, 0, 0};
        long count = 0;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                int c[3];
                a.rgb(x, y, c);
                for (int i = 0; i < 3; ++i) {
                    sum[i] += c[i];
                }
                ++count;
            }
        }
        const double n = count > 0 ? static_cast<double>(count) : 1.0;
        std::printf("%.1f %.1f %.1f\n", sum[0] / n, sum[1] / n, sum[2] / n);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "meandiff") == 0) {
        const Image a(argv[2]);
        const Image b(argv[3]);
        if (a.width != b.width || a.height != b.height) {
            std::fprintf(stderr, "pngtool: the images differ in size\n");
            return 2;
        }
        double sum[3] = {0, 0, 0};
        long count = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                int ca[3];
                int cb[3];
                a.rgb(x, y, ca);
                b.rgb(x, y, cb);
                if (isWarm(ca) || isWarm(cb)) {
                    continue;
                }
                for (int i = 0; i < 3; ++i) {
                    sum[i] += std::abs(ca[i] - cb[i]);
                }
                ++count;
            }
        }
        const double n = count > 0 ? static_cast<double>(count) : 1.0;
        std::printf("%.3f %.3f %.3f\n", sum[0] / n, sum[1] / n, sum[2] / n);
        return 0;
    }
    if ((argc == 8 || argc == 9) && std::strcmp(argv[1], "diff") == 0) {
        const Image a(argv[2]);
        const Image b(argv[3]);
        if (a.width != b.width || a.height != b.height) {
            std::fprintf(stderr, "pngtool: the images differ in size\n");
            return 2;
        }
        const Region r = clip(a, argv + 4);
        const int tolerance = argc == 9 ? std::atoi(argv[8]) : 24;
        long differing = 0;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                int ca[3];
                int cb[3];
                a.rgb(x, y, ca);
                b.rgb(x, y, cb);
                for (int i = 0; i < 3; ++i) {
                    if (std::abs(ca[i] - cb[i]) > tolerance) {
                        ++differing;
                        break;
                    }
                }
            }
        }
        std::printf("%ld\n", differing);
        return 0;
    }
    return usage();
}
