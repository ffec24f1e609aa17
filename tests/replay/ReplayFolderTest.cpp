// The kept games on a real folder: each new game becomes last.kreplay and
// pushes the others one place older, the sixth oldest goes; a file in the
// folder's place is never touched.
#include "replay/ReplayFolder.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

class ReplayFolderTest : public ::testing::Test {
  protected:
    std::string text(const std::string& name) const {
        std::ifstream in(dir_ / "replays" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    tests::ScratchFolder scratch_{"replays"};
    fs::path dir_ = scratch_.path();
};

TEST_F(ReplayFolderTest, TheNewestFiveAreKeptNewestFirst) {
    const std::string folder = (dir_ / "replays").string();
    std::string error;
    for (const char* game : {"g1", "g2", "g3", "g4", "g5", "g6"}) {
        ASSERT_TRUE(keepReplay(folder, game, error)) << error;
    }
    EXPECT_EQ(text("last.kreplay"), "g6");
    EXPECT_EQ(text("previous-1.kreplay"), "g5");
    EXPECT_EQ(text("previous-4.kreplay"), "g2");
    EXPECT_FALSE(fs::exists(dir_ / "replays" / "previous-5.kreplay"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 5);
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ReplayFolderTest, AFileInTheFoldersPlaceIsLeftAloneWithAReason) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "replays") << "the player's";
    std::string error;
    EXPECT_FALSE(keepReplay((dir_ / "replays").string(), "game", error));
    EXPECT_FALSE(error.empty());
    std::ifstream in(dir_ / "replays");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's");
}

} // namespace
} // namespace kestrava
