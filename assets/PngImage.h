// A PNG decoded by cairo into 32-bit premultiplied pixels (B, G, R, A bytes on
// this little-endian target, top row first, no row gaps). A file that is
// missing or does not decode gives an empty image; nothing here touches GL.
#pragma once

#include <span>
#include <stop_token>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace kestrava {

class PngImage {
  public:
    PngImage() = default;
    ~PngImage();
    PngImage(PngImage&& other) noexcept;
    PngImage& operator=(PngImage&& other) noexcept;
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    // A decode asked to stop ends at the next block it reads, with an
    // empty image: background work must not hold up the game's exit.
    static PngImage decodeFile(const std::string& path, std::stop_token stop = {});
    static PngImage decode(std::span<const unsigned char> bytes, std::stop_token stop = {});

    int width() const { return width_; }
    int height() const { return height_; }
    // Null for an empty image.
    const unsigned char* pixels() const { return pixels_; }

  private:
    explicit PngImage(cairo_surface_t* surface);

    cairo_surface_t* surface_ = nullptr;
    const unsigned char* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace kestrava
