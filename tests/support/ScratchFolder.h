// A test's own empty folder under the system's temporary folder, named by
// the test binary's pid so two binaries running at once never share one;
// whatever an earlier, killed run left there is cleared first, and the folder
// goes with the object. Not for files the game must find by XDG variables:
// the player's home has its own helpers.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace kestrava::tests {

class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("kestrava-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace kestrava::tests
