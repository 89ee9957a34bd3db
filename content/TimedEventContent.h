#pragma once

#include "timed_event/ShortTimedEventConfig.h"

namespace tressel {

class GameObject;
class Engine;
class ShortTimedEventsManager;

// The timed event's configuration as the game ships it.
ShortTimedEventConfig shippedTimedEventConfig();

// Registers the four event templates, the flying coin and the award sprites.
void registerTimedEventTemplates();

// The event manager on the canvas, its widgets above the screens and its coins flying to the
// coin counter. Built before the play-phase controller, so it hears the game's start.
ShortTimedEventsManager* buildTimedEvent(Engine& engine, GameObject* canvas, GameObject* coinsHeader);

} // namespace tressel
