// The bounded read over every kind of thing a player's path can name: only a
// small regular file is read, exactly as it is; nothing else is read, and
// nothing (a FIFO without a writer above all) makes it wait.
#include "files/SmallFile.h"

#include "PlayerHome.h"

namespace kestrava {
namespace {

using namespace test;

// One row of the table: setUp builds its object inside the directory it is given and returns the
// path to read, while status and bytes are what the read must then report.
struct ReadCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> setUp;
    // Runs the read through asPlayer, for a case that depends on permission bits, which a
    // superuser's read would ignore.
    bool asPlayer;
    SmallFile status;
    std::string bytes;
};

constexpr std::size_t kLimit = 64;
const std::string kCrlf = "  [window]\r\n\twidth = 800 \r\n";
// The explicit length keeps all eight bytes; built from the bare literal, the string would end at
// its leading zero byte.
const std::string kBinary("\0\x1b\xff\xfe[x]\0", 8);

std::vector<ReadCase> readCases() {
    const auto file = [](std::string bytes) {
        // Captures bytes by copy, because this inner lambda is stored in the table and runs long
        // after the outer call's parameter is gone.
        return [bytes](const fs::path& d) {
            spill(d / "f", bytes);
            return d / "f";
        };
    };
    return {
        {"regular file", file("0123456789"), false, SmallFile::Read, "0123456789"},
        {"missing", [](const fs::path& d) { return d / "f"; }, false, SmallFile::Missing, ""},
        {"below a file",
         [](const fs::path& d) {
             spill(d / "f", "x");
             // A path that goes on through a regular file counts as Missing, not as Unreadable.
             return d / "f" / "g";
         },
         false, SmallFile::Missing, ""},
        {"empty", file(""), false, SmallFile::Read, ""},
        {"directory",
         [](const fs::path& d) {
             fs::create_directory(d / "f");
             return d / "f";
         },
         false, SmallFile::NotAFile, ""},
        {"FIFO without a writer",
         [](const fs::path& d) {
             ::mkfifo((d / "f").c_str(), 0644);
             return d / "f";
         },
         false, SmallFile::NotAFile, ""},
        {"device", [](const fs::path&) { return fs::path("/dev/zero"); }, false,
         SmallFile::NotAFile, ""},
        {"link to a file",
         [](const fs::path& d) {
             spill(d / "g", "linked");
             // The relative target resolves against the link's own directory, so f leads to the g
             // beside it.
             fs::create_symlink("g", d / "f");
             return d / "f";
         },
         false, SmallFile::Read, "linked"},
        {"dangling link",
         [](const fs::path& d) {
             fs::create_symlink("nowhere", d / "f");
             return d / "f";
         },
         false, SmallFile::Missing, ""},
        {"links in a loop",
         [](const fs::path& d) {
             fs::create_symlink("g", d / "f");
             // Closes the circle f to g to f; both names exist, so the expected status is
             // Unreadable rather than Missing.
             fs::create_symlink("f", d / "g");
             return d / "f";
         },
         false, SmallFile::Unreadable, ""},
        {"unreadable",
         [](const fs::path& d) {
             spill(d / "f", "secret");
             fs::permissions(d / "f", fs::perms::none);
             return d / "f";
         },
         true, SmallFile::Unreadable, ""},
        {"CRLF and white space, as written", file(kCrlf), false, SmallFile::Read, kCrlf},
        {"binary, as written", file(kBinary), false, SmallFile::Read, kBinary},
        {"one byte too large", file(std::string(kLimit + 1, 'y')), false, SmallFile::TooLarge, ""},
        {"huge", file(std::string(8u << 20, 'x')), false, SmallFile::TooLarge, ""},
    };
}

TEST_F(ScratchFolder, SmallFileReadOverEveryKindOfPath) {
    const std::vector<ReadCase> cases = readCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ReadCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case gets a directory named by its index, since nearly all of them create the same
        // name f.
        const fs::path dir = dir_ / std::to_string(i);
        fs::create_directory(dir);
        const fs::path path = c.setUp(dir);
        // Starts non-empty so that a direct read which fails, or finds an empty file, must clear
        // the caller's string to pass.
        std::string bytes = "left over";
        SmallFile status = SmallFile::Read;
        if (c.asPlayer) {
            const int code =
                asPlayer([&] { return static_cast<int>(readSmallFile(path, kLimit, bytes)); });
            // Checked before the cast, since -1 is no SmallFile value but the sign that the switch
            // of user failed.
            ASSERT_NE(code, -1) << "could not become the player";
            status = static_cast<SmallFile>(code);
            // Only the status comes back from asPlayer as its int, so the content is not judged
            // here and such a row must expect empty bytes.
            bytes.clear();
        } else {
            status = readSmallFile(path, kLimit, bytes);
        }
        EXPECT_EQ(status, c.status);
        // Compared inside EXPECT_TRUE so that a mismatch prints a size instead of dumping binary
        // or megabytes of text.
        EXPECT_TRUE(bytes == c.bytes) << bytes.size() << " bytes";
    }
}

} // namespace
} // namespace kestrava
