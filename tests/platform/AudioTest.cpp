/*
 * Checks when a sound source counts as playing and what it writes to the audio journal. A fixture
 * gives each test its own engine, a half-second clip and one source, and the tests let time pass
 * by stepping the engine. The journal is reached through static calls, so it is emptied before and
 * after each test, which lets the tests count entries from index 0.
 */
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

struct AudioTest : ::testing::Test {
    Engine engine;
    AudioClip clip = [] {
        AudioClip c;
        c.name = "beep";
        c.lengthSeconds = 0.5f;
        return c;
    }();
    // Members initialise in declaration order, so the engine must stay above this line, which
    // already creates an object in it.
    AudioSource* source = engine.createObject("speaker")->addComponent<AudioSource>();

    void SetUp() override {
        Audio::clearJournal();
        source->clip = &clip;
    }
    void TearDown() override { Audio::clearJournal(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
};

TEST_F(AudioTest, OneShotEndsAfterItsLengthOfPlayedGameTime) {
    source->play();
    steps(15); // 0.25 s
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    steps(60); // paused time does not count
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->playbackTime(), 0.25f, 1e-4f);
    // 15 + 14 played frames make 29/60 s, about 0.483, still short of 0.5; two more reach 0.517.
    // The exact end at 30 frames is stepped over, so rounding cannot decide the result.
    steps(14);
    EXPECT_TRUE(source->isPlaying());
    steps(2);
    EXPECT_FALSE(source->isPlaying());

    using A = AudioEvent::Action;
    ASSERT_EQ(Audio::journal().size(), 3u);
    EXPECT_EQ(Audio::journal()[0].action, A::Play);
    EXPECT_EQ(Audio::journal()[1].action, A::Pause);
    EXPECT_EQ(Audio::journal()[2].action, A::Resume);
    EXPECT_EQ(Audio::journal()[2].clip, "beep");
    EXPECT_EQ(Audio::journal()[2].frame, 75);

    // Played again after its end: from the start.
    source->play();
    EXPECT_EQ(Audio::journal().back().action, A::Play);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, LoopingSourcePlaysUntilStopped) {
    source->loop = true;
    source->play();
    steps(100);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playingClip(), nullptr);
}

TEST_F(AudioTest, PlayingWithTheClipTakenAwaySilencesTheSource) {
    source->loop = true;
    source->play();
    source->clip = nullptr;
    // Without a clip, play() must also end the loop that the earlier call started, not just
    // decline to start a new one.
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playingClip(), nullptr);
}

TEST_F(AudioTest, HidingStopsAndAHiddenSourceDoesNotPlay) {
    source->loop = true;
    source->play();
    source->gameObject()->setActive(false);
    EXPECT_FALSE(source->isPlaying());

    LogCapture log;
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.contains("speaker"));

    source->gameObject()->setActive(true);
    source->clip = nullptr;
    source->play(); // no clip: nothing to play, nothing to break
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
} // namespace tressel
