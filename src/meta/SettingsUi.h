#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace tressel {

class GameObject;

// The settings: haptics, sound and music switches kept in the progress record, and the legal
// pages of the services kit (privacy settings where the kit asks for them, else the privacy
// policy; terms of use).
//
// The stored names are crossed: SoundStatus gates the sound effects and SFXStatus the music,
// so the scene labels SoundToggle "Sound effects" and SFXToggle "Music".
class SettingsUi : public Component {
public:
    Event<> OnBackClicked;

    // Scene references: the "on" marks and the two legal buttons.
    GameObject* img_hapticsActive = nullptr;
    GameObject* img_soundActive = nullptr;
    GameObject* img_sfxActive = nullptr;
    GameObject* privacyPolicy = nullptr;
    GameObject* privacySettings = nullptr;

    void HapticsToggle();
    void SoundToggle();
    void SFXToggle();
    void ShowPrivacySettings();
    void ShowPrivacyPolicy();
    void ShowTermsOfUse();
    void _OnBackClicked();

protected:
    void awake() override;
    void onEnable() override;

private:
    void RefreshMarks();
};

} // namespace tressel
