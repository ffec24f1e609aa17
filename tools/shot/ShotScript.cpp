// Reads the harness's line-oriented script. It knows the verbs' names only to
// check their argument counts; what they do is main.cpp's.
#include "tools/shot/ShotScript.h"

#include <algorithm>
#include <istream>
#include <map>
#include <sstream>

namespace kestrava::shot {

namespace {

// Returns a reference to one shared map, so the caller can compare a find() from one call with the
// end() of another.
const std::map<std::string, std::size_t>& argumentCounts() {
    static const std::map<std::string, std::size_t> counts = {
        {"key", 1},        {"key-down", 1}, {"key-up", 1},  {"mouse-down", 3},
        {"mouse-move", 2}, {"mouse-up", 1}, {"zoom-in", 0}, {"zoom-out", 0},
        {"set", 2},        {"shot", 1},     {"seed", 1},
    };
    return counts;
}

} // namespace

bool parseShotScript(std::istream& in, ShotScript& script, std::string& error) {
    std::string line;
    // Counts skipped lines too, so an error names the line as an editor shows it.
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string first;
        // Extraction drops leading blanks, so an indented '#' also starts a comment.
        if (!(words >> first) || first[0] == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        if (first == "ticks") {
            if (!(words >> script.ticks) || script.ticks < 0) {
                error = where + "ticks wants a count";
                return false;
            }
            continue;
        }
        ShotStep step;
        try {
            // Throws both for a word that is no number and for one too large for an int.
            step.tick = std::stoi(first);
        } catch (...) {
            error = where + "expected a tick number, got \"" + first + "\"";
            return false;
        }
        words >> step.verb;
        for (std::string arg; words >> arg;) {
            step.args.push_back(arg);
        }
        const auto count = argumentCounts().find(step.verb);
        if (count == argumentCounts().end()) {
            error = where + "unknown verb \"" + step.verb + "\"";
            return false;
        }
        // main.cpp indexes the arguments without checking their number, so it relies on this test.
        if (count->second != step.args.size()) {
            error = where + step.verb + " takes " + std::to_string(count->second) + " argument(s)";
            return false;
        }
        script.steps.push_back(step);
    }
    // The run walks the steps with one forward index and needs them in tick order; a stable sort
    // keeps file order within a tick.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const ShotStep& a, const ShotStep& b) { return a.tick < b.tick; });
    if (!script.steps.empty()) {
        // The run stops once the tick count reaches this: with a last step at 90, "ticks 50"
        // becomes 91 and "ticks 200" stays.
        script.ticks = std::max(script.ticks, script.steps.back().tick + 1);
    }
    return true;
}

} // namespace kestrava::shot
