/*
 * Builds the extension choices each time the component is enabled and turns a press into a
 * placement on _hairExtensionStep. Enabling hides both panels, then fills either the free VIP row
 * or the four advertised offers. An offer press goes through Open, which starts the placement only
 * from the advertisement's callback, while a VIP press starts it directly. mShowing numbers the
 * showings, so that a late callback can tell whether the offers it was pressed on are still the
 * current ones.
 */
#include "steps/HairExtensionUi.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/CatalogueEnums.h"
#include "progression/Progress.h"
#include "shared/PhaseController.h"
#include "shared/RewardAdsChecker.h"
#include "steps/AccessoryStep.h"
#include "steps/AdPlacementEvent.h"
#include "steps/HairExtensionStep.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace tressel {

namespace {

Text* idText(GameObject* button) {
    GameObject* o = button ? button->find("id") : nullptr;
    return o ? o->getComponent<Text>() : nullptr;
}

Image* iconImage(GameObject* button) {
    GameObject* o = button ? button->find("img") : nullptr;
    return o ? o->getComponent<Image>() : nullptr;
}

const Sprite* icon(int extension) {
    return Resources::load<Sprite>("Prefab/HairExtensions/" + std::string(EnumName(static_cast<HairExtension>(extension))));
}

} // namespace

void HairExtensionUi::onEnable() {
    // A callback that captured the previous number no longer matches from here on, even if the
    // object is active again.
    ++mShowing;
    setShown(panel_normal, false);
    setShown(panel_vip, false);
    // Without an advertisement to offer the phase is over, but the offers are still laid out so
    // that their impressions are reported.
    // Read first: ending the last phase of a visit moves on to the next level (or out of the
    // VIP level) at once, and these offers belong to this one.
    const bool vip = Progress::Instance().IS_VIP_LEVEL();
    const int mission = AdPlacementMissionId();
    if (!RewardAdsChecker::_isRewardReady && mPlayPhasesControl) mPlayPhasesControl->_OnPhaseFinished();
    if (vip)
        BuildVipRow();
    else
        BuildOffers(mission);
}

void HairExtensionUi::BuildVipRow() {
    setShown(panel_vip, true);
    if (!extensionContent) return;
    Engine& engine = gameObject()->engine();
    // Buttons from an earlier showing go first; otherwise each VIP showing would add another full
    // row on top of the old one.
    for (GameObject* c : extensionContent->children())
        if (!c->destroyed()) engine.destroy(c);
    if (pf) {
        for (int v = 0; v < EnumCount<HairExtension>; ++v) {
            GameObject* copy = engine.instantiate(*pf, extensionContent);
            if (!copy) continue;
            // The text may be absent; the button is still made, but its listener then finds no id
            // and does nothing.
            Text* id = idText(copy);
            if (id) id->text = std::to_string(v);
            if (Image* img = iconImage(copy)) img->sprite = icon(v);
            // Each copy starts at the template's own position, so the shift is counted from there:
            // with a width of 200, choice 3 lands 600 further right.
            if (auto* b = copy->getComponent<Button>()) {
                // The row lays its buttons out left to right, as a layout group would.
                b->rect.x += static_cast<float>(v) * b->rect.width;
                // The listener holds references that it tests when pressed, so a press after
                // either object is gone has no effect. The choice is read from the button's text
                // at that moment.
                b->listen(b->onClick, [ui = Ref<HairExtensionUi>(this), id = Ref<Text>(id)] {
                    if (ui && id) ui->SeletVipStyle(id->text);
                });
            }
            copy->setActive(true);
        }
    }
    if (GameObject* parent = extensionContent->parent())
        if (auto* scroll = parent->getComponent<ScrollRect>()) scroll->horizontalNormalizedPosition = 0;
}

// Draws one distinct number for each slot, redrawing on a repeat: after 5 and 2, another 5 is
// thrown away. The redraw can only end while there are at least as many extensions as slots. A
// slot without a button still takes a number and reports its impression, so the indexes of
// list_styles and btn_options stay matched.
void HairExtensionUi::BuildOffers(int mission) {
    list_styles.clear();
    setShown(panel_normal, true);
    const int count = EnumCount<HairExtension>;
    for (std::size_t i = 0; i < btn_options.size(); ++i) {
        int number = Random::range(0, count);
        while (std::find(list_styles.begin(), list_styles.end(), number) != list_styles.end()) number = Random::range(0, count);
        list_styles.push_back(number);
        Button* b = btn_options[i];
        GameObject* o = b ? b->gameObject() : nullptr;
        if (Text* id = idText(o)) id->text = std::to_string(number);
        const bool shownOffer = i < 2;
        // A mystery offer keeps the picture it has, but its id text is written above like the
        // others, since the press needs the number.
        if (shownOffer)
            if (Image* img = iconImage(o)) img->sprite = icon(number);
        const char* location = shownOffer ? kShownLocation : kMysteryLocation;
        const bool ready = RewardAdsChecker::_isRewardReady;
        // With no advertisement ready the offer stays visible but cannot be pressed, and its
        // impression is logged with 0 instead of 1.
        if (b) b->interactable = ready;
        LogAdPlacementEvent("rvImpression", ready ? 1 : 0, location, mission);
    }
}

// Shared by shown and mystery offers, which differ only in the location reported. The click is
// logged before the number is parsed, so a press with an unusable id counts as a click but brings
// up no advertisement.
void HairExtensionUi::Open(const std::string& txt_id, const char* location) {
    if (!_hairExtensionStep || _hairExtensionStep->Busy()) return;
    LogAdPlacementEvent("rvClicked", 1, location);
    std::int16_t number = 0;
    const char* end = txt_id.data() + txt_id.size();
    auto [ptr, ec] = std::from_chars(txt_id.data(), end, number);
    // The whole text has to be one number that fits 16 bits: an empty text, "12a" and "40000" all
    // stop here.
    if (ec != std::errc{} || ptr != end) return;
    // The answer comes through a callback, so it carries its own copy of the location and a
    // reference that can be found empty, not a bare pointer.
    Services::ads().ShowRewarded(location, [self = Ref<HairExtensionUi>(this), showing = mShowing, number,
                                            location = std::string(location)](bool earned) {
        HairExtensionUi* ui = self.get();
        // Closed without the reward: the offers stay. An answer for a showing that is over (the
        // phase was left meanwhile) changes nothing.
        if (!ui || !earned || ui->mShowing != showing || !ui->gameObject()->activeInHierarchy()) return;
        LogAdPlacementEvent("rvWatched", -1, location);
        // The panel is hidden only when the step accepts the placement; after a refusal the offers
        // remain on screen.
        if (ui->_hairExtensionStep && ui->_hairExtensionStep->StartPlacement(number)) setShown(ui->panel_normal, false);
    });
}

// No advertisement is involved here. A negative index stands for text that names no choice, and
// the row stays open unless the step accepts.
void HairExtensionUi::SeletVipStyle(const std::string& txt_id) {
    const int index = ParseChoiceIndex(txt_id, EnumCount<HairExtension>);
    if (index < 0 || !_hairExtensionStep) return;
    if (_hairExtensionStep->StartPlacement(index)) setShown(panel_vip, false);
}

// With a step present, ending the phase is left to its Skip; without one the phase is ended here,
// so the button still leads onward.
void HairExtensionUi::SkipExtension() {
    if (_hairExtensionStep)
        _hairExtensionStep->Skip();
    else if (mPlayPhasesControl)
        mPlayPhasesControl->_OnPhaseFinished();
}

} // namespace tressel
