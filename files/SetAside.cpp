// A second damaged file within the same second gets a counter, never the
// first one's name.
#include "files/SetAside.h"

#include "files/RenameNoReplace.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace kestrava {

std::string setAside(const std::string& path, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    const std::string base = path + ".bad-" + stamp;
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
