// The README's tables as the tests that hold them to the game's own read
// them: the cells of each row of the first table under a "## " heading.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kestrava::testing {

inline std::string trimmedCell(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The heading row included, the separator line left out; empty when the
// section or its table is missing.
inline std::vector<std::vector<std::string>> readmeTable(const std::string& heading) {
    std::ifstream in(KESTRAVA_README);
    std::vector<std::vector<std::string>> rows;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == heading;
            continue;
        }
        if (!inSection || line.empty() || line[0] != '|') {
            if (!rows.empty()) {
                break; // the table has ended
            }
            continue;
        }
        if (line.rfind("|---", 0) == 0) {
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream cellsIn(line.substr(1));
        for (std::string cell; std::getline(cellsIn, cell, '|');) {
            cells.push_back(trimmedCell(cell));
        }
        rows.push_back(cells);
    }
    return rows;
}

} // namespace kestrava::testing
