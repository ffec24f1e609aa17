// The atomic write over every kind of thing a player's path can name: what
// it does to the path, to what the path leads to, and what it leaves in the
// folder. Permission cases run as an ordinary user; the full disk is the
// preloaded write that fails with ENOSPC below one folder.
#include "files/AtomicWrite.h"

#include "PlayerHome.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace kestrava {
namespace {

using namespace test;

// One row of the table. The test makes a fresh folder, runs setUp as its own user, writes kNew to
// the path setUp returned, compares the outcome with written, then runs check on the same folder.
struct WriteCase {
    const char* name;
    // Makes what the path names; returns the path to write.
    std::function<fs::path(const fs::path& dir)> setUp;
    // True where the mode bits must bind: root passes them by, so that write goes through
    // asPlayer's child process.
    bool asPlayer;
    bool written;
    // What must hold afterwards (beyond the new bytes being there or not).
    std::function<void(const fs::path& dir)> check;
};

const std::string kNew = "new text\n";

// Follows links, so a link gives its target's mode. The mask drops the file type bits and keeps
// the permissions with setuid, setgid and sticky.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

std::vector<WriteCase> writeCases() {
    return {
        {"regular file: replaced, its mode kept",
         [](const fs::path& d) {
             spill(d / "f", "old");
             // 0640 differs from the 0644 a new file gets under the fixture's umask of 022, so a
             // mode that was not carried over shows.
             fs::permissions(d / "f", fs::perms(0640));
             return d / "f";
         },
         false, true, [](const fs::path& d) { EXPECT_EQ(modeOf(d / "f"), 0640u); }},
        {"missing: created as the umask says", [](const fs::path& d) { return d / "f"; }, false,
         true, [](const fs::path& d) { EXPECT_EQ(modeOf(d / "f"), 0644u); }},
        {"empty file: replaced",
         [](const fs::path& d) {
             spill(d / "f", "");
             return d / "f";
         },
         false, true, [](const fs::path&) {}},
        {"the player's file, written by root: still the player's",
         [](const fs::path& d) {
             spill(d / "f", "old");
             // Root's replacement would belong to root unless the write hands it over. Without
             // root this call does nothing, and the check below expects the test's own user
             // instead.
             givePlayer(d / "f");
             fs::permissions(d / "f", fs::perms(0600));
             return d / "f";
         },
         false, true,
         [](const fs::path& d) {
             struct stat info {};
             ::stat((d / "f").c_str(), &info);
             EXPECT_EQ(info.st_uid, ::geteuid() == 0 ? kPlayerUid : ::geteuid());
             EXPECT_EQ(info.st_mode & 07777, 0600u);
         }},
        {"directory: left alone",
         [](const fs::path& d) {
             fs::create_directory(d / "f");
             return d / "f";
         },
         false, false, [](const fs::path& d) { EXPECT_TRUE(fs::is_directory(d / "f")); }},
        {"FIFO: left alone, nothing waits on it",
         [](const fs::path& d) {
             ::mkfifo((d / "f").c_str(), 0644);
             // Opening a FIFO for writing normally blocks until a reader comes, and none does
             // here: a write that opened it that way would hang the test rather than fail it.
             return d / "f";
         },
         false, false, [](const fs::path& d) { EXPECT_TRUE(fs::is_fifo(d / "f")); }},
        {"link to a dotfile: still a link, the dotfile gets the text",
         [](const fs::path& d) {
             fs::create_directory(d / "dotfiles");
             spill(d / "dotfiles" / "f", "old");
             // A relative target counts from the link's own folder, not from the working
             // directory. The check compares the link's text too, so a link remade with a full
             // path would fail.
             fs::create_symlink("dotfiles/f", d / "f");
             return d / "f";
         },
         false, true,
         [](const fs::path& d) {
             EXPECT_TRUE(fs::is_symlink(d / "f"));
             EXPECT_EQ(slurp(d / "dotfiles" / "f"), kNew);
             EXPECT_EQ(fs::read_symlink(d / "f"), "dotfiles/f");
         }},
        {"dangling link: its target is made, the link stays",
         [](const fs::path& d) {
             fs::create_directory(d / "dotfiles");
             // Nothing exists at the target yet, so the listing before the write is "dotfiles f ",
             // which the loop below looks for.
             fs::create_symlink(d / "dotfiles" / "f", d / "f");
             return d / "f";
         },
         false, true,
         [](const fs::path& d) {
             EXPECT_TRUE(fs::is_symlink(d / "f"));
             EXPECT_EQ(slurp(d / "dotfiles" / "f"), kNew);
         }},
        {"links in a loop: refused, both links stay",
         [](const fs::path& d) {
             fs::create_symlink("g", d / "f");
             fs::create_symlink("f", d / "g");
             return d / "f";
         },
         false, false,
         [](const fs::path& d) {
             EXPECT_TRUE(fs::is_symlink(d / "f"));
             EXPECT_TRUE(fs::is_symlink(d / "g"));
         }},
        {"unreadable file in the player's folder: replaced, mode kept",
         [](const fs::path& d) {
             spill(d / "f", "old");
             givePlayer(d / "f");
             // Replacing a file by rename needs write permission on its folder, not on the file.
             // The player owns the folder, so mode 0 is no obstacle.
             fs::permissions(d / "f", fs::perms::none);
             return d / "f";
         },
         true, true, [](const fs::path& d) { EXPECT_EQ(modeOf(d / "f"), 0u); }},
        {"unwritable folder: refused, the old file whole",
         [](const fs::path& d) {
             fs::create_directory(d / "ro");
             spill(d / "ro" / "f", "old");
             givePlayer(d / "ro");
             // Comes after the file is in place: an ordinary user could not add it once the folder
             // has lost its write bit.
             fs::permissions(d / "ro", fs::perms(0555));
             return d / "ro" / "f";
         },
         true, false,
         [](const fs::path& d) {
             EXPECT_EQ(slurp(d / "ro" / "f"), "old");
             // Gives the write bit back so that an ordinary user's TearDown can empty the folder;
             // TearDown itself resets the mode of the top folder alone.
             fs::permissions(d / "ro", fs::perms(0755));
         }},
        {"full disk: refused, the old file whole",
         [](const fs::path& d) {
             // Written before the variable is set, so that the failing write does not hit the
             // setup.
             spill(d / "f", "old");
             ::setenv("KESTRAVA_FULL_DISK", d.c_str(), 1);
             return d / "f";
         },
         false, false,
         [](const fs::path& d) {
             ::unsetenv("KESTRAVA_FULL_DISK");
             EXPECT_EQ(slurp(d / "f"), "old");
         }},
    };
}

TEST_F(ScratchFolder, AtomicWriteOverEveryKindOfPath) {
    // Without the preloaded write the full disk case would simply succeed.
    ASSERT_NE(std::getenv("LD_PRELOAD"), nullptr)
        << "run through ctest: the full disk is preloaded";
    const std::vector<WriteCase> cases = writeCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const WriteCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / std::to_string(i);
        fs::remove_all(dir);
        fs::create_directory(dir);
        // The player must own the folder before the write, as creating and renaming files in it
        // needs write permission there.
        givePlayer(dir);
        const fs::path path = c.setUp(dir);
        const std::string before = listing(dir);
        // The outcome is packed into a number because asPlayer may run this in a forked child,
        // whose variables the parent never sees: 0 written, 1 refused with a reason, 2 refused
        // without one. 255 is taken, as asPlayer turns it into -1.
        const auto write = [&] {
            std::string error;
            const bool ok = writeFileAtomically(path.string(), kNew, error);
            return ok ? 0 : (error.empty() ? 2 : 1);
        };
        const int result = c.asPlayer ? asPlayer(write) : write();
        ASSERT_NE(result, -1) << "could not become the player";
        EXPECT_EQ(result, c.written ? 0 : 1) << "(2: refused without a reason)";
        // For a link, the row's own check reads the target instead.
        if (c.written && !fs::is_symlink(path)) {
            EXPECT_EQ(slurp(path), kNew);
        }
        c.check(dir);
        // Whatever happened, no temporary file is left behind.
        const std::string after = listing(dir);
        // An empty listing means the path was missing, so the new file must be the one name added.
        if (c.written && before.empty()) {
            EXPECT_EQ(after, "f ");
        } else if (c.written && fs::is_symlink(path) && before == "dotfiles f ") {
            EXPECT_EQ(after, "dotfiles dotfiles/f f ");
        } else {
            // A replaced file and a refused write both leave the same names as before.
            EXPECT_EQ(after, before);
        }
    }
}

// Every byte value, and a file far larger than any buffer, come back exactly.
TEST_F(ScratchFolder, AtomicWriteKeepsBinaryAndHugeTextExactly) {
    std::string binary;
    // Goes through the 256 byte values twice, zero bytes and line ends included.
    for (int i = 0; i < 512; ++i) {
        binary += static_cast<char>(i % 256);
    }
    std::string huge(48u << 20, '\0');
    // The marks are 4093 bytes apart, just off a 4096 byte block, so they sit at a shifting place
    // in each block and a misplaced one shows. At 4093 the value is 4093 * 31 % 251 = 128.
    for (std::size_t i = 0; i < huge.size(); i += 4093) {
        huge[i] = static_cast<char>(i * 31 % 251);
    }
    for (const std::string* bytes : {&binary, &huge}) {
        std::string error;
        ASSERT_TRUE(writeFileAtomically((dir_ / "f").string(), *bytes, error)) << error;
        // Compared inside EXPECT_TRUE so that a failure does not print 48 MiB of text.
        EXPECT_TRUE(slurp(dir_ / "f") == *bytes);
    }
}

// Two writers of one file at once (two copies of the game; threads of one
// process share a process id, as two sandboxed copies can) never mix their
// bytes: every state of the file is one writer's whole text.
TEST_F(ScratchFolder, ConcurrentWritersNeverInterleave) {
    const std::string path = (dir_ / "f").string();
    std::atomic<bool> mixed{false};
    std::vector<std::thread> writers;
    for (char c = 'a'; c < 'e'; ++c) {
        // The letter is captured by value because the loop goes on changing its own. The rest is
        // shared by reference and outlives the threads, which are joined below.
        writers.emplace_back([&, c] {
            const std::string text(256 * 1024, c);
            for (int i = 0; i < 20; ++i) {
                std::string error;
                writeFileAtomically(path, text, error);
                const std::string now = slurp(path);
                // The text read may be another writer's, so any single letter will do at full
                // length. The size is tested first, which keeps front() from being called on an
                // empty string.
                if (now.size() != text.size() ||
                    now.find_first_not_of(now.front()) != std::string::npos) {
                    mixed = true;
                }
            }
        });
    }
    for (std::thread& w : writers) {
        w.join();
    }
    EXPECT_FALSE(mixed);
    EXPECT_EQ(listing(dir_), "f ");
}

// A name that exists is never replaced by a new file; the caller picks another.
TEST_F(ScratchFolder, NewFileNeverReplacesAnExistingName) {
    spill(dir_ / "shot.png", "earlier shot");
    std::string error;
    EXPECT_EQ(writeNewFileAtomically((dir_ / "shot.png").string(), kNew, error), NewFile::Exists);
    EXPECT_EQ(slurp(dir_ / "shot.png"), "earlier shot");
    EXPECT_EQ(writeNewFileAtomically((dir_ / "shot-2.png").string(), kNew, error),
              NewFile::Written);
    EXPECT_EQ(slurp(dir_ / "shot-2.png"), kNew);
    ::setenv("KESTRAVA_FULL_DISK", dir_.c_str(), 1);
    // The third name is free, so this failure comes from the disk and must be told apart from
    // Exists. The listing below shows that it left neither the file nor a temporary one.
    EXPECT_EQ(writeNewFileAtomically((dir_ / "shot-3.png").string(), kNew, error), NewFile::Failed);
    ::unsetenv("KESTRAVA_FULL_DISK");
    // "shot-2.png" sorts first because '-' (45) comes before '.' (46).
    EXPECT_EQ(listing(dir_), "shot-2.png shot.png ");
}

} // namespace
} // namespace kestrava
