#pragma once

#include "platform/Component.h"

namespace tressel {

class AccessoryStep;
class GameObject;
class Text;
struct Template;

// The accessory choice panel: a row of all ten accessories, rebuilt each time it is shown, and
// the Next button.
class AccessoryUi : public Component {
public:
    // One choice button: a Button with children "id" (Text) and "img" (Image).
    const Template* pf = nullptr;
    // The row that holds the buttons; its parent carries the horizontal ScrollRect.
    GameObject* accessoryContent = nullptr;
    GameObject* accessory_selectionPanel = nullptr;
    AccessoryStep* accessoryStep = nullptr;

    void NextButtonClick();

protected:
    void onEnable() override;
};

} // namespace tressel
