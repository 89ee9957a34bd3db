#pragma once

#include "platform/Component.h"

namespace tressel {

class GameObject;

// The washing mini-game. For now only what the phase loop calls: its start, and the finished
// hair object whose material free-painted customers wear.
class WashingStep : public Component {
public:
    GameObject* _finalHair = nullptr;
    int enableCount = 0;

    void MyEnable() { ++enableCount; }
};

} // namespace tressel
