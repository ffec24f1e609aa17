// Finding the data root: the folder that holds the start-up list's files.
// The player's choice (--data, then KESTRAVA_DATA_DIR) is taken alone;
// otherwise data/ beside the program (a build tree), then
// ../share/kestrava/data/ from it (an installed prefix). The working
// directory plays no part. It reads folders, never the files themselves.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrava {

struct DataRootSources {
    std::optional<std::string> commandLine; // --data
    std::optional<std::string> environment; // KESTRAVA_DATA_DIR
    std::string executableDirectory;        // empty when unknown
};

struct DataRootSearch {
    // Where it looked, in order, each ending in '/'.
    std::vector<std::string> candidates;
    // The first candidate holding at least one start-up file; empty when
    // none does. A folder missing some files is still taken: the game then
    // runs without what is missing.
    std::string found;
    // Why the candidates are what they are, for the message: "--data",
    // "KESTRAVA_DATA_DIR" or empty for the automatic search.
    std::string chosenBy;
};

// The sources of this process: `commandLine` as given, the environment
// variable, and the program's folder as SDL finds it.
DataRootSources processDataRootSources(const std::optional<std::string>& commandLine);

// The folders to look in, in order (pure; no file system access).
DataRootSearch dataRootCandidates(const DataRootSources& sources);

// Candidates, then the first of them that holds a start-up file.
DataRootSearch findDataRoot(const DataRootSources& sources);

// The one message for a search that found nothing: where it looked and what
// to do.
std::string dataRootNotFoundMessage(const DataRootSearch& search);

} // namespace kestrava
