// The bounded read on real files: what is not a small regular file is refused.
#include "files/SmallFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

TEST(SmallFileTest, RefusesWhatIsNotASmallRegularFile) {
    const fs::path dir =
        fs::temp_directory_path() / ("kestrava-small-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "f").string();
    std::string bytes;
    EXPECT_EQ(readSmallFile(path, 10, bytes), SmallFile::Missing);
    EXPECT_EQ(readSmallFile(path + "/below", 10, bytes), SmallFile::Missing);
    std::ofstream(path) << "0123456789";
    EXPECT_EQ(readSmallFile(path, 10, bytes), SmallFile::Read);
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(readSmallFile(path, 9, bytes), SmallFile::TooLarge);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(readSmallFile(dir.string(), 10, bytes), SmallFile::NotAFile);
    EXPECT_EQ(readSmallFile("/dev/zero", 10, bytes), SmallFile::NotAFile);
    fs::remove_all(dir);
}

} // namespace
} // namespace kestrava
