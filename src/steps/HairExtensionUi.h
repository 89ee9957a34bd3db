#pragma once

#include "platform/Component.h"

#include <array>
#include <string>
#include <vector>

namespace tressel {

class Button;
class GameObject;
class HairExtensionStep;
class PhaseController;
struct Template;

// The extension offers: on a normal level two shown and two mystery extensions, each for a
// rewarded advertisement, and a skip; on a VIP level a free choice of all eight.
class HairExtensionUi : public Component {
public:
    static constexpr const char* kShownLocation = "hairStyleShown";
    static constexpr const char* kMysteryLocation = "hairStyleMystery";

    HairExtensionStep* _hairExtensionStep = nullptr;
    // A VIP choice button with children "id" (Text) and "img" (Image).
    const Template* pf = nullptr;
    // The VIP row; its parent carries the horizontal ScrollRect.
    GameObject* extensionContent = nullptr;
    GameObject* panel_normal = nullptr;
    GameObject* panel_vip = nullptr;
    GameObject* btn_skip = nullptr;
    PhaseController* mPlayPhasesControl = nullptr;
    // Entries 0 and 1 are shown offers, 2 and 3 mystery ones; each with children "id" and "img".
    std::array<Button*, 4> btn_options{};
    // The extension numbers on offer.
    std::vector<int> list_styles;

    void OpenOption(const std::string& txt_id) { Open(txt_id, kShownLocation); }
    void OpenSurprise(const std::string& txt_id) { Open(txt_id, kMysteryLocation); }
    void SeletVipStyle(const std::string& txt_id);
    void SkipExtension();

protected:
    void onEnable() override;

private:
    void Open(const std::string& txt_id, const char* location);
    void BuildVipRow();
    // mission: the running level the offers are made on.
    void BuildOffers(int mission);
    std::uint64_t mShowing = 0;
};

} // namespace tressel
