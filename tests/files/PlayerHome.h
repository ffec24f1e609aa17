// A scratch folder for file tests, and a way to run a step as an ordinary
// user: the tests run as root, whom no file mode stops, so a permission case
// only means something in a child that has given root up.
#pragma once

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kestrava::test {

namespace fs = std::filesystem;

// The account nearly every Linux system has for "nobody in particular".
inline constexpr uid_t kPlayerUid = 65534;
inline constexpr gid_t kPlayerGid = 65534;

// Runs `step` as the player (in a child when this process is root) and
// returns what it returned; -1 when the child could not become the player.
inline int asPlayer(const std::function<int()>& step) {
    if (::geteuid() != 0) {
        return step();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kPlayerGid) != 0 ||
            ::setuid(kPlayerUid) != 0) {
            ::_exit(255);
        }
        ::_exit(step());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code == 255 ? -1 : code;
}

inline std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void spill(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Hands a path to the player (root made it).
inline void givePlayer(const fs::path& path) {
    if (::geteuid() == 0) {
        EXPECT_EQ(::lchown(path.c_str(), kPlayerUid, kPlayerGid), 0) << path;
    }
}

class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ::umask(022);
        dir_ = fs::temp_directory_path() /
               ("kestrava-files-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        givePlayer(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::all, ignored);
        fs::remove_all(dir_, ignored);
    }
    // Names in the folder and below, sorted, so a leftover temporary file
    // shows.
    std::string listing(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
            names.push_back(e.path().lexically_relative(folder).string());
        }
        std::sort(names.begin(), names.end());
        std::string all;
        for (const std::string& n : names) {
            all += n + " ";
        }
        return all;
    }
    fs::path dir_;
};

} // namespace kestrava::test
