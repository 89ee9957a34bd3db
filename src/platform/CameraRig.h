#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tressel {

// A view the real camera can take: the pose of its object. It is a live candidate while it is
// enabled and its object effectively shown. Among live candidates the highest priority wins, and
// among equal priorities the one shown most recently.
class VirtualCamera : public Component {
public:
    int priority = 10;

    bool isLiveCandidate() const { return isActiveAndEnabled(); }
    // Grows each time a view becomes shown; orders views of equal priority.
    std::uint64_t shownOrder() const { return shownOrder_; }

    // The live candidates of one engine, in no particular order, into out (cleared first; its
    // room is reused, so a caller that keeps the vector allocates nothing frame to frame).
    static void candidates(const Engine& engine, std::vector<VirtualCamera*>& out);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t shownOrder_ = 0;
};

// Moves the real camera (this component's object) to the live view. Once a frame, in its late
// update, it looks for the live view; when that changes it starts a blend from where the real
// camera is to the new view, lasting the default blend time in force at that moment (0 = cut).
// The first view ever, or one shown after a time without any, is a cut.
class CameraBlendController : public Component {
public:
    static constexpr float kDefaultBlendTime = 2.0f;

    // Seconds; read only when a change of view is noticed.
    float defaultBlendTime = kDefaultBlendTime;

    struct Switch {
        std::string from; // object names; empty for none
        std::string to;
        float blendTime = 0; // 0 for a cut
        std::int64_t frame = 0;
    };

    VirtualCamera* liveCamera() const { return live_.get(); }
    // The view the current blend started from, or none (after a cut, or once it is destroyed).
    VirtualCamera* previousCamera() const { return previous_.get(); }
    bool isBlending() const { return blending_; }
    // Of the current or most recent blend; 0 after a cut.
    float blendDuration() const { return duration_; }
    float blendElapsed() const { return elapsed_; }
    // 0 at the start of a blend, 1 when it has come all the way (and after a cut).
    float blendProgress() const;
    // The most recent changes of live view (the last 16), in order.
    const std::vector<Switch>& switches() const { return switches_; }
    // Every change of live view noticed so far.
    std::uint64_t switchCount() const { return switchCount_; }

    // Advances the current blend by deltaSeconds, then notices a change of live view and moves
    // the real camera. The late update calls this once a frame.
    void refresh(float deltaSeconds);

protected:
    void lateUpdate() override;

private:
    VirtualCamera* pickLive();
    void applyPose();

    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> previous_;
    bool blending_ = false;
    float duration_ = 0;
    float elapsed_ = 0;
    Vec3 fromPosition_{};
    Quat fromRotation_{};
    std::vector<Switch> switches_;
    std::uint64_t switchCount_ = 0;
    std::vector<VirtualCamera*> candidates_;
};

} // namespace tressel
