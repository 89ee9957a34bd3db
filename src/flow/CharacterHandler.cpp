/*
 * Makes each customer as a child of this object, so the current one is found among the children
 * rather than kept in a pointer.
 */
#include "flow/CharacterHandler.h"

#include "flow/Character.h"
#include "platform/Engine.h"

namespace tressel {

void CharacterHandler::SpawnCharacter() {
    hasPlayerEntered = false;
    ++spawnCount;
    if (pf_character) gameObject()->engine().instantiate(*pf_character, gameObject());
}

void CharacterHandler::SpawnVipCharacter() {
    hasPlayerEntered = false;
    ++spawnCount;
    if (pf_vipCharacter) gameObject()->engine().instantiate(*pf_vipCharacter, gameObject());
}

Character* CharacterHandler::CurrentCharacter() const {
    for (GameObject* c : gameObject()->children())
        if (!c->destroyed()) return c->getComponent<Character>();
    return nullptr;
}

void CharacterHandler::MoveCharacterOut() {
    if (Character* c = CurrentCharacter()) c->MoveCharaterOut();
}

// The flag is set before the event is raised, so listeners already read it as true.
void CharacterHandler::PlayerEntered() {
    hasPlayerEntered = true;
    OnPlayerEntered.raise();
}

} // namespace tressel
