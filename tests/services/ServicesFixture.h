#pragma once

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Services.h"
#include "progression/Progress.h"
#include "services/InputManager.h"
#include "timed_event/ShortTimedEvent.h"

#include <gtest/gtest.h>

namespace tressel {

// A fresh engine fed by scripted input, with every process-wide piece the services touch back
// at its start: progress from an empty store, shared events without handlers, empty journals.
class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() { engine.setInput(&input); }

    void SetUp() override { resetShared(); }
    void TearDown() override { resetShared(); }

    static void resetShared() {
        Prefs::install(nullptr);
        Services::reset();
        Progress::ResetInstance();
        Input::reset();
        InputManager::ResetShared();
        ShortTimedEvent::ResetShared();
        Audio::clearJournal();
        Haptics::clearJournal();
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }

    Engine engine;
    ScriptedInput input;
};

} // namespace tressel
