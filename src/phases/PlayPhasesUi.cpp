/*
 * Builds a row of progress tabs and moves the current marker along it. SetLevelProgressTabs must
 * run before SetProgress, which works on the tabs it stored.
 */
#include "phases/PlayPhasesUi.h"

#include "platform/Engine.h"

namespace tressel {

namespace {
void showChild(GameObject* tab, std::size_t index, bool shown) {
    if (GameObject* c = tab ? tab->child(index) : nullptr) c->setActive(shown);
}
} // namespace

void PlayPhasesUi::SetLevelProgressTabs(int totalPhaseCount) {
    if (!content_step) return;
    Engine& engine = gameObject()->engine();
    for (GameObject* old : content_step->children()) engine.destroy(old);
    mTabs.clear();
    if (!pf_step) return;
    for (int i = 0; i < totalPhaseCount; ++i) {
        GameObject* tab = engine.instantiate(*pf_step, content_step);
        showChild(tab, 0, i == 0);
        showChild(tab, 1, false);
        mTabs.emplace_back(tab);
    }
}

void PlayPhasesUi::SetProgress(int k) {
    // With three tabs, a k of 3 after the last service is ignored and the last tab stays current.
    if (k < 0 || k >= static_cast<int>(mTabs.size())) return;
    showChild(mTabs[static_cast<std::size_t>(k)].get(), 0, true);
    // Only the tab just before k is marked done, so k has to rise one step at a time.
    if (k > 0) {
        GameObject* prev = mTabs[static_cast<std::size_t>(k - 1)].get();
        showChild(prev, 1, true);
        showChild(prev, 0, false);
    }
}

std::vector<GameObject*> PlayPhasesUi::Tabs() const {
    std::vector<GameObject*> out;
    for (const auto& t : mTabs)
        if (t) out.push_back(t.get());
    return out;
}

} // namespace tressel
