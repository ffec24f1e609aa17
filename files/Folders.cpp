// mkdir one part at a time; a part another process made meanwhile is fine.
#include "files/Folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace kestrava {

bool makeFolders(const std::string& path, mode_t mode, std::string& error) {
    if (path.empty()) {
        error = "no folder named";
        return false;
    }
    std::size_t end = 0;
    while (end != std::string::npos) {
        // Searching from end + 1 steps over a leading slash: "/a/b" gives "/a", then npos, for
        // which substr returns the whole path and the loop ends.
        end = path.find('/', end + 1);
        const std::string part = path.substr(0, end);
        struct stat info {};
        // stat follows links, so a link to a folder passes as one.
        if (::stat(part.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                error = part + " is not a folder";
                return false;
            }
            continue;
        }
        // The process's umask can still take bits off the mode.
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) {
            error = "cannot create " + part + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

} // namespace kestrava
