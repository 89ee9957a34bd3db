#pragma once

#include "shared/CustomerArrivals.h"

namespace tressel {

class Character;
struct Template;

// The customers' spawn point in the hub: makes regular and VIP customers from their templates
// and tells the hub screen when one has walked in.
class CharacterHandler : public CustomerArrivals {
public:
    const Template* pf_character = nullptr;
    const Template* pf_vipCharacter = nullptr;

    void SpawnCharacter();
    void SpawnVipCharacter();
    void MoveCharacterOut();
    void PlayerEntered();

    // The customer now under the handler (the first one not on its way out of memory), if any.
    Character* CurrentCharacter() const;
    bool hasPlayerEntered = false;
    int spawnCount = 0;
};

} // namespace tressel
