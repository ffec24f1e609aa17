// A second damaged file within the same second gets a counter, never the
// first one's name.
#include "files/SetAside.h"

#include "files/RenameNoReplace.h"
#include "files/TimeStamp.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace kestrava {

std::string setAside(const std::string& path, std::string& error) {
    const std::string base = path + ".bad-" + localTimeStamp(std::time(nullptr));
    for (int n = 1; n < 100; ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        const int failure = renameWithoutReplacing(path, name);
        if (failure == 0) {
            return name;
        }
        if (failure != EEXIST) {
            error = std::strerror(failure);
            return {};
        }
    }
    error = std::strerror(EEXIST);
    return {};
}

} // namespace kestrava
