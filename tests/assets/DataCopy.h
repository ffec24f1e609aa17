// Scratch directories for tests: an empty one, or a working directory holding
// a copy of the generated data for tests that run the start-up list (the
// store reads and writes "data/" relative to it), so the build's own data
// is never touched.
#pragma once

#include <filesystem>
#include <string>

namespace kestrava::testing {

// A fresh, empty directory under the system's temporary one, named after
// this process and `tag`.
std::filesystem::path scratchDirectory(const std::string& tag);

class DataCopy {
  public:
    // Copies `dataDir` to <temp>/<tag>/data and makes <temp>/<tag> the
    // working directory; the destructor restores it and removes the copy.
    DataCopy(const std::string& dataDir, const std::string& tag);
    ~DataCopy();
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    // Path of a file below the copied data directory.
    std::filesystem::path data(const std::string& name) const { return root_ / "data" / name; }

  private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

} // namespace kestrava::testing
