#pragma once

#include "platform/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace tressel {

class Engine;
class GameObject;
class HapticFeedback;
class TextEngineText;
struct Template;

// What the reward screens share: texts, controls, the ad-placement event and the flying coins.
namespace RewardScreen {

// The new localization's text under a fixed key; the key itself when there is none.
std::string Localized(std::string_view key);
// The older key table's text (its own "not found" text when the key is absent).
std::string OlderLocalized(std::string_view key);

void SetText(TextEngineText* text, std::string value);
// The text of a control: the first text at or below it, shown or not.
void SetControlText(GameObject* control, std::string value);
// Makes the button on the object usable or not; objects without one are left alone.
void SetUsable(GameObject* control, bool usable);
bool IsUsable(const GameObject* control);
// Plays an animation state, or sets a bool, on the object's animator when it has one.
void PlayAnimation(GameObject* object, const std::string& state);
void SetAnimationBool(GameObject* object, const std::string& name, bool value);

// The light rays behind a screen: the first turns by 1 degree about its own z axis, the second by -1.
void TurnRays(GameObject* first, GameObject* second);

// The ad-placement event: "lastMissionID" is the running level minus 1, "adReady" is left out
// when it is 2.
void LogAdEvent(const std::string& name, int adReady, const std::string& location);

// Two coins at the spawn position, 50 above and 50 below, as unit-scale children of parent.
void SpawnCoinPair(Engine& engine, const Template& coin, GameObject* parent, const GameObject* spawnPos,
                   std::vector<Ref<GameObject>>& moving);
// One physics step of the flight: every coin moves towards the target by the fraction the
// elapsed time gives; a coin within 1 unit arrives (destroyed, with a light impact).
void MoveCoins(Engine& engine, std::vector<Ref<GameObject>>& moving, const GameObject* target, float startTime,
               float speed, float journeyLength, HapticFeedback* vibration);

} // namespace RewardScreen

} // namespace tressel
