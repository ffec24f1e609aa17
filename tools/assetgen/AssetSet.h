// Every asset the game loads, generated in memory, and writing them into a
// data directory under the names the game asks for.
#pragma once

#include "tools/assetgen/CubeMapRender.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/MeshModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrava::assetgen {

struct NamedCubeMap {
    std::string name; // base name: "stormy", "hills", "mars"
    CubeImages faces;
};

struct NamedTrack {
    std::string fileName; // "stormy_music.ogg": the sky's name first
    std::vector<uint8_t> ogg;
};

struct AssetSet {
    std::vector<MeshModel> meshes;
    std::vector<NamedCubeMap> cubeMaps;
    Image fire;
    Image hud;
    std::vector<uint8_t> shotOgg;
    std::vector<uint8_t> blastOgg;
    std::vector<NamedTrack> music; // in the skies' order
};

constexpr int kCubeFaceSize = 1024;

bool generateAssets(AssetSet& assets, std::string& error);

// Creates `dir` and dir/Textures if missing and removes the mesh cache files
// (*.obj.bin) there, which the game would otherwise trust over new OBJs.
// Run before generating, so an unusable directory fails at once.
bool prepareOutputDirectory(const std::string& dir, std::string& error);

// Writes meshes, cube faces, the sounds and the music into a prepared `dir`, textures
// into dir/Textures.
bool writeAssets(const AssetSet& assets, const std::string& dir, std::string& error);

} // namespace kestrava::assetgen
