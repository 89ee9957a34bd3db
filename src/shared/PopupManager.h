#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "shared/PopupId.h"

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace tressel {

class GameObject;
class Popup;

// The modal layer over the screens: a registry of popups by identifier and a stack of those on
// screen. Only the top popup is shown; the backdrop (mHolder) is shown while any popup is.
class PopupManager : public Component {
public:
    // The last manager created, until it is torn down.
    static PopupManager* Instance;

    // Scene reference: the backdrop behind every popup.
    GameObject* mHolder = nullptr;

    void PushPopup(PopupId popupId);
    void PopPopup();
    // False when no popup is on screen; otherwise whatever the top popup answers.
    bool OnBackButtonPressed();
    // Hides each popup and adds it to the registry. An identifier registered twice keeps its
    // first popup.
    void RegisterPopups(const std::vector<std::pair<PopupId, Popup*>>& popups);

    std::size_t StackSize() const { return mPopupStack.size(); }
    // The popup on screen, or none.
    Popup* TopPopup() const;
    bool IsRegistered(PopupId popupId) const { return mPopupRegistry.count(popupId) != 0; }

    static void ResetShared() { Instance = nullptr; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    // Popups can be destroyed with their scene while the manager lives on; weak references
    // keep a stale entry from being touched.
    std::map<PopupId, Ref<Popup>> mPopupRegistry;
    std::vector<Ref<Popup>> mPopupStack;
};

} // namespace tressel
