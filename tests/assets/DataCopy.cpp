// Scratch copies of the data directory. Stale mesh caches in the source are
// not copied, so every copy starts cold.
#include "DataCopy.h"

#include <unistd.h>

namespace kestrava::testing {

namespace fs = std::filesystem;

fs::path scratchDirectory(const std::string& tag) {
    const fs::path dir =
        fs::temp_directory_path() / ("kestrava-assets-" + std::to_string(::getpid()) + "-" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

DataCopy::DataCopy(const std::string& dataDir, const std::string& tag)
    : root_(scratchDirectory(tag)), previous_(fs::current_path()) {
    fs::create_directories(root_ / "data");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dataDir)) {
        const fs::path relative = fs::relative(entry.path(), dataDir);
        if (entry.is_directory()) {
            fs::create_directories(root_ / "data" / relative);
        } else if (entry.path().extension() != ".bin") {
            fs::copy_file(entry.path(), root_ / "data" / relative);
        }
    }
    fs::current_path(root_);
}

DataCopy::~DataCopy() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

} // namespace kestrava::testing
