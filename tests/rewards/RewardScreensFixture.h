#pragma once

#include "LevelFixture.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "rewards/RewardPhasesControl.h"
#include "shared/RewardAdsChecker.h"

#include <cmath>
#include <string>

namespace tressel::testing {

// The main scene after a customer at `level`, walked to one reward screen. The recording kit
// answers advertisements at once; `adReady` is what the readiness flag and the kit report.
struct RewardScreens : LevelFixture {
    explicit RewardScreens(int level, bool vip = false, std::function<void(Progress&)> prepare = {}, bool adReady = false)
        : LevelFixture(level, vip, std::move(prepare)) {
        setAdReady(adReady);
    }

    void setAdReady(bool ready) {
        RewardAdsChecker::_isRewardReady = ready;
        Services::recorder().rewardedReady = ready;
    }

    // Plays the services (starCredit: the colour picks that matched, when given) and passes the
    // reward phases before `phase`. False when the phase is not shown after this level.
    bool reach(RewardPhase phase, int starCredit = -1) {
        start();
        if (starCredit >= 0) phases()->starRatingCounter = starCredit;
        playAllPhases();
        for (int guard = 0; guard < 7; ++guard) {
            auto p = rewards()->CurrentPhase();
            if (!p) return false;
            if (*p == phase) return true;
            rewards()->_OnPhaseComplete();
        }
        return false;
    }
    bool showing(RewardPhase phase) { return rewards()->CurrentPhase() == phase; }

    void seconds(double s) { runner.run(static_cast<std::int64_t>(std::lround(s * 60))); }
    int coins() { return Progress::Instance().Currency(); }

    template <class T>
    T* ui() {
        return engine().findObjectOfType<T>(true);
    }
    // As a finger would: nothing happens on a hidden or unusable control.
    static bool press(GameObject* control) {
        Button* b = control ? control->getComponent<Button>() : nullptr;
        if (!b || !b->isActiveAndEnabled() || !b->interactable) return false;
        b->press();
        return true;
    }
    static bool usable(GameObject* control) {
        Button* b = control ? control->getComponent<Button>() : nullptr;
        return b && b->isActiveAndEnabled() && b->interactable;
    }
    static bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }

    // The transcript lines of one analytics event.
    static std::vector<std::string> events(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& line : Services::transcript().lines())
            if (line.find("\"name\":\"" + name + "\"") != std::string::npos) out.push_back(line);
        return out;
    }
};

} // namespace tressel::testing
