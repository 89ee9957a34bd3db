#include "rewards/TipJarState.h"

#include "progression/Economy.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"

namespace tressel {

void TipJarState::OnEnter() {
    Progress& p = Progress::Instance();
    const int level = p.CurrentLevel();
    // Due when the level just finished was the last of its day.
    const bool due = level == ProgressUtils::GetFirstLevelOfMilestone(ProgressUtils::GetMilestoneFromLevel(level - 1) + 1);
    if (!due || p.IS_VIP_PROGRESS()) {
        Pass();
        return;
    }
    setShown(mTipJarUi, true);
    p.SetCurrency(ProgressUtils::AddSaturating(p.Currency(), Economy::current().tipJarTips));
}

} // namespace tressel
