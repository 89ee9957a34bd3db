#include "meta/PopupManagerConfig.h"

#include "meta/Popup.h"
#include "meta/PopupManager.h"
#include "platform/Log.h"

namespace tressel {

// Registered at creation, not at the first frame: a screen may push a popup from its own start.
void PopupManagerConfig::awake() {
    auto* manager = getComponent<PopupManager>();
    if (!manager) {
        Log::error("PopupManagerConfig: no popup manager on " + gameObject()->name());
        return;
    }
    manager->RegisterPopups({{PopupId::Items, mItemsPopup}, {PopupId::Confirmation, mConfirmationPopup}});
}

} // namespace tressel
