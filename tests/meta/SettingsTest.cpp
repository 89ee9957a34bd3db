/*
 * Checks the settings screen through taps on its named buttons: the three switches, the legal
 * pages and the two ways back to the hub. A small fixture finds each widget by object name and
 * runs a few frames after a tap, so the outcome can be read straight away. Results are read from
 * the shared progress, the saved text, the audio sources and the log of service calls.
 */
#include "MetaScreensFixture.h"
#include "meta/SettingsUi.h"
#include "platform/Audio.h"
#include "platform/Resources.h"
#include "services/AudioController.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

using testing::MetaScreens;

// Looks every widget up again by name on each call and keeps no pointers. A name must exist below
// the screen, because the lookup result is used without a check.
struct Settings : MetaScreens {
    SettingsUi* ui() { return find<SettingsUi>(); }
    Button* button(const char* name) { return ui()->gameObject()->find(name)->getComponent<Button>(); }
    std::string label(const char* name) {
        return ui()->gameObject()->find(name)->getComponentInChildren<TextEngineText>(true)->text;
    }
    void tap(const char* name) {
        Ui::queueTap(runner.input(), *button(name));
        // The tap is only queued, so frames must pass before its effect can be checked.
        runner.run(3);
    }
};

TEST(SettingsScreen, EachSwitchIsStoredMarkedAndLabelledForWhatItReallySwitches) {
    // The getter and the mark are pointers to members, so one loop can read a different setting
    // and image for each button.
    struct Case {
        const char* button;
        const char* label;
        bool (Progress::*stored)() const;
        GameObject* SettingsUi::*mark;
        const char* field;
    };
    for (const Case& c : {
             Case{"btn_haptics", "Vibration", &Progress::HapticsStatus, &SettingsUi::img_hapticsActive, "isHapticsOn"},
             // The sound setting gates the effects and the effects setting the music.
             Case{"btn_sound", "Sound effects", &Progress::SoundStatus, &SettingsUi::img_soundActive, "isSoundOn"},
             Case{"btn_sfx", "Music", &Progress::SFXStatus, &SettingsUi::img_sfxActive, "isSFXOn"},
         }) {
        SCOPED_TRACE(c.button);
        // A new scene for each case, in which the setting is expected to start switched on.
        Settings f;
        f.enter(GameState::Settings);
        const Progress& p = Progress::Instance();
        EXPECT_EQ(f.label(c.button), c.label);
        EXPECT_TRUE((p.*c.stored)());
        EXPECT_TRUE((f.ui()->*c.mark)->activeSelf());
        f.tap(c.button);
        EXPECT_FALSE((p.*c.stored)());
        EXPECT_FALSE((f.ui()->*c.mark)->activeSelf());
        // The saved text is checked right after the tap, so the change has to be written while the
        // screen is still open.
        EXPECT_NE(f.runner.store().getString("progress").find(std::string("\"") + c.field + "\":false"), std::string::npos);
        f.tap(c.button);
        EXPECT_TRUE((p.*c.stored)());
        EXPECT_TRUE((f.ui()->*c.mark)->activeSelf());
        EXPECT_NE(f.runner.store().getString("progress").find(std::string("\"") + c.field + "\":true"), std::string::npos);
    }
}

TEST(SettingsScreen, TheSoundSwitchSilencesEffectsAndTheEffectsSwitchTheMusic) {
    Settings f;
    f.enter(GameState::Settings);
    auto* audio = AudioController::instance;
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->backgrndAudioSource->isPlaying());
    f.tap("btn_sfx");
    EXPECT_FALSE(audio->backgrndAudioSource->isPlaying()) << "labelled Music";
    f.tap("btn_sound");
    // Asks for an effect after the sound switch is off. The request is made as usual and its
    // source must simply not start.
    audio->PlayAudio2(Resources::load<AudioClip>("Audio/SalonUpgrade"));
    EXPECT_FALSE(audio->audioSource2->isPlaying()) << "labelled Sound effects";
}

TEST(SettingsScreen, OneLegalButtonAsTheKitAsksAndEachOpensItsPage) {
    for (bool kitWantsSettings : {false, true}) {
        SCOPED_TRACE(kitWantsSettings);
        Settings f;
        // Set before the screen is entered, because that is when it picks which of the two legal
        // buttons to show.
        Services::recorder().shouldShowPrivacySettings = kitWantsSettings;
        f.enter(GameState::Settings);
        EXPECT_EQ(f.ui()->privacySettings->activeSelf(), kitWantsSettings);
        EXPECT_EQ(f.ui()->privacyPolicy->activeSelf(), !kitWantsSettings);
        f.tap(kitWantsSettings ? "btn_privacySettings" : "btn_privacyPolicy");
        f.tap("btn_termsOfUse");
        EXPECT_EQ(Services::transcript().count(kitWantsSettings ? "ShowPrivacySettings" : "ShowPrivacyPolicy"), 1u);
        // The page behind the hidden button must never have been opened.
        EXPECT_EQ(Services::transcript().count(kitWantsSettings ? "ShowPrivacyPolicy" : "ShowPrivacySettings"), 0u);
        EXPECT_EQ(Services::transcript().count("ShowTermsOfUse"), 1u);
    }
}

TEST(SettingsScreen, BackThroughAnInterstitialOrTheBackKey) {
    Settings f;
    f.enter(GameState::Settings);
    f.tap("btn_back");
    EXPECT_EQ(f.flow()->CurrentStateId(), GameState::Hub);
    EXPECT_FALSE(MetaScreens::shown(f.ui()));
    // Checked before the screen is opened again, so this interstitial can only come from the back
    // button and not from the Escape key below.
    EXPECT_TRUE(Services::transcript().contains(R"("call":"ShowInterstitial","location":"backButton")"));
    f.enter(GameState::Settings);
    f.runner.input().tapKey(Key::Escape);
    f.runner.run(3);
    EXPECT_EQ(f.flow()->CurrentStateId(), GameState::Hub);
}

} // namespace
} // namespace tressel
