#include "meta/PopupManagerConfig.h"

#include "platform/Log.h"
#include "shared/Popup.h"
#include "shared/PopupManager.h"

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
