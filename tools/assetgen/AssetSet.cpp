// Generation order and file output of the asset set. Each file is written
// whole to a temporary name and renamed, so an interrupted run never leaves
// a truncated asset under its real name.
#include "tools/assetgen/AssetSet.h"

#include "tools/assetgen/MeshCatalog.h"
#include "tools/assetgen/ObjWriter.h"
#include "tools/assetgen/Skies.h"
#include "tools/assetgen/Sound.h"
#include "tools/assetgen/Textures.h"

#include <filesystem>
#include <fstream>

namespace kestrava::assetgen {
namespace {

namespace fs = std::filesystem;

bool writeBytes(const fs::path& path, const void* data, size_t size, std::string& error) {
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool writeImage(const Image& image, const fs::path& path, std::string& error) {
    fs::path temp = path;
    temp += ".tmp";
    error = writePng(image, temp.string());
    if (!error.empty()) {
        return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace

bool generateAssets(AssetSet& assets, std::string& error) {
    assets.meshes = buildAllMeshes();
    const struct {
        const char* name;
        SkyFunction sky;
    } skies[] = {{"stormy", skyStormy}, {"hills", skyHills}, {"mars", skyMars}};
    uint32_t salt = 100;
    for (const auto& s : skies) {
        assets.cubeMaps.push_back({s.name, renderCubeMap(s.sky, kCubeFaceSize, salt)});
        salt += 10;
    }
    assets.fire = makeFireTexture();
    assets.hud = makeHudTexture();
    return encodeOggVorbis(synthesiseLaserShot(), kShotRate, assets.shotOgg, error);
}

bool writeAssets(const AssetSet& assets, const std::string& dir, std::string& error) {
    std::error_code ec;
    const fs::path root(dir);
    fs::create_directories(root / "Textures", ec);
    if (ec) {
        error = "cannot create " + (root / "Textures").string() + ": " + ec.message();
        return false;
    }
    // Stale caches first: if a later step fails, no cache outlives its OBJ.
    for (const fs::directory_entry& entry : fs::directory_iterator(root, ec)) {
        std::string name = entry.path().filename().string();
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ".obj.bin") == 0) {
            fs::remove(entry.path(), ec);
            if (ec) {
                error = "cannot remove stale cache " + entry.path().string() + ": " + ec.message();
                return false;
            }
        }
    }
    for (const MeshModel& mesh : assets.meshes) {
        std::string text = writeObjText(mesh);
        if (!writeBytes(root / mesh.fileName, text.data(), text.size(), error)) {
            return false;
        }
    }
    for (const NamedCubeMap& cube : assets.cubeMaps) {
        for (int f = 0; f < kCubeFaces; ++f) {
            std::string file = cube.name + kCubeFaceSuffixes[static_cast<size_t>(f)] + ".png";
            if (!writeImage(cube.faces[static_cast<size_t>(f)], root / file, error)) {
                return false;
            }
        }
    }
    return writeImage(assets.fire, root / "Textures" / "fire.png", error) &&
           writeImage(assets.hud, root / "Textures" / "hud.png", error) &&
           writeBytes(root / "ELSHOT.ogg", assets.shotOgg.data(), assets.shotOgg.size(), error);
}

} // namespace kestrava::assetgen
