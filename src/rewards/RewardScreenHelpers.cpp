/*
 * Null-tolerant shortcuts for the reward screens, plus the coin flight they share. The setters do
 * nothing when an object or component is missing, so a screen can call them without checking its
 * own references. SpawnCoinPair appends coins to a vector the screen owns, and MoveCoins, called
 * from the screen's fixedUpdate, moves them and drops them on arrival. Start time, speed and
 * length stay with the screen, which must set them before the first coins appear.
 */
#include "rewards/RewardScreenHelpers.h"

#include "localization/LocalisationManager.h"
#include "localization/LocalizationManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"

#include <algorithm>

namespace tressel::RewardScreen {

std::string Localized(std::string_view key) {
    if (LocalizationManager* l = LocalizationManager::Instance)
        if (auto v = l->GetLocalizedValue(key)) return *v;
    return std::string(key);
}

std::string OlderLocalized(std::string_view key) {
    if (LocalisationManager* l = LocalisationManager::mInstance) return l->GetLocalizedValue(key);
    return std::string(key);
}

void SetText(TextEngineText* text, std::string value) {
    if (text) text->text = std::move(value);
}

void SetControlText(GameObject* control, std::string value) {
    if (!control) return;
    SetText(control->getComponentInChildren<TextEngineText>(true), std::move(value));
}

void SetUsable(GameObject* control, bool usable) {
    if (Button* b = control ? control->getComponent<Button>() : nullptr) b->interactable = usable;
}

// Stricter than the flag SetUsable writes: an interactable button still counts as unusable while
// it is hidden or disabled.
bool IsUsable(const GameObject* control) {
    const Button* b = control ? control->getComponent<Button>() : nullptr;
    return b && b->interactable && b->isActiveAndEnabled();
}

void PlayAnimation(GameObject* object, const std::string& state) {
    if (Animator* a = object ? object->getComponent<Animator>() : nullptr) a->Play(state);
}

void SetAnimationBool(GameObject* object, const std::string& name, bool value) {
    if (Animator* a = object ? object->getComponent<Animator>() : nullptr) a->SetBool(name, value);
}

void TurnRays(GameObject* first, GameObject* second) {
    // The small rotation is multiplied on the right, so it turns about the object's own axis. The
    // caller's tick sets the pace: 360 calls make a full turn.
    if (first) first->setLocalRotation(first->localRotation() * Quat::euler({0, 0, 1}));
    if (second) second->setLocalRotation(second->localRotation() * Quat::euler({0, 0, -1}));
}

void LogAdEvent(const std::string& name, int adReady, const std::string& location) {
    const Progress& p = Progress::Instance();
    AnalyticsParams params{
        {"lastMissionID", ProgressUtils::AddSaturating(ProgressUtils::RunningLevel(p.CurrentLevel(), p.LevelMultiplier()), -1)}};
    if (adReady != 2) params.emplace_back("adReady", adReady);
    params.emplace_back("location", location);
    Services::analytics().LogCustomEvent(name, params);
}

void SpawnCoinPair(Engine& engine, const Template& coin, GameObject* parent, const GameObject* spawnPos,
                   std::vector<Ref<GameObject>>& moving) {
    const Vec3 at = spawnPos ? spawnPos->position() : Vec3::zero();
    for (float dy : {50.0f, -50.0f}) {
        GameObject* c = engine.instantiate(coin, parent);
        if (!c) continue;
        c->setPosition(at + Vec3(0, dy, 0));
        c->setLocalScale(Vec3::one());
        moving.emplace_back(c);
    }
}

void MoveCoins(Engine& engine, std::vector<Ref<GameObject>>& moving, const GameObject* target, float startTime,
               float speed, float journeyLength, HapticFeedback* vibration) {
    if (moving.empty() || !target) return;
    // A flight of no length arrives at once rather than dividing by zero and never landing.
    const float t = journeyLength > 0 ? clamp01((Time::time() - startTime) * speed / journeyLength) : 1.0f;
    const Vec3 to = target->position();
    for (Ref<GameObject>& ref : moving) {
        GameObject* c = ref.get();
        if (!c) continue;
        const Vec3 from = c->position();
        // The fraction applies to the distance still left, not to the whole path. With length 600,
        // speed 120 and 1 s elapsed, t is 0.2: a coin 600 away moves 120 and has 480 left. From 5
        // s on t is 1 and one step lands it.
        c->setPosition(from + (to - from) * t);
        if ((to - c->position()).length() < 1.0f) {
            engine.destroy(c);
            ref.reset();
            if (vibration) vibration->lightImpact();
        }
    }
    // Landed coins are only emptied inside the loop and erased here, because erasing during the
    // iteration would invalidate it.
    std::erase_if(moving, [](const Ref<GameObject>& r) { return !r.get(); });
}

} // namespace tressel::RewardScreen
