// The README's controls table is the game's own: the same rows, in the same
// order, word for word, with the gamepad column.
#include "game/ControlsTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kestrava {
namespace {

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The cells of each row of the first table under "## Controls", heading
// included, separator line left out.
std::vector<std::vector<std::string>> readmeControls() {
    std::ifstream in(KESTRAVA_README);
    std::vector<std::vector<std::string>> rows;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Controls";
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
            cells.push_back(trim(cell));
        }
        rows.push_back(cells);
    }
    return rows;
}

TEST(ControlsTable, TheReadmeListsEveryControlAsTheGameShowsIt) {
    const auto rows = readmeControls();
    ASSERT_FALSE(rows.empty()) << "no table under ## Controls in " << KESTRAVA_README;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Key or gesture", "Gamepad", "Action"}));
    const auto table = controlsTable();
    ASSERT_EQ(rows.size(), table.size() + 1);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(rows[i + 1],
                  (std::vector<std::string>{table[i].keys, table[i].gamepad, table[i].action}))
            << "row " << i + 1;
    }
}

TEST(ControlsTable, EveryRowSaysWhatItDoesAndFitsTheAtlas) {
    for (const ControlsRow& row : controlsTable()) {
        EXPECT_NE(std::string(row.keys), "");
        EXPECT_NE(std::string(row.action), "");
        // The text renderer draws bytes 32 to 125; a '|' would split the README's cell.
        for (const std::string cell : {row.keys, row.gamepad, row.action}) {
            for (char c : cell) {
                EXPECT_TRUE(c >= 32 && c <= 125 && c != '|') << cell;
            }
        }
    }
}

} // namespace
} // namespace kestrava
