// A kept file on a real folder: a change is written at once, the next ones at
// most once a second with the last text winning, an unchanged text never.
#include "app/KeptFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

class KeptFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kestrava-kept-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string contents() const {
        std::ifstream in(dir_ / "sub" / "f.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir_;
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
        EXPECT_EQ(contents(), s.onDisk) << s.text << " at " << s.ms;
    }
    // Only the file itself is left: no temporary beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "sub"), fs::directory_iterator()), 1);
}

TEST_F(KeptFileTest, TextAlreadyStoredIsNotWrittenAgain) {
    KeptFile file((dir_ / "sub").string(), "f.txt", "the test's text");
    file.markStored("same");
    file.keep("same", KeptFile::kNow);
    EXPECT_FALSE(fs::exists(dir_ / "sub" / "f.txt"));
}

} // namespace
} // namespace kestrava
