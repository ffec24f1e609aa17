// Stub until screenshots land.
#include "render/Screenshot.h"

namespace kestrava {

bool saveScreenshot(int, int, std::string& path) {
    path = "not available";
    return false;
}
bool saveFramePng(int, int, const std::string&) {
    return false;
}

} // namespace kestrava
