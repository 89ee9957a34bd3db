/*
 * The public tab handlers pass a fixed index to the private Tab, which shows or hides the matching
 * scene references together.
 */
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace tressel {

class GameObject;
struct Template;

// The collection: a gallery of haircut shapes, hair colours and snaps, one tab each.
class CollectionUi : public Component {
public:
    // Raised from the interstitial's callback, not at the press itself.
    Event<> OnBackClicked;

    // Scene references.
    GameObject* panel_hairStyle = nullptr;
    GameObject* panel_hairColor = nullptr;
    GameObject* panel_snaps = nullptr;
    GameObject* backgrnd_snaps = nullptr;
    // Copied under the matching content object at creation; the style gallery stays unfilled if
    // either pointer is null.
    const Template* pf_hairStyle = nullptr;
    const Template* pf_hairColor = nullptr;
    const Template* pf_snaps = nullptr;
    GameObject* content_hairStyle = nullptr;
    GameObject* content_hairColor = nullptr;
    GameObject* content_snaps = nullptr;
    GameObject* hairStyleTab_active = nullptr;
    GameObject* hairColorTab_active = nullptr;
    GameObject* snapTab_active = nullptr;
    GameObject* progress_hairStyle = nullptr;
    GameObject* progress_hairColor = nullptr;
    GameObject* progress_snap = nullptr;

    // These numbers must match the array order inside Tab: 0 hair style, 1 hair colour, 2 snaps.
    void StyleTab() { Tab(0); }
    void ColorTab() { Tab(1); }
    void SnapTab() { Tab(2); }
    void _OnBackClicked();

protected:
    void awake() override;

private:
    void Tab(int index);
};

} // namespace tressel
