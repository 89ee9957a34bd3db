#pragma once

#include "TimedEventContent.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/Progress.h"
#include "timed_event/ShortTimedEvent.h"
#include "timed_event/ShortTimedEventsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tressel {

// A canvas with the coin counter and the event manager on it, nothing else of the game. The
// countdown is short so a test plays whole events in a few hundred frames.
class TimedEventFixture : public ::testing::Test {
public:
    static constexpr float kInterval = 2.0f;

protected:
    TimedEventFixture() { engine.setInput(&input); }
    void SetUp() override { resetShared(); }
    void TearDown() override { resetShared(); }

    static void resetShared() {
        Prefs::install(nullptr);
        Services::reset();
        Progress::ResetInstance();
        Input::reset();
        ShortTimedEvent::ResetShared();
        ShortTimedEventsManager::ResetShared();
        Random::seed(1);
    }

    // Builds the manager with the start-up names given; the first event is made at once.
    ShortTimedEventsManager* build(const std::string& award = "Coins_Only", const std::string& display = "Visible_Award") {
        registerTimedEventTemplates();
        config = shippedTimedEventConfig();
        config.defaultInterval = kInterval;
        {
            Engine::BuildScope scope(engine);
            GameObject* canvas = engine.createObject("Canvas");
            GameObject* coins = engine.createObject("CoinsHeader", canvas);
            manager = buildTimedEvent(engine, canvas, coins);
            manager->config = &config;
            manager->awardTypeName = award;
            manager->displayTypeName = display;
        }
        manager->InitChosenFlow();
        return manager;
    }

    ShortTimedEvent* widget() const { return manager ? manager->current_STE.get() : nullptr; }

    Button* control(const char* path) const {
        ShortTimedEvent* w = widget();
        GameObject* o = w ? w->gameObject()->find(path) : nullptr;
        auto* b = o ? o->getComponent<Button>() : nullptr;
        return b && b->isActiveAndEnabled() && b->interactable ? b : nullptr;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    // Steps until the condition holds; false after the given frames without it.
    bool stepUntil(const std::function<bool()>& condition, int frames = 2000) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            engine.step();
        }
        return condition();
    }
    // A person's tap on a shown control; false when it is not shown.
    bool tap(const char* path) {
        Button* b = control(path);
        if (!b) return false;
        Ui::queueTap(input, *b);
        steps(2);
        return true;
    }
    // Waits for each control in turn and taps it: the ready widget, the shown reward, collect.
    bool tapThrough(const std::vector<const char*>& paths) {
        for (const char* p : paths) {
            if (!stepUntil([&] { return control(p) != nullptr; })) return false;
            if (!tap(p)) return false;
        }
        return true;
    }
    bool openReward() { return tapThrough({"Claim", "Popup/TapToOpen"}); }

    static int awardNumber() { return Prefs::store().getInt(ShortTimedEventsManager::kAwardNumber, 0); }
    static int eventLines(const std::string& name) {
        int n = 0;
        for (const auto& l : Services::transcript().lines()) n += l.find("\"" + name + "\"") != std::string::npos ? 1 : 0;
        return n;
    }
    int liveWidgets() const { return static_cast<int>(engine.findObjectsOfType<ShortTimedEvent>(true).size()); }

    Engine engine;
    ScriptedInput input;
    ShortTimedEventConfig config;
    ShortTimedEventsManager* manager = nullptr;
};

} // namespace tressel
