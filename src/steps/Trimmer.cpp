/*
 * Moves the trimmer along its waypoints while the player drags, and derives the cut, the progress
 * bar and the ending from how far it has come in x. OnHairSpawned has to run first, with positions
 * filled, since it measures the path and adds the drag listeners. Each drag event measures where
 * the trimmer stands, shows that on the hair, and then moves it one step. Release stops the
 * effects when the finger lifts or the cut completes.
 */
#include "steps/Trimmer.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "progression/Progress.h"
#include "services/AudioController.h"
#include "services/HapticsManager.h"
#include "services/InputManager.h"
#include "shared/TimedEventPopup.h"
#include "steps/TrimmingStep.h"

#include <algorithm>
#include <cmath>

namespace tressel {

namespace {

// A target within reach is returned itself, so a waypoint is met exactly and not circled.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance) {
    const Vec3 d = to - from;
    const float length = d.length();
    if (length <= maxDistance || length == 0) return to;
    return from + d * (maxDistance / length);
}

// Normalised linear blend, taking the shorter way round.
Quat nlerp(Quat a, Quat b, float t) {
    // A negative dot product means b is written in its opposite form; flipping its sign gives the
    // same rotation by the shorter way.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    const float s = dot < 0 ? -1.0f : 1.0f;
    Quat q{lerp(a.x, b.x * s, t), lerp(a.y, b.y * s, t), lerp(a.z, b.z * s, t), lerp(a.w, b.w * s, t)};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n <= 0) return b;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

void setBool(Animator* a, const char* name, bool value) {
    if (a) a->SetBool(name, value);
}

// The hair is held by reference and may be gone by the time a drag ends, so it is looked up on
// each call.
void setHairMove(const Ref<GameObject>& hair, bool value) {
    if (GameObject* h = hair.get()) setBool(h->getComponent<Animator>(), "move", value);
}

} // namespace

void Trimmer::start() { step_fixed = movement_speed / 100.0f; }

void Trimmer::update() {
    // Drag events use this value too, so the path moves at the pace of the latest update; the way
    // out is ten times as fast.
    step = step_fixed * Time::deltaTime();
    if (moveTrimmerOut && outPos)
        gameObject()->setPosition(moveTowards(gameObject()->position(), outPos->position(), 10.0f * step));
}

void Trimmer::onDisable() {
    mDragSubscriptions.clear();
    progress = 0;
    clip_ratio = 0;
}

void Trimmer::OnHairSpawned() {
    request = Progress::Instance().GetNextCustomerRequest();
    // The path is measured in x between its first and last waypoints: from 3 to -1 the length is
    // 4. Without waypoints both ends are 0, and so is the length.
    const GameObject* first = positions.empty() ? nullptr : positions.front().get();
    const GameObject* last = positions.empty() ? nullptr : positions.back().get();
    maxX = first ? first->position().x : 0.0f;
    minX = last ? last->position().x : 0.0f;
    progress = 1;
    initialLength = std::fabs(maxX - minX);
    clip_ratio = 0;

    // A new run replaces the listeners of an earlier one rather than doubling them.
    mDragSubscriptions.clear();
    mDragSubscriptions.add(InputManager::MouseDragStarted.add([this](Vec2) { OnDragStarted(); }));
    mDragSubscriptions.add(InputManager::MouseDragged.add([this](Vec2) { OnDragged(); }));
    mDragSubscriptions.add(InputManager::MouseDragEnded.add([this](Vec2) { OnDragEnded(); }));

    cursor_position = 0;
    isTrimmingDone = false;
    isTrimmingStarted = false;
    StopHairBits();
    SetProgressFill(0);
    setShown(tutorialSign, true);
    TintHairBits(Progress::GetBaseHairHexColor(request.baseColor));
}

void Trimmer::OnDragStarted() {
    if (TimedEventPopup::isSTEPopupActive || isTrimmingDone) return;
    if (!isTrimmingStarted) {
        isTrimmingStarted = true;
        setShown(tutorialSign, false);
    }
    dragInitiated = true;
    if (AudioController::instance) AudioController::instance->PlayAudio(audioClip);
}

void Trimmer::OnDragged() {
    // A drag whose start was refused, for instance under a popup, never set dragInitiated and so
    // cannot cut.
    if (TimedEventPopup::isSTEPopupActive || isTrimmingDone || !dragInitiated) return;

    // Taken before this event's move. On a path from 3 to -1, a trimmer at 0 has 1 of 4 units
    // left, so progress is 0.25 and clip_ratio 0.75.
    currentLength = std::fabs(gameObject()->position().x - minX);
    // A path whose ends share their x cannot be measured; it counts as crossed rather than
    // filling the cut with a value that is not a number.
    progress = initialLength > 0 ? currentLength / initialLength : 0.0f;
    clip_ratio = 1 - progress;
    // The hair is given the share still uncut and the bar the share done, so one falls as the
    // other rises.
    SetClip(progress);
    SetProgressFill(clip_ratio);

    // Both tests are needed: the distance alone could be met early on a path that doubles back in
    // x, and the waypoint alone is current before the trimmer gets there. On a path of 4 units the
    // cut completes within 0.04 of the end.
    if (clip_ratio > 0.99f && cursor_position >= WaypointCount() - 1) {
        isTrimmingDone = true;
        setHairMove(currHair, false);
        setBool(scissor_animator, "trim", false);
        if (trimmingStep) trimmingStep->OnTrimmingEnd();
        if (AudioController::instance) AudioController::instance->StopAudio();
        Release();
    }

    MoveAlongPath();
    // The completing frame has just switched "trim" off, and this test keeps it off.
    if (!isTrimmingDone) setBool(scissor_animator, "trim", true);
    // Also in the frame the cut completes: the hair and the scissor parent stay in their cutting
    // animations, and the bits keep falling, until the clean-up hides the scissors.
    setBool(scissor_parent, "isCutting", true);
    setHairMove(currHair, true);
    PlayHairBits();

    if (hapticsManager && !hapticsManager->isVibrating) {
        hapticsManager->isVibrating = true;
        hapticsManager->VibrateStart();
    }
}

void Trimmer::OnDragEnded() {
    if (TimedEventPopup::isSTEPopupActive) return;
    Release();
}

// Since dragInitiated is cleared, later drag events do nothing until a new drag starts.
void Trimmer::Release() {
    dragInitiated = false;
    setBool(scissor_animator, "trim", false);
    setBool(scissor_parent, "isCutting", false);
    setHairMove(currHair, false);
    StopHairBits();
    if (AudioController::instance) AudioController::instance->StopAudio();
}

// Makes one step per drag event, so the trimmer stands still while the finger does. Past the last
// waypoint, or with none, it does nothing.
void Trimmer::MoveAlongPath() {
    if (cursor_position < 0 || cursor_position >= WaypointCount()) return;
    const GameObject* target = positions[static_cast<std::size_t>(cursor_position)].get();
    if (!target) {
        // A waypoint that went with its mesh: nothing to head for there.
        ++cursor_position;
        return;
    }
    GameObject* self = gameObject();
    self->setPosition(moveTowards(self->position(), target->position(), step));
    // The turn covers a share of what remains, not a fixed angle: a step of 0.01 closes a tenth of
    // the gap to the waypoint's rotation.
    self->setRotation(nlerp(self->rotation(), target->rotation(), clamp01(10.0f * step)));
    // The next waypoint is only aimed at from the following event, so no call passes more than
    // one.
    if ((target->position() - self->position()).length() < 0.001f) ++cursor_position;
}

void Trimmer::SetProgressFill(float fill) {
    if (!progressBar) return;
    if (Image* bar = progressBar->getComponentInChildren<Image>(true)) bar->fillAmount = fill;
}

void Trimmer::SetClip(float value) {
    GameObject* cut = trimHair.get();
    Renderer* r = cut ? cut->getComponent<Renderer>() : nullptr;
    // The value goes to the renderer's material(), and hair without a renderer is skipped.
    if (MaterialPtr own = r ? r->material() : nullptr) own->setFloat("_clipHorizontal", value);
}

void Trimmer::PlayHairBits() {
    if (particle_system) particle_system->play();
}

void Trimmer::StopHairBits() {
    if (particle_system) particle_system->stop();
}

// The colour is set on the material and as the start colour, so both agree with the customer's
// base hair colour.
void Trimmer::TintHairBits(Color color) {
    if (!particle_system) return;
    if (particle_system->material) particle_system->material->setColor("_TintColor", color);
    particle_system->startColor = color;
}

} // namespace tressel
