// Data root search over the file system; the start-up list itself comes from
// the asset store, so a new asset needs no change here.
#include "app/DataRoot.h"

#include "assets/AssetStore.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kestrava {

namespace fs = std::filesystem;

namespace {

// Absolute and tidied, with the trailing separator the store's paths need.
std::string folder(const fs::path& path) {
    std::error_code ignored;
    // A relative path is resolved against the working directory. The normalising after it works on
    // the text alone: "/opt/bin/../share" becomes "/opt/share" without asking whether either
    // exists.
    fs::path full = fs::absolute(path, ignored);
    std::string text = full.lexically_normal().string();
    if (text.empty() || text.back() != '/') {
        text += '/';
    }
    return text;
}

bool holdsStartupFile(const std::string& directory) {
    std::error_code error;
    for (const std::string& name : AssetStore::startupFiles()) {
        // The name is appended directly, so directory must end in a slash, as folder() ensures.
        // With the error_code overload a missing or unreachable folder counts as "not here"
        // instead of throwing.
        if (fs::is_regular_file(directory + name, error)) {
            return true;
        }
    }
    return false;
}

} // namespace

DataRootSources processDataRootSources(const std::optional<std::string>& commandLine) {
    DataRootSources sources;
    sources.commandLine = commandLine;
    if (const char* fromEnvironment = std::getenv("KESTRAVA_DATA_DIR")) {
        // A variable that is set but empty is stored as an empty string; dataRootCandidates then
        // treats it as unset.
        sources.environment = fromEnvironment;
    }
    // Resolved through /proc/self/exe: a symbolic link to the program finds
    // the data of the real one.
    if (char* base = SDL_GetBasePath()) {
        // SDL hands over a buffer the caller must free, so the text is copied first. On null the
        // folder stays empty, which means unknown.
        sources.executableDirectory = base;
        SDL_free(base);
    }
    return sources;
}

DataRootSearch dataRootCandidates(const DataRootSources& sources) {
    DataRootSearch search;
    // A choice yields exactly one candidate, so a mistyped folder ends in the message and not in
    // other data being used silently.
    if (sources.commandLine) {
        search.chosenBy = "--data";
        search.candidates.push_back(folder(*sources.commandLine));
    } else if (sources.environment && !sources.environment->empty()) {
        search.chosenBy = "KESTRAVA_DATA_DIR";
        search.candidates.push_back(folder(*sources.environment));
    } else if (!sources.executableDirectory.empty()) {
        const fs::path program(sources.executableDirectory);
        // For a program in /opt/kestrava/bin/ these are /opt/kestrava/bin/data/ and
        // /opt/kestrava/share/kestrava/data/. chosenBy stays empty, which marks the automatic
        // search.
        search.candidates.push_back(folder(program / "data"));
        search.candidates.push_back(folder(program / ".." / "share" / "kestrava" / "data"));
    }
    return search;
}

DataRootSearch findDataRoot(const DataRootSources& sources) {
    DataRootSearch search = dataRootCandidates(sources);
    for (const std::string& candidate : search.candidates) {
        if (holdsStartupFile(candidate)) {
            search.found = candidate;
            break;
        }
    }
    return search;
}

std::string dataRootNotFoundMessage(const DataRootSearch& search) {
    // back() needs at least one entry, so the start-up list must not be empty.
    std::string text =
        "cannot find the game's data (such as " + AssetStore::startupFiles().back() + ").\n";
    // No candidates means no choice was made either, so chosenBy is empty and the advice on --data
    // below still follows.
    if (search.candidates.empty()) {
        text += "The program's own folder is unknown, so there was nowhere to look.\n";
    } else {
        text += search.chosenBy.empty() ? "Looked in:\n"
                                        : "Looked in (as " + search.chosenBy + " says):\n";
        for (const std::string& candidate : search.candidates) {
            text += "  " + candidate + "\n";
        }
    }
    if (search.chosenBy.empty()) {
        text += "Reinstall the game, or give its data folder with --data DIR or\n"
                "KESTRAVA_DATA_DIR=DIR.\n";
    } else {
        text += "Point " + search.chosenBy +
                " at the folder that holds Shaders/ and Textures/, or leave it\n"
                "out to use the data installed with the game.\n";
    }
    return text;
}

} // namespace kestrava
