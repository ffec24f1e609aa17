// The README's options table is the game's own: every option by its key,
// caption and values, in the panel's order.
#include "game/OptionTable.h"

#include "ReadmeTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrava {
namespace {

std::string values(const OptionEntry& option) {
    if (option.kind == OptionKind::Slider) {
        return "0.0 to 1.0";
    }
    return std::to_string(option.min) + " to " + std::to_string(option.max);
}

TEST(OptionTable, TheReadmeListsEveryOptionAsTheGameHasIt) {
    const auto rows = testing::readmeTable("## Options");
    ASSERT_FALSE(rows.empty()) << "no table under ## Options in " << KESTRAVA_README;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Key", "Caption", "Values"}));
    ASSERT_EQ(rows.size(), kOptionTable.size() + 1);
    for (std::size_t i = 0; i < kOptionTable.size(); ++i) {
        const OptionEntry& option = kOptionTable[i];
        std::string key = "`";
        key.append(option.key).append("`");
        EXPECT_EQ(rows[i + 1], (std::vector<std::string>{key, option.caption, values(option)}))
            << "row " << i + 1;
    }
}

} // namespace
} // namespace kestrava
