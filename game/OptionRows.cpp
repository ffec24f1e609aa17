// Built on first use: gameState() lives for the whole run, so the rows'
// bindings never go stale, and a test that resets the state keeps them.
#include "game/OptionRows.h"

#include <vector>

namespace kestrava {

namespace {

std::vector<Option> buildRows() {
    std::vector<Option> rows;
    rows.reserve(kOptionTable.size());
    for (const OptionEntry& entry : kOptionTable) {
        rows.emplace_back(entry, gameState());
    }
    return rows;
}

std::vector<Option>& rows() {
    static std::vector<Option> built = buildRows();
    return built;
}

} // namespace

std::span<Option> optionRows() {
    return rows();
}

Option* findOptionRow(std::string_view key) {
    const std::optional<std::size_t> row = optionRow(key);
    return row ? &rows()[*row] : nullptr;
}

void resetOptionRows() {
    Option::release();
    rows() = buildRows();
}

} // namespace kestrava
