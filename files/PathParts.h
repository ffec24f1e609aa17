// A path's folder and last name, as the system calls see them: no
// normalisation, no file system access.
#pragma once

#include <string>

namespace kestrava {

struct PathParts {
    std::string folder; // "." for a bare name, "/" at the root
    std::string name;
};

inline PathParts splitPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

} // namespace kestrava
