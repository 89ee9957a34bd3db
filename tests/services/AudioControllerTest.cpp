/*
 * Checks how one controller routes sound through three effect sources and a music source, and how
 * two stored settings switch them. Each test wires a controller with short generated clips,
 * changes settings through the shared progress record, and reads the sources or the audio journal.
 * Only one controller may live at a time: it stays across scene loads, and a later one gives way
 * to it. Settings therefore have to be in place before the controller is built whenever its
 * start-up behaviour is under test.
 */
#include "ServicesFixture.h"

#include "services/AudioController.h"
#include "services/PlayAudio.h"

#include <string>
#include <vector>

namespace tressel {
namespace {

class AudioControllerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The lengths matter to the timing tests: the tool sound lasts one second, and the music
        // is long enough not to end within a test.
        tool = &Audio::addClip("Test/Tool", "tool", 1.0f);
        chime = &Audio::addClip("Test/Chime", "chime", 0.5f);
        music = &Audio::addClip("Test/Music", "music", 30.0f);
    }
    void TearDown() override {
        // The clips were added by this class, so it removes them itself, before the base fixture
        // is taken down.
        for (const char* p : {"Test/Tool", "Test/Chime", "Test/Music"}) Resources::remove(p);
        ServicesFixture::TearDown();
    }

    // A controller with its four sources, wired before set-up runs, as the scene holds it.
    AudioController* build(const std::string& name = "Audio") {
        // Set-up is held back until this scope closes on return. Without it the controller would
        // start before its sources and music clip are assigned.
        Engine::BuildScope scope(engine);
        GameObject* root = engine.createObject(name);
        auto* a = root->addComponent<AudioController>();
        auto source = [&](const char* n) { return engine.createObject(name + "." + n, root)->addComponent<AudioSource>(); };
        a->audioSource1 = source("1");
        a->audioSource2 = source("2");
        a->audioSource3 = source("3");
        a->backgrndAudioSource = source("music");
        a->backgrndAudioSource->clip = music;
        a->backgrndAudioSource->loop = true;
        return a;
    }

    static std::vector<AudioSource*> effects(AudioController* a) {
        return {a->audioSource1, a->audioSource2, a->audioSource3};
    }

    const AudioClip* tool = nullptr;
    const AudioClip* chime = nullptr;
    const AudioClip* music = nullptr;
};

// The effects follow SoundStatus and the music follows SFXStatus, crossed as the names are.
TEST_F(AudioControllerTest, EffectsFollowSoundStatusAndMusicFollowsSFXStatus) {
    struct Case {
        bool sound, sfx;
    };
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message() << "SoundStatus " << c.sound << ", SFXStatus " << c.sfx);
        Progress::Instance().SetSoundStatus(c.sound);
        Progress::Instance().SetSFXStatus(c.sfx);
        // Built after both settings are stored, because the music decides at start whether to
        // play.
        AudioController* a = build();
        EXPECT_EQ(a->backgrndAudioSource->isPlaying(), c.sfx) << "music at start";

        a->PlayAudio(tool);
        a->PlayAudio2(chime);
        a->PlayAudio3(chime);
        for (AudioSource* s : effects(a)) EXPECT_EQ(s->isPlaying(), c.sound) << s->gameObject()->name();

        a->PauseBackgrndAudio();
        // Music that never started cannot be paused, so the paused state follows the setting as
        // well.
        EXPECT_EQ(a->backgrndAudioSource->isPaused(), c.sfx);
        a->ResumeBackgrndAudio();
        EXPECT_EQ(a->backgrndAudioSource->isPlaying(), c.sfx);

        // The controller has to go before the next round, or the next one built would count as a
        // duplicate and remove itself. Destroying it also clears the shared instance.
        engine.destroy(a->gameObject());
        EXPECT_EQ(AudioController::instance, nullptr);
    }
}

TEST_F(AudioControllerTest, SoundOffLetsAStartedClipPlayToItsEnd) {
    AudioController* a = build();
    a->PlayAudio(tool);
    // Switched off only after the clip has started, so the calls below meet a sound that is still
    // running.
    Progress::Instance().SetSoundStatus(false);

    // With the setting off, stopping, pausing and playing are all ignored: the tool sound keeps
    // running and the chime does not replace it.
    a->StopAudio();
    a->PauseAudio();
    a->PauseeeAudio();
    a->PlayAudio(chime);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(a->audioSource1->playingClip(), tool);

    // Sixty steps make one second. The one-second clip still plays after 59 and has ended after
    // 61.
    steps(59);
    EXPECT_TRUE(a->IsPlaying());
    steps(2);
    EXPECT_FALSE(a->IsPlaying()) << "one second of game time later the tool sound has ended";
}

TEST_F(AudioControllerTest, PlayingReplacesAndStoppingSilencesTheFirstSource) {
    AudioController* a = build();
    a->PlayAudio(tool);
    a->PlayAudio(chime);
    EXPECT_EQ(a->audioSource1->playingClip(), chime);
    a->PauseeeAudio();
    EXPECT_FALSE(a->IsPlaying());
    // The second source is playing now, yet the answer stays false.
    a->PlayAudio2(tool);
    EXPECT_FALSE(a->IsPlaying()) << "IsPlaying asks the first source only";
}

TEST_F(AudioControllerTest, SwitchingTheMusicSettingActsAtOnce) {
    AudioController* a = build();
    ASSERT_TRUE(a->backgrndAudioSource->isPlaying());
    // No steps are run between the change and the check, so the controller has to react to the
    // change itself rather than on a later frame.
    Progress::Instance().SetSFXStatus(false);
    EXPECT_FALSE(a->backgrndAudioSource->isPlaying());
    Progress::Instance().SetSFXStatus(true);
    EXPECT_TRUE(a->backgrndAudioSource->isPlaying());

    Progress::Instance().SetSoundStatus(false);
    EXPECT_TRUE(a->backgrndAudioSource->isPlaying()) << "the effects setting leaves the music alone";
}

TEST_F(AudioControllerTest, TimedEventPopupSilencesEffectsButNotMusic) {
    AudioController* a = build();
    a->PlayAudio(tool);
    a->PlayAudio2(chime);
    a->PlayAudio3(chime);
    Progress::Instance().SetSoundStatus(false); // the popup stops them even so

    // All three sources are busy at this point, so none of the checks below passes merely because
    // a source was idle.
    ShortTimedEvent::STEPopupShown.raise();
    for (AudioSource* s : effects(a)) EXPECT_FALSE(s->isPlaying()) << s->gameObject()->name();
    EXPECT_TRUE(a->backgrndAudioSource->isPlaying());

    engine.destroy(a->gameObject());
    // The popup event outlives the controller, so a handler left behind would be called for a
    // destroyed object.
    EXPECT_FALSE(ShortTimedEvent::STEPopupShown.hasHandlers()) << "teardown drops the handler";
}

TEST_F(AudioControllerTest, ASecondControllerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    AudioController* first = build("First");
    AudioController* second = build("Second");
    EXPECT_EQ(AudioController::instance, first);
    // Only the component goes; its object and sources stay, which is why the second music source
    // can still be examined below.
    EXPECT_EQ(second->gameObject()->getComponent<AudioController>(), nullptr);
    EXPECT_FALSE(second->backgrndAudioSource->isPlaying()) << "only one music track";
    // One journal entry means the music was started once and was not restarted when the duplicate
    // appeared.
    EXPECT_EQ(Audio::journalOf("First.music").size(), 1u);

    // The duplicate hears neither setting nor popup.
    Progress::Instance().SetSFXStatus(true);
    EXPECT_TRUE(Audio::journalOf("Second.music").empty());
    // The one handler left is the first controller's.
    EXPECT_EQ(ShortTimedEvent::STEPopupShown.handlerCount(), 1u);

    engine.registerScene("Next", [](Engine& e) { e.createObject("Other"); });
    // Loading a scene normally clears the objects of the old one; the controller and its playing
    // music have to come through it.
    ASSERT_TRUE(engine.loadSceneNow("Next"));
    EXPECT_EQ(AudioController::instance, first);
    EXPECT_TRUE(first->backgrndAudioSource->isPlaying());
}

TEST_F(AudioControllerTest, PlayAudioPlaysOnTheThirdSourceEachTimeItIsShown) {
    AudioController* a = build();
    a->PlayAudio(tool);
    GameObject* popup = engine.createObject("Popup");
    // Hidden before the component is added, so nothing is played before the clip has been
    // assigned.
    popup->setActive(false);
    popup->addComponent<PlayAudio>()->audioClip = chime;
    EXPECT_TRUE(Audio::journalOf("Audio.3").empty()) << "hidden: nothing yet";

    // Two rounds show that the sound is tied to each showing and not to the first one only: the
    // journal grows by one entry a round.
    for (int shown = 1; shown <= 2; ++shown) {
        popup->setActive(true);
        EXPECT_FALSE(a->IsPlaying()) << "the first source is stopped";
        EXPECT_EQ(a->audioSource3->playingClip(), chime);
        EXPECT_EQ(Audio::journalOf("Audio.3").size(), static_cast<std::size_t>(shown));
        popup->setActive(false);
    }
}

} // namespace
} // namespace tressel
