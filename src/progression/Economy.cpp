#include "progression/Economy.h"

namespace tressel {

namespace {
Economy& numbers() {
    static Economy economy;
    return economy;
}
} // namespace

const Economy& Economy::current() { return numbers(); }

int Economy::toolUnlockLevel(const Config::ToolUnlock& row) const {
    const auto* first = Config::TOOL_UNLOCK_LEVELS.data();
    if (&row < first || &row >= first + Config::TOOL_UNLOCK_LEVELS.size()) return row.level;
    return toolUnlockLevels[static_cast<std::size_t>(&row - first)];
}

// The balance lab's seam, declared in no header of the library: its child processes, each
// playing one game and then exiting, set their numbers here before the game starts. Nothing
// that ships calls it.
namespace balance_seam {
Economy& economyForLab() { return numbers(); }
} // namespace balance_seam

} // namespace tressel
