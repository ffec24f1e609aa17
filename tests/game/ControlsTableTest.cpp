// The README's controls table is the game's own: the same rows, in the same
// order, word for word, with the gamepad column.
#include "game/ControlsTable.h"

#include "ReadmeTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrava {
namespace {

TEST(ControlsTable, TheReadmeListsEveryControlAsTheGameShowsIt) {
    const auto rows = testing::readmeTable("## Controls");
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
