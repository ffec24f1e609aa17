// assetgen: writes every asset the game loads into a data directory, and
// optionally a contact sheet of them. Exit status 0 on success, 1 when
// something cannot be generated or written, 2 on a usage error.
#include "tools/assetgen/AssetSet.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Icon.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The caller picks the stream: stdout when help was asked for, stderr when it accompanies a usage
// error.
void printUsage(FILE* to) {
    std::fputs("usage: assetgen [--preview SHEET.png] [--icons DIR] [OUTPUT_DIR]\n"
               "\n"
               "Generates Kestrava's meshes (OBJ), cube-map faces and textures (PNG), the\n"
               "firing and explosion sounds and a soundtrack for each sky (Ogg Vorbis) into\n"
               "OUTPUT_DIR (textures into OUTPUT_DIR/Textures), removing stale mesh cache\n"
               "files (*.obj.bin) there. The output is the same, byte for byte, on every run.\n"
               "\n"
               "  --preview SHEET.png  also write a contact sheet of every asset\n"
               "  --icons DIR          also write the desktop icon as DIR/kestrava-SIZE.png,\n"
               "                       SIZE 48, 128 and 256\n"
               "  -h, --help           show this help\n"
               "\n"
               "At least one of OUTPUT_DIR, --preview and --icons is needed.\n",
               to);
}

} // namespace

// Split from main so that each early return still passes through main's clean-up, and the asset
// set and strings are destroyed before it.
int run(int argc, char** argv);

int main(int argc, char** argv) {
    int status = run(argc, argv);
    // cairo and fontconfig keep font caches for the life of the process;
    // release them (cairo's first, it holds fontconfig patterns) so leak
    // checkers see a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    return status;
}

// Arguments are checked in full before anything is written. After that icons, output directory,
// generation, asset files and contact sheet follow in turn, and the first failure ends the run
// with status 1, leaving what earlier steps wrote.
int run(int argc, char** argv) {
    std::string outputDir, previewPath, iconDir;
    for (int i = 1; i < argc; ++i) {
        // Acts as soon as it is reached, so later arguments go unchecked, while a mistake before
        // it has already returned 2.
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            printUsage(stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--preview") == 0) {
            if (i + 1 >= argc) {
                std::fputs("assetgen: --preview needs a file name\n", stderr);
                return 2;
            }
            // Takes the next argument whatever it looks like, and steps past it: after --preview,
            // even "-h" is a file name.
            previewPath = argv[++i];
        } else if (std::strcmp(argv[i], "--icons") == 0) {
            if (i + 1 >= argc) {
                std::fputs("assetgen: --icons needs a folder\n", stderr);
                return 2;
            }
            iconDir = argv[++i];
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            // A lone "-" does not reach this branch; it is taken as a directory name.
            std::fprintf(stderr, "assetgen: unknown option %s\n", argv[i]);
            printUsage(stderr);
            return 2;
        } else if (outputDir.empty()) {
            outputDir = argv[i];
        } else {
            std::fputs("assetgen: more than one output directory given\n", stderr);
            return 2;
        }
    }
    // An empty string counts as not given, so --icons "" alone ends here too.
    if (outputDir.empty() && previewPath.empty() && iconDir.empty()) {
        printUsage(stderr);
        return 2;
    }
    // Icons do not need the asset set, so a run that asks for nothing else finishes before the
    // assets are generated.
    if (!iconDir.empty()) {
        std::string error = kestrava::assetgen::writeIcons(iconDir);
        if (!error.empty()) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return 1;
        }
        if (outputDir.empty() && previewPath.empty()) {
            return 0;
        }
    }
    std::string error;
    // Comes before generation so that a directory that cannot be prepared is reported without
    // doing that work first. A run with only --preview skips it.
    if (!outputDir.empty() && !kestrava::assetgen::prepareOutputDirectory(outputDir, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    kestrava::assetgen::AssetSet assets;
    if (!kestrava::assetgen::generateAssets(assets, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    if (!outputDir.empty() && !kestrava::assetgen::writeAssets(assets, outputDir, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    if (!previewPath.empty()) {
        // This step reports through its returned text, empty for success, unlike the bool results
        // above. It draws from the assets in memory, so it works without an output directory.
        error = kestrava::assetgen::writeContactSheet(assets, previewPath);
        if (!error.empty()) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
