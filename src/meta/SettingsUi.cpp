/*
 * Each toggle writes the inverted value to the progress record and leaves the marks alone; the
 * record's change events redraw them. The legal pages are opened by the consent service, and
 * leaving goes through an interstitial before the back event is raised.
 */
#include "meta/SettingsUi.h"

#include "platform/GameObject.h"
#include "platform/Services.h"
#include "progression/Progress.h"

namespace tressel {

void SettingsUi::awake() {
    // The listeners below react only to later changes, so the marks need this first pass to match
    // the stored values.
    RefreshMarks();
    Progress& p = Progress::Instance();
    listen(p.OnHapticsChanged, [this] { setShown(img_hapticsActive, Progress::Instance().HapticsStatus()); });
    listen(p.OnSoundChanged, [this] { setShown(img_soundActive, Progress::Instance().SoundStatus()); });
    listen(p.OnSFXChanged, [this] { setShown(img_sfxActive, Progress::Instance().SFXStatus()); });
}

void SettingsUi::RefreshMarks() {
    const Progress& p = Progress::Instance();
    setShown(img_hapticsActive, p.HapticsStatus());
    setShown(img_soundActive, p.SoundStatus());
    setShown(img_sfxActive, p.SFXStatus());
}

void SettingsUi::onEnable() {
    // Asked again at each enabling; exactly one of the two privacy buttons is shown.
    const bool settings = Services::consent().ShouldShowPrivacySettings();
    setShown(privacySettings, settings);
    setShown(privacyPolicy, !settings);
}

void SettingsUi::HapticsToggle() {
    Progress& p = Progress::Instance();
    p.SetHapticsStatus(!p.HapticsStatus());
}
void SettingsUi::SoundToggle() {
    Progress& p = Progress::Instance();
    p.SetSoundStatus(!p.SoundStatus());
}
void SettingsUi::SFXToggle() {
    Progress& p = Progress::Instance();
    p.SetSFXStatus(!p.SFXStatus());
}

void SettingsUi::ShowPrivacySettings() { Services::consent().ShowPrivacySettings(); }
void SettingsUi::ShowPrivacyPolicy() { Services::consent().ShowPrivacyPolicy(); }
void SettingsUi::ShowTermsOfUse() { Services::consent().ShowTermsOfUse(); }

void SettingsUi::_OnBackClicked() {
    // The callback may run after this screen is destroyed, so it holds a Ref, which then yields
    // null, and not a bare this.
    Services::ads().ShowInterstitial("backButton", [self = Ref<SettingsUi>(this)] {
        if (SettingsUi* ui = self.get()) ui->OnBackClicked.raise();
    });
}

} // namespace tressel
