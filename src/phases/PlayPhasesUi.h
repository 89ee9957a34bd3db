#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <vector>

namespace tressel {

class GameObject;
struct Template;

// The progress tabs of the play screen: one tab per service to play. Child 0 of a tab is its
// current marker, child 1 its done marker.
class PlayPhasesUi : public Component {
public:
    const Template* pf_step = nullptr;
    GameObject* content_step = nullptr;

    void SetLevelProgressTabs(int totalPhaseCount);
    void SetProgress(int currentPhaseNumber);

    // The tabs made by the last SetLevelProgressTabs (the old ones leave at the end of the frame).
    std::vector<GameObject*> Tabs() const;

private:
    std::vector<Ref<GameObject>> mTabs;
};

} // namespace tressel
