// A strict reading of generated OBJ text, token by token the way the game's
// reader takes it, for the asset tests: it reports groups, their materials
// and corners, and every fault it meets instead of skipping it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kestrava::testing {

struct ObjCorner {
    std::array<double, 3> position{};
    std::array<double, 3> normal{};
    std::array<double, 2> texCoord{};
};

struct ObjGroup {
    std::string name;
    std::string material;
    std::vector<ObjCorner> corners; // three per triangle, quads split in two
};

struct ObjCheck {
    std::vector<ObjGroup> groups;
    std::vector<std::string> faults; // empty when the file is clean
};

ObjCheck checkObjText(const std::string& text);

} // namespace kestrava::testing
