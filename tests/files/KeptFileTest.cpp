// A kept file on a real folder: a change is written at once, the next ones at
// most once a second with the last text winning, an unchanged text never; a
// write that failed is tried again at exit; two copies merge what they keep.
#include "files/KeptFile.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

class KeptFileTest : public ::testing::Test {
  protected:
    std::string contents() const {
        std::ifstream in(dir_ / "sub" / "f.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    tests::ScratchFolder scratch_{"kept"};
    fs::path dir_ = scratch_.path();
};

TEST_F(KeptFileTest, WritesChangesAtMostOnceASecondAndTheLastOneWins) {
    KeptFile file((dir_ / "sub").string(), "f.txt", "the test's text");
    struct Step {
        const char* text;
        std::uint64_t ms;
        const char* onDisk;
    };
    const Step steps[] = {
        {"a", 5000, "a"}, // the first change: at once, the folder created
        {"b", 5400, "a"}, // too soon
        {"c", 5900, "a"}, // still too soon; replaces b
        {"c", 6000, "c"}, // a second after the last write
        {"c", 9000, "c"}, // unchanged
        {"a", 9000, "a"}, // a change after a quiet spell: at once
        {"b", 9001, "a"}, {"b", KeptFile::kNow, "b"}, // at exit
    };
    for (const Step& s : steps) {
        file.keep(s.text, s.ms);
        file.flush();
        EXPECT_EQ(contents(), s.onDisk) << s.text << " at " << s.ms;
    }
    // The folder is the player's alone, as the XDG rules ask.
    EXPECT_EQ(fs::status(dir_ / "sub").permissions(), fs::perms::owner_all);
    // Only the file itself is left: no temporary beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "sub"), fs::directory_iterator()), 1);
}

TEST_F(KeptFileTest, TextAlreadyStoredIsNotWrittenAgain) {
    KeptFile file((dir_ / "sub").string(), "f.txt", "the test's text");
    file.markStored("same");
    file.keep("same", KeptFile::kNow);
    file.flush();
    EXPECT_FALSE(fs::exists(dir_ / "sub" / "f.txt"));
}

// A disk full for a moment: the write fails, the text does not change, and
// the exit still writes it.
TEST_F(KeptFileTest, AWriteThatFailedIsTriedAgainAtExit) {
    KeptFile file((dir_ / "sub").string(), "f.txt", "the test's text");
    fs::create_directories(dir_);
    std::ofstream(dir_ / "sub") << "a file where the folder should be";
    file.keep("kept", 1000);
    file.flush();
    file.keep("kept", 5000); // unchanged: not tried again on the frame
    file.flush();
    fs::remove(dir_ / "sub");
    file.keep("kept", KeptFile::kNow);
    file.flush();
    EXPECT_EQ(contents(), "kept");
}

std::optional<std::string> larger(const std::string& onDisk, const std::string& ours) {
    if (onDisk.empty() || onDisk.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoul(ours) > std::stoul(onDisk) ? ours : onDisk;
}

// Another copy of the game wrote a larger value since this one read the file:
// the merge keeps it. What is not the merge's text is set aside, not lost.
TEST_F(KeptFileTest, TwoCopiesMergeAndForeignTextIsSetAside) {
    KeptFile first((dir_ / "sub").string(), "f.txt", "the test's text", larger);
    KeptFile second((dir_ / "sub").string(), "f.txt", "the test's text", larger);
    first.keep("500", 1000);
    first.flush();
    second.keep("300", 1000);
    second.flush();
    EXPECT_EQ(contents(), "500");
    second.keep("700", 3000);
    second.flush();
    EXPECT_EQ(contents(), "700");
    EXPECT_TRUE(fs::exists(dir_ / "sub" / "f.txt.lock"));

    std::ofstream(dir_ / "sub" / "f.txt") << "the player's notes";
    first.keep("800", 3000);
    first.flush();
    EXPECT_EQ(contents(), "800");
    int asideCount = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_ / "sub")) {
        if (entry.path().filename().string().starts_with("f.txt.bad-")) {
            std::ifstream in(entry.path());
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's notes");
            ++asideCount;
        }
    }
    EXPECT_EQ(asideCount, 1);
}

// The frame never waits for the disk: with the writer held up (here by
// another copy's lock, as by a slow disk), keep() still returns, and the text
// lands once the lock is free.
TEST_F(KeptFileTest, KeepNeverWaitsForTheWrite) {
    fs::create_directories(dir_ / "sub");
    const int lock = ::open((dir_ / "sub" / "f.txt.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    KeptFile file((dir_ / "sub").string(), "f.txt", "the test's text", larger);
    file.keep("900", 1000);
    file.keep("950", 2000);
    EXPECT_FALSE(fs::exists(dir_ / "sub" / "f.txt"));
    ::close(lock);
    file.keep("950", KeptFile::kNow);
    file.flush();
    EXPECT_EQ(contents(), "950");
}

} // namespace
} // namespace kestrava
