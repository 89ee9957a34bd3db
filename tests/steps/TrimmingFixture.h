#pragma once

#include "LevelFixture.h"
#include "hair/HairData.h"
#include "platform/Input.h"
#include "platform/Ui.h"
#include "steps/Trimmer.h"
#include "steps/TrimmingStep.h"
#include "steps/TrimmingUi.h"

#include <gtest/gtest.h>

namespace tressel::testing {

// A customer's trimming, driven through the pointer as a player would.
struct TrimmingFixture : LevelFixture {
    using LevelFixture::LevelFixture;

    TrimmingUi* ui() { return engine().findObjectOfType<TrimmingUi>(true); }
    Trimmer* trimmer() { return ui()->trimmer; }
    TrimmingStep* step() { return ui()->trimmingStep; }
    HairData* hair() {
        GameObject* h = phases()->CURR_HAIR.get();
        return h ? h->getComponent<HairData>() : nullptr;
    }
    GameObject* scissors() { return trimmer()->gameObject(); }

    // A spot where no control catches the pointer, so the press reaches the tools.
    static Vec2 spot() { return {540, 1056}; }

    void frames(int n, bool held) {
        for (int i = 0; i < n; ++i) {
            InputFrame f;
            f.pointerHeld = held;
            f.pointerPosition = spot();
            runner.input().queue(f);
            runner.step();
        }
    }
    void hold(int n) { frames(n, true); }
    void lift(int n = 1) { frames(n, false); }
    void tap(const UiElement& e) {
        Ui::queueTap(runner.input(), e);
        runner.step();
        runner.step();
    }
    // Holds until the cut completes; false when it does not within the limit.
    bool holdUntilDone(int limit = 2000) {
        for (int i = 0; i < limit && !trimmer()->isTrimmingDone; ++i) hold(1);
        return trimmer()->isTrimmingDone;
    }
    void wait(float seconds) {
        lift();
        const int n = static_cast<int>(seconds * 60.0f) + 1;
        for (int i = 0; i < n; ++i) runner.step();
    }
};

} // namespace tressel::testing
