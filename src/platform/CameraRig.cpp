/*
 * Chooses which shown view the real camera follows and takes the camera there by blend or by cut.
 * Views join a process-wide list when enabled and leave it when disabled. Once a frame the
 * controller advances its blend clock, picks a winner from that list, records a switch if the
 * winner changed, and then writes a pose to its own object.
 */
#include "platform/CameraRig.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace tressel {

namespace {
// Views that are live now; a view leaves at onDisable, which also runs before its teardown.
std::vector<VirtualCamera*>& shownViews() {
    static std::vector<VirtualCamera*> views;
    return views;
}
std::uint64_t& shownCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

Quat nlerp(Quat a, Quat b, float t) {
    // Take the short way round.
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quat q{lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t), lerp(a.w, b.w, t)};
    // Mixing in a straight line shortens the quaternion: halfway between two unit ones at right
    // angles the length is about 0.71. Dividing restores a pure rotation, and a zero length falls
    // back to b.
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n <= 0) return b;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

constexpr std::size_t kSwitchesKept = 16;

std::string nameOf(const VirtualCamera* view) { return view ? view->gameObject()->name() : std::string(); }
} // namespace

void VirtualCamera::onEnable() {
    // Taken anew at each enabling, so hiding and showing a view again puts it ahead of others of
    // equal priority.
    shownOrder_ = ++shownCounter();
    shownViews().push_back(this);
}

void VirtualCamera::onDisable() { std::erase(shownViews(), this); }

void VirtualCamera::candidates(const Engine& engine, std::vector<VirtualCamera*>& out) {
    out.clear();
    for (VirtualCamera* v : shownViews())
        if (&v->gameObject()->engine() == &engine && v->isLiveCandidate()) out.push_back(v);
}

float CameraBlendController::blendProgress() const {
    if (!blending_ || duration_ <= 0) return 1.0f;
    return clamp01(elapsed_ / duration_);
}

VirtualCamera* CameraBlendController::pickLive() {
    VirtualCamera::candidates(gameObject()->engine(), candidates_);
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : candidates_) {
        // With priority and order pairs (10, 3), (20, 1) and (20, 5), the last wins: priority
        // decides first, the later showing breaks the tie.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->shownOrder() > best->shownOrder()))
            best = v;
    }
    return best;
}

void CameraBlendController::refresh(float deltaSeconds) {
    if (blending_) {
        // The clock moves before a new view is looked for, so a blend begun in this call stays at
        // 0 and its first pose is the one the camera already had.
        elapsed_ += deltaSeconds;
        if (elapsed_ >= duration_) {
            elapsed_ = duration_;
            blending_ = false;
        }
    }

    VirtualCamera* now = pickLive();
    VirtualCamera* was = live_.get();
    // Compared by identity, so a live view that was destroyed counts as a change to none.
    if (!(Ref<VirtualCamera>(now) == live_)) {
        Switch s;
        s.from = nameOf(was);
        s.to = nameOf(now);
        s.frame = Time::frameCount();
        // A blend needs somewhere to start from; without a view before, the camera jumps.
        const bool blend = was && now && defaultBlendTime > 0;
        previous_ = blend ? was : nullptr;
        live_ = now;
        blending_ = blend;
        duration_ = blend ? defaultBlendTime : 0.0f;
        elapsed_ = 0;
        s.blendTime = duration_;
        // Taken from the real camera, not from the previous view, so a switch in the middle of
        // another blend carries on from the pose reached so far without a jump.
        fromPosition_ = gameObject()->position();
        fromRotation_ = gameObject()->rotation();
        // A long run switches thousands of times; only the latest few are worth keeping.
        if (switches_.size() >= kSwitchesKept) switches_.erase(switches_.begin());
        switches_.push_back(std::move(s));
        ++switchCount_;
    }
    applyPose();
}

void CameraBlendController::applyPose() {
    VirtualCamera* target = live_.get();
    // With no live view the camera stays where it was last put.
    if (!target) return;
    const Vec3 p = target->gameObject()->position();
    const Quat r = target->gameObject()->rotation();
    if (!blending_) {
        gameObject()->setPosition(p);
        gameObject()->setRotation(r);
        return;
    }
    // The target's pose is read again on each call, so a moving view is followed during the blend
    // too. From x = 0 towards x = 10, 0.5 s into a 2 s blend, t is 0.25 and x is 2.5.
    const float t = blendProgress();
    gameObject()->setPosition(fromPosition_ + (p - fromPosition_) * t);
    gameObject()->setRotation(nlerp(fromRotation_, r, t));
}

void CameraBlendController::lateUpdate() { refresh(Time::deltaTime()); }

} // namespace tressel
