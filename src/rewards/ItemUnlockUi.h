#pragma once

#include "platform/Component.h"
#include "progression/Item.h"

namespace tressel {

class GameObject;
class HapticFeedback;
class TextEngineText;
struct AudioClip;

// Presents a newly unlocked style or colour; its continue control is bound to the reward controller.
class ItemUnlockUi : public Component {
public:
    HapticFeedback* vibration = nullptr;
    TextEngineText* txt_msg = nullptr;
    GameObject* ray1 = nullptr;
    GameObject* ray2 = nullptr;
    // Style picture holder; its child "img" takes the picture.
    GameObject* img_hairStyle = nullptr;
    GameObject* img_hairColor = nullptr;
    TextEngineText* txt_unlockedItem = nullptr;
    const AudioClip* audioClip = nullptr;

    void ShowData(const Item& item);

protected:
    void update() override;
};

} // namespace tressel
