// The data root search on real folders: the order of the sources, the
// player's choice taken alone, a partial folder accepted, an empty or
// unrelated one passed over, and a message that says where it looked.
#include "app/DataRoot.h"

#include "assets/AssetStore.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

class DataRoot : public ::testing::Test {
  protected:
    // A folder under the scratch root holding the named files (empty ones).
    std::string folder(const std::string& name, const std::vector<std::string>& files = {}) {
        const fs::path dir = root_ / name;
        fs::create_directories(dir);
        for (const std::string& file : files) {
            fs::create_directories((dir / file).parent_path());
            std::ofstream(dir / file) << "x";
        }
        return dir.string() + "/";
    }
    std::string full() { return folder("full", AssetStore::startupFiles()); }

    tests::ScratchFolder scratch_{"dataroot"};
    fs::path root_ = scratch_.path();
};

TEST_F(DataRoot, CandidatesFollowThePlayersChoiceThenTheProgramsFolder) {
    struct Case {
        DataRootSources sources;
        std::vector<std::string> candidates;
        std::string chosenBy;
    };
    const Case cases[] = {
        {{"/a", "/b", "/opt/k/bin/"}, {"/a/"}, "--data"},
        {{{}, "/b/", "/opt/k/bin/"}, {"/b/"}, "KESTRAVA_DATA_DIR"},
        // An empty variable is as good as none.
        {{{}, "", "/opt/k/bin/"}, {"/opt/k/bin/data/", "/opt/k/share/kestrava/data/"}, ""},
        {{{}, {}, "/usr/games/"}, {"/usr/games/data/", "/usr/share/kestrava/data/"}, ""},
        {{{}, {}, ""}, {}, ""},
        {{"/a/./b/../c", {}, ""}, {"/a/c/"}, "--data"},
    };
    for (const Case& c : cases) {
        const DataRootSearch search = dataRootCandidates(c.sources);
        EXPECT_EQ(search.candidates, c.candidates) << c.chosenBy;
        EXPECT_EQ(search.chosenBy, c.chosenBy);
    }
    // Relative to the working directory only when the player wrote it so.
    const DataRootSearch relative = dataRootCandidates({"rel", {}, ""});
    EXPECT_EQ(relative.candidates,
              std::vector<std::string>{(fs::current_path() / "rel/").string()});
}

TEST_F(DataRoot, TakesTheFirstFolderHoldingAStartupFile) {
    const std::string program = folder("prefix/bin");
    const std::string installed = folder("prefix/share/kestrava/data", AssetStore::startupFiles());
    // Nothing of ours beside the program: the installed tree is found.
    folder("prefix/bin/data", {"readme.txt", "missile.obj.bin"});
    EXPECT_EQ(findDataRoot({{}, {}, program}).found, installed);

    // A build tree with a single file left still wins: it runs without the rest.
    const std::string beside = folder("prefix/bin/data", {"Shaders/FS.glsl"});
    EXPECT_EQ(findDataRoot({{}, {}, program}).found, beside);
}

TEST_F(DataRoot, ThePlayersChoiceIsTakenAloneAndNeverFallsBack) {
    const std::string good = full();
    const std::string empty = folder("empty");
    const std::string program = folder("bin");
    fs::create_directory_symlink(good, root_ / "bin" / "data");

    EXPECT_EQ(findDataRoot({good, empty, program}).found, good);
    EXPECT_EQ(findDataRoot({{}, good, program}).found, good);
    for (const DataRootSources& wrong :
         {DataRootSources{empty, good, program}, DataRootSources{{}, empty, program},
          DataRootSources{(root_ / "missing").string(), {}, program}}) {
        const DataRootSearch search = findDataRoot(wrong);
        EXPECT_EQ(search.found, "");
        ASSERT_EQ(search.candidates.size(), 1u);
    }
    // A file in place of the folder is no data root either.
    std::ofstream(root_ / "plain") << "x";
    EXPECT_EQ(findDataRoot({(root_ / "plain").string(), {}, ""}).found, "");
}

TEST_F(DataRoot, TheMessageSaysWhereItLookedAndWhatToDo) {
    const DataRootSearch automatic = findDataRoot({{}, {}, folder("bin")});
    const std::string text = dataRootNotFoundMessage(automatic);
    for (const std::string& candidate : automatic.candidates) {
        EXPECT_NE(text.find(candidate), std::string::npos) << text;
    }
    EXPECT_NE(text.find("--data DIR"), std::string::npos) << text;
    EXPECT_NE(text.find("KESTRAVA_DATA_DIR"), std::string::npos) << text;

    const DataRootSearch chosen = findDataRoot({{}, folder("empty"), ""});
    const std::string told = dataRootNotFoundMessage(chosen);
    EXPECT_NE(told.find(chosen.candidates[0]), std::string::npos) << told;
    EXPECT_NE(told.find("KESTRAVA_DATA_DIR"), std::string::npos) << told;
    EXPECT_EQ(told.back(), '\n');
}

} // namespace
} // namespace kestrava
