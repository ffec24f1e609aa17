// XDG base directory resolution. A relative value in an XDG_* variable is
// ignored, as the rules demand: it would otherwise depend on the working
// directory, which the game never does.
#include "home/XdgDirs.h"

#include "files/SmallFile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kestrava {

namespace {

bool isAbsolute(const char* value) {
    return value != nullptr && value[0] == '/';
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string baseDirectory(const EnvLookup& env, const char* variable, const std::string& home,
                          const char* underHome) {
    const char* value = env(variable);
    if (isAbsolute(value)) {
        return withoutTrailingSlashes(value);
    }
    return home.empty() ? std::string() : home + "/" + underHome;
}

// The quoted value of `NAME="..."`, shell escapes undone; nothing when the
// line is not of that shape.
std::optional<std::string> quotedValue(std::string_view line, std::string_view name) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
    }
    if (line.substr(0, name.size()) != name) {
        return std::nullopt;
    }
    line.remove_prefix(name.size());
    if (line.size() < 2 || line[0] != '=' || line[1] != '"') {
        return std::nullopt;
    }
    std::string value;
    for (std::size_t i = 2; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            return value;
        }
        if (c == '\\' && i + 1 < line.size()) {
            value += line[++i];
        } else {
            value += c;
        }
    }
    return std::nullopt; // no closing quote
}

std::string homeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || !isAbsolute(found->pw_dir)) {
        return {};
    }
    return found->pw_dir;
}

} // namespace

std::optional<std::string> picturesFromUserDirs(std::string_view text, const std::string& home) {
    std::optional<std::string> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The file is sourced by shells, so the last assignment wins.
        if (std::optional<std::string> value = quotedValue(line, "XDG_PICTURES_DIR")) {
            found = std::move(value);
        }
    }
    if (!found) {
        return std::nullopt;
    }
    const std::string_view homePrefix = "$HOME";
    if (std::string_view(*found).substr(0, homePrefix.size()) == homePrefix) {
        const std::string rest = withoutTrailingSlashes(found->substr(homePrefix.size()));
        if (home.empty() || (!rest.empty() && rest.front() != '/')) {
            return std::nullopt;
        }
        // "$HOME" itself is how xdg-user-dirs says there is no such folder.
        return rest == "/" ? home : home + rest;
    }
    if (!isAbsolute(found->c_str())) {
        return std::nullopt;
    }
    return withoutTrailingSlashes(*found);
}

XdgDirs resolveXdgDirs(const EnvLookup& env, std::string_view userDirs) {
    const char* homeValue = env("HOME");
    const std::string home = isAbsolute(homeValue) ? withoutTrailingSlashes(homeValue) : "";
    XdgDirs dirs;
    dirs.home = home;
    dirs.config = baseDirectory(env, "XDG_CONFIG_HOME", home, ".config");
    dirs.data = baseDirectory(env, "XDG_DATA_HOME", home, ".local/share");
    dirs.cache = baseDirectory(env, "XDG_CACHE_HOME", home, ".cache");
    // A variable set in the environment (a shell that sourced the file) comes
    // first; then the file itself; then the folder every desktop creates.
    const char* pictures = env("XDG_PICTURES_DIR");
    if (isAbsolute(pictures)) {
        dirs.pictures = withoutTrailingSlashes(pictures);
    } else if (std::optional<std::string> fromFile = picturesFromUserDirs(userDirs, home)) {
        dirs.pictures = *fromFile;
    } else if (!home.empty()) {
        dirs.pictures = home + "/Pictures";
    }
    return dirs;
}

XdgDirs xdgDirsFromProcess() {
    std::string fallbackHome;
    const char* home = std::getenv("HOME");
    if (!isAbsolute(home)) {
        fallbackHome = homeFromPasswordDatabase();
    }
    const EnvLookup env = [&](const char* name) -> const char* {
        if (std::string_view(name) == "HOME" && !fallbackHome.empty()) {
            return fallbackHome.c_str();
        }
        return std::getenv(name);
    };
    // Only the config folder is needed to find user-dirs.dirs.
    const XdgDirs withoutFile = resolveXdgDirs(env, {});
    std::string userDirs;
    if (!withoutFile.config.empty()) {
        const std::string path = withoutFile.config + "/user-dirs.dirs";
        const SmallFile status = readSmallFile(path, 64 * 1024, userDirs);
        if (status == SmallFile::NotAFile || status == SmallFile::TooLarge ||
            status == SmallFile::Unreadable) {
            std::fprintf(stderr, "kestrava: %s: not a small readable file; ignoring it\n",
                         path.c_str());
        }
    }
    return resolveXdgDirs(env, userDirs);
}

} // namespace kestrava
