#pragma once

#include "LevelFixture.h"
#include "colouring/ColoringStep.h"
#include "hair/HairData.h"
#include "phases/CombingState.h"
#include "phases/WashingState.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ParticleSystem.h"
#include "platform/Ui.h"
#include "progression/ProgressTestAccess.h"
#include "steps/CombingHand.h"
#include "steps/CombingStep.h"
#include "steps/ShowerHandle.h"
#include "steps/WashingHands.h"
#include "steps/WashingStep.h"

#include <gtest/gtest.h>

namespace tressel::testing {

// A customer who asks for washing and ironing only (so the visit starts with washing), driven
// through the pointer as a player would.
struct WashingFixture : LevelFixture {
    explicit WashingFixture(int level = 4, bool vip = false, std::function<void(CustomerRequest&)> adjust = {})
        : LevelFixture(level, vip, [adjust](Progress& p) {
              CustomerRequest r = p.GetNextCustomerRequest();
              r.isTrimming = r.isColoring = r.isAccessory = r.isExtension = r.isProps = 0;
              r.isWashing = r.isIroning = 1;
              if (adjust) adjust(r);
              ProgressTestAccess::OverrideNextCustomerRequest(r);
          }) {}
    ~WashingFixture() { ProgressTestAccess::OverrideNextCustomerRequest(std::nullopt); }

    WashingState* washing() { return engine().findObjectOfType<WashingState>(true); }
    WashingStep* step() { return washing()->washingStep; }
    WashingHands* hands() { return step()->handParent->getComponentInChildren<WashingHands>(true); }
    ShowerHandle* shower() { return step()->showerHand->getComponent<ShowerHandle>(); }
    ParticleSystem* foam() { return hands()->foam_particleSys; }
    CombingHand* iron() { return engine().findObjectOfType<CombingHand>(true); }
    CombingStep* combing() { return engine().findObjectOfType<CombingStep>(true); }
    HairData* hair() {
        GameObject* h = phases()->CURR_HAIR.get();
        return h ? h->getComponent<HairData>() : nullptr;
    }

    // Into the washing phase; a VIP customer has every service, so those before it are ended.
    void start() {
        LevelFixture::start();
        for (int i = 0; i < 7 && phases()->CurrentPhase() && phases()->CurrentPhase() != PlayPhase::Washing; ++i)
            phases()->_OnPhaseFinished();
    }
    // Into the ironing phase, with washing ended by its completion call.
    void startCombing() {
        start();
        if (phases()->CurrentPhase() == PlayPhase::Washing) phases()->_OnPhaseFinished();
    }

    static Vec2 spot() { return {540, 1056}; }

    void frame(bool held, Vec2 at = spot()) {
        InputFrame f;
        f.pointerHeld = held;
        f.pointerPosition = at;
        runner.input().queue(f);
        runner.step();
    }
    void hold(int n) {
        for (int i = 0; i < n; ++i) frame(true);
    }
    void lift(int n = 1) {
        for (int i = 0; i < n; ++i) frame(false);
    }
    void wait(float seconds) {
        const int n = static_cast<int>(seconds * 60.0f) + 1;
        for (int i = 0; i < n; ++i) runner.step();
    }
    void tap(const UiElement& e) {
        Ui::queueTap(runner.input(), e);
        runner.step();
        runner.step();
    }
    // The hands are in and take the finger.
    void waitForHands() {
        for (int i = 0; i < 300 && hands()->isShampooDone; ++i) runner.step();
    }
    bool holdUntilShampooDone(int limit = 3000) {
        waitForHands();
        for (int i = 0; i < limit && !hands()->isShampooDone; ++i) hold(1);
        lift();
        return hands()->isShampooDone;
    }
    // The finger moves by dx pixels a frame, turning at the edges, until the shower is done.
    bool sweepUntilShowerDone(int limit = 3000) {
        for (int i = 0; i < 300 && !shower()->isActiveAndEnabled(); ++i) runner.step();
        Vec2 at = spot();
        float dx = 20;
        for (int i = 0; i < limit && !shower()->showerEnded; ++i) {
            at.x += dx;
            if (at.x > 900 || at.x < 180) dx = -dx;
            frame(true, at);
        }
        lift();
        return shower()->showerEnded;
    }
};

} // namespace tressel::testing
