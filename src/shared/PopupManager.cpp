/*
 * Shows popups as a stack over a shared backdrop. Popups must be registered before they are
 * pushed; a push hides the popup beneath and a pop brings it back. For example, pushing Items and
 * then Confirmation shows only Confirmation, and one pop shows Items again.
 */
#include "shared/PopupManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "shared/Popup.h"

#include <string>

namespace tressel {

PopupManager* PopupManager::Instance = nullptr;

namespace {

void setShown(Popup* popup, bool shown) {
    if (popup && popup->gameObject()) popup->gameObject()->setActive(shown);
}

} // namespace

void PopupManager::awake() {
    // Set at creation rather than at the first frame, so screens may push from their own start.
    Instance = this;
    if (mHolder) mHolder->setActive(false);
}

void PopupManager::onDestroy() {
    // A newer manager may already have taken Instance, so only the current one clears it.
    if (Instance == this) Instance = nullptr;
}

void PopupManager::RegisterPopups(const std::vector<std::pair<PopupId, Popup*>>& popups) {
    for (const auto& [id, popup] : popups) {
        if (!popup) {
            Log::error("PopupManager: no popup given for id " + std::to_string(static_cast<int>(id)));
            continue;
        }
        setShown(popup, false);
        // emplace leaves an existing entry alone, so the later popup is hidden but not registered.
        if (!mPopupRegistry.emplace(id, Ref<Popup>(popup)).second)
            Log::error("PopupManager: popup id " + std::to_string(static_cast<int>(id)) + " is already registered");
    }
}

void PopupManager::PushPopup(PopupId popupId) {
    auto it = mPopupRegistry.find(popupId);
    // Null both for an unknown identifier and for a registered popup that has since been
    // destroyed.
    Popup* popup = it != mPopupRegistry.end() ? it->second.get() : nullptr;
    if (!popup) {
        Log::error("PopupManager: no popup registered for id " + std::to_string(static_cast<int>(popupId)));
        return;
    }
    if (mHolder) mHolder->setActive(true);
    // Hiding comes before showing, so a popup pushed on top of itself still ends up shown.
    if (!mPopupStack.empty()) setShown(mPopupStack.back().get(), false);
    mPopupStack.emplace_back(popup);
    setShown(popup, true);
}

void PopupManager::PopPopup() {
    if (mPopupStack.empty()) {
        Log::error("PopupManager: pop with no popup on screen");
        return;
    }
    setShown(mPopupStack.back().get(), false);
    mPopupStack.pop_back();
    if (mPopupStack.empty()) {
        if (mHolder) mHolder->setActive(false);
    } else {
        setShown(mPopupStack.back().get(), true);
    }
}

bool PopupManager::OnBackButtonPressed() {
    if (mPopupStack.empty()) return false;
    Popup* top = mPopupStack.back().get();
    // A top popup destroyed while on the stack counts as not handling the key.
    return top ? top->OnBackButtonPressed() : false;
}

Popup* PopupManager::TopPopup() const { return mPopupStack.empty() ? nullptr : mPopupStack.back().get(); }

} // namespace tressel
