#pragma once

#include "platform/Component.h"

namespace tressel {

class Popup;

// Registers the scene's two popups with the popup manager on the same object.
class PopupManagerConfig : public Component {
public:
    Popup* mItemsPopup = nullptr;
    Popup* mConfirmationPopup = nullptr;

protected:
    void awake() override;
};

} // namespace tressel
