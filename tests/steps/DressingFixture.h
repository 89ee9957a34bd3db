#pragma once

#include "LevelFixture.h"
#include "platform/Input.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/ProgressTestAccess.h"
#include "services/InputManager.h"
#include "shared/RewardAdsChecker.h"

#include <string>

namespace tressel::testing {

// A level brought to one of its dressing phases (the phases before it ended as their
// mini-games would), with the recording kit's advertisements answering at once.
struct DressingFixture : LevelFixture {
    DressingFixture(int level, bool vip = false, bool adReady = true, std::function<void(Progress&)> prepare = {})
        : LevelFixture(level, vip, std::move(prepare)) {
        Services::recorder().rewardedReady = adReady;
        RewardAdsChecker::_isRewardReady = adReady;
    }
    ~DressingFixture() { ProgressTestAccess::OverrideNextCustomerRequest(std::nullopt); }

    // Enters the level and ends phases until `phase` is current; false when it never comes.
    bool reach(PlayPhase phase, bool freePainting = false) {
        start();
        for (int guard = 0; guard < 8; ++guard) {
            auto p = phases()->CurrentPhase();
            if (!p) return false;
            if (*p == phase) return true;
            if (freePainting && InputManager::mInstance) InputManager::mInstance->isFreePainting = 1;
            phases()->_OnPhaseFinished();
        }
        return false;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runner.step();
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void tap(const UiElement& e) {
        Ui::queueTap(runner.input(), e);
        frames(3);
    }
    // A press on the scene, away from every control.
    void pressScene() {
        InputFrame down;
        down.pointerHeld = true;
        down.pointerPosition = {540, 1300};
        runner.input().queue(down);
        InputFrame up;
        up.pointerPosition = down.pointerPosition;
        runner.input().queue(up);
        frames(3);
    }
    std::size_t transcriptCount(const std::string& fragment) const {
        std::size_t n = 0;
        for (const auto& l : Services::transcript().lines()) n += l.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
};

} // namespace tressel::testing
