/*
 * Decides on entry whether there is a tool to offer. With no tool for the level, one already
 * owned, an invalid one or VIP progress, it passes the phase at once and returns with the screen
 * still hidden. Otherwise it shows the screen first and then hands the tool to ToolsUnlockUi.
 */
#include "rewards/ToolUnlockState.h"

#include "platform/GameObject.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"
#include "rewards/ToolsUnlockUi.h"

#include <algorithm>

namespace tressel {

void ToolUnlockState::OnEnter() {
    Progress& p = Progress::Instance();
    const Tool tool = ProgressUtils::GetToolsToUnlockOnLevel(p.CurrentLevel() - 1, p.LevelMultiplier());
    const std::vector<int>* owned = nullptr;
    if (tool.IsApron()) {
        currentToolIndex = static_cast<int>(tool.Apron()) + 1;
        owned = &p.UnlockedApron();
    } else if (tool.IsHand()) {
        currentToolIndex = static_cast<int>(tool.hand()) + 1;
        owned = &p.UnlockedHandGlove();
    } else if (tool.IsSprinkler()) {
        currentToolIndex = static_cast<int>(tool.Sprinkler()) + 1;
        owned = &p.UnlockedSprinkler();
    } else {
        Pass();
        return;
    }
    // The owned lists hold the enumeration value + 1, the same number ToolsUnlockUi adds when it
    // grants a tool, so value 0 is looked up as 1.
    if (std::find(owned->begin(), owned->end(), currentToolIndex) != owned->end()) {
        Pass();
        return;
    }
    if (!CheckIfToolIsValid(tool) || p.IS_VIP_PROGRESS()) {
        Pass();
        return;
    }
    setShown(mToolUnlockUi, true);
    shownTool = tool;
    if (auto* ui = mToolUnlockUi ? mToolUnlockUi->getComponent<ToolsUnlockUi>() : nullptr) ui->ShowData(tool);
}

bool ToolUnlockState::CheckIfToolIsValid(const Tool& tool) const { return tool.IsValid(); }

void ToolUnlockState::OnExit() { setShown(mToolUnlockUi, false); }

} // namespace tressel
