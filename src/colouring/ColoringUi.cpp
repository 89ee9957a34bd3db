/*
 * Runs the colouring screen: it builds the style and colour swatches from the customer's request
 * and the player's progress, and passes taps on to the colouring step. onEnable reads the request
 * and picks a mode, and each mode goes through MyEnable, which opens the style panel, the colour
 * panel or the full VIP lists. The step answers through OnStylePicked, OnColorPicked and
 * OnNextStrand, which lead from styles to colours and slide the colour panel away and back. The
 * free-painting flag in InputManager and mPanelOut steer these paths, so both must be set before
 * the calls that read them.
 */
#include "colouring/ColoringUi.h"

#include "colouring/ColoringStep.h"
#include "localization/FormatText.h"
#include "localization/LocalizationManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Painting.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/Progress.h"
#include "services/InputManager.h"
#include "shared/RewardAdsChecker.h"

#include <charconv>
#include <string>

namespace tressel {

namespace {


void setFreePainting(int value) {
    if (InputManager::mInstance) InputManager::mInstance->isFreePainting = value;
}

// Gives null when the swatch, the named child or the component is absent, so callers need to test
// just one pointer.
template <class T>
T* named(GameObject* swatch, const char* name) {
    GameObject* o = swatch ? swatch->find(name) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

void setText(GameObject* swatch, const char* name, const std::string& text) {
    // The TextEngineText is tried only when the child has no plain Text.
    if (auto* t = named<Text>(swatch, name)) t->text = text;
    else if (auto* tt = named<TextEngineText>(swatch, name)) tt->text = text;
}

void setPicture(GameObject* swatch, const std::string& path) {
    if (auto* img = named<Image>(swatch, "img")) img->sprite = Resources::load<Sprite>(path);
}

GameObject* childAt(GameObject* o, std::size_t index) { return o ? o->child(index) : nullptr; }

// The text of the unlock-day label: its own or a descendant's.
void setDescendantText(GameObject* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->getComponentInChildren<Text>(true)) t->text = text;
    else if (auto* tt = o->getComponentInChildren<TextEngineText>(true)) tt->text = text;
}

// The swatch's button and its watch-advertisement button, each passing the swatch's id label.
// Subscribed through the buttons themselves, so the subscriptions go with the swatch.
template <class Select, class Try>
void bindSwatch(GameObject* swatch, Select select, Try tryLocked) {
    Text* id = named<Text>(swatch, "id");
    // The listeners test this reference at tap time, so a swatch without an "id" text gets buttons
    // that do nothing.
    Ref<Text> label(id);
    if (auto* b = swatch->getComponent<Button>()) b->listen(b->onClick, [select, label] {
        if (label) select(label.get());
    });
    if (GameObject* ad = childAt(swatch, 5))
        if (auto* b = ad->getComponent<Button>()) b->listen(b->onClick, [tryLocked, label] {
            if (label) tryLocked(label.get());
        });
}

void setUsable(GameObject* o, bool usable) {
    if (auto* b = o ? o->getComponent<Button>() : nullptr) b->interactable = usable;
}

} // namespace

// ---- showing ----

void ColoringUi::onEnable() {
    // Both panels start hidden because MyEnable only opens the one it needs and closes neither.
    setShown(style_selectionPanel, false);
    setShown(color_selectionPanel, false);
    // The panel keeps its animation flags while hidden: a customer whose last group slid it
    // away would leave the next one without colours.
    SetPopOut(false);
    // Must be read before the level is looked at: MyEnable chooses its panel from the request.
    request = Progress::Instance().GetNextCustomerRequest();
    if (endMessagesParent)
        for (GameObject* m : endMessagesParent->children()) setShown(m, false);
    setShown(customerRequestPanel, false);
    setShown(btn_next, false);
    const int level = Progress::Instance().CurrentLevel();
    if (level == 1 || level == 2) {
        NormalStart();
        ChooseFreePainting();
    } else if (level >= 3) {
        // From level 3 on the player picks a mode first. No swatches are built until that choice
        // calls MyEnable.
        setShown(panelColoringTypes, true);
    } else {
        NormalStart();
    }
    setShown(objFreePaint, true);
    setShown(objFreePaintRv, false);
}

void ColoringUi::NormalStart() {
    MyEnable();
    if (coloringStep) coloringStep->MyEnable();
}

void ColoringUi::SelectNormalPainting() {
    // Set before MyEnable, which reads the flag to decide whether the style panel comes first.
    setFreePainting(0);
    setShown(panelColoringTypes, false);
    MyEnable();
    setShown(btn_next, false);
    if (coloringStep) coloringStep->MyEnable();
}

void ColoringUi::SelectFreePainting() { ChooseFreePainting(); }

void ColoringUi::ChooseFreePainting() {
    Progress::Instance().SetCOLOR_STYLE_TYPE(1);
    // With the flag set before MyEnable, a requested style no longer opens the style panel;
    // outside VIP levels the player goes straight to the colours.
    setFreePainting(1);
    setShown(panelColoringTypes, false);
    MyEnable();
    setShown(btn_next, true);
    // Done is usable once there is a colour to paint with.
    setUsable(btn_next, false);
    if (coloringStep) {
        coloringStep->SpawnType1();
        coloringStep->MyEnable();
    }
}

void ColoringUi::WatchFreePaintRv() {
    SendAnalyticsEvent("rvClicked", 1, "freePaint");
    // The answer arrives later, when this screen may be gone, so the callback holds a Ref and
    // tests it. Without a reward the mode stays as it was.
    Services::ads().ShowRewarded("freePaint", [self = Ref<ColoringUi>(this)](bool rewarded) {
        if (!rewarded || !self) return;
        self->SendAnalyticsEvent("rvWatched", 2, "freePaint");
        self->ChooseFreePainting();
    });
}

void ColoringUi::MyEnable() {
    // The conditions are tested when the delay ends, not when MyEnable is called, so the request
    // must still be the current one by then.
    invoke(0.1f, [this] {
        if ((request.isStyleInRequest || request.isColorInRequest) && !Progress::Instance().IS_VIP_LEVEL())
            setShown(customerRequestPanel, true);
    });
    // Colours picked before the refresh must not stay in the list, because the picks are matched
    // to the hair groups by their order.
    if (coloringStep) coloringStep->list_color.clear();
    // VIP wins over everything else. Styles come first only in guided painting with a requested
    // style; otherwise the style choice is skipped.
    if (Progress::Instance().IS_VIP_LEVEL()) VipLevel();
    else if (request.isStyleInRequest && !InputManager::FreePainting()) OpenStylePanel();
    else OpenColorPanel();
    for (GameObject* content : {colorContent, styleContent}) {
        // The scroll view is expected two levels above the content. Position 0 puts the row back
        // at its start.
        GameObject* view = content && content->parent() ? content->parent()->parent() : nullptr;
        if (auto* scroll = view ? view->getComponent<ScrollRect>() : nullptr) scroll->horizontalNormalizedPosition = 0;
    }
}

// ---- swatches ----

void ColoringUi::DestroyChildren(GameObject* content) {
    if (!content) return;
    // Loops over a copy of the list, so that destroying children cannot disturb the iteration.
    for (GameObject* c : std::vector<GameObject*>(content->children()))
        if (!c->destroyed()) gameObject()->engine().destroy(c);
}

// The enum value is written as a number into the "id" label, and SelectStyle reads it back from
// there. Returns null when the template or the content is not set; LockSwatch accepts that.
GameObject* ColoringUi::MakeStyleSwatch(HairStyle style, int number) {
    if (!pf_style || !styleContent) return nullptr;
    GameObject* s = gameObject()->engine().instantiate(*pf_style, styleContent);
    setText(s, "id", std::to_string(static_cast<int>(style)));
    setText(s, "txt_name", std::string(EnumName(style)));
    // The enum name is part of the resource path, so renaming a style means renaming its picture
    // too.
    setPicture(s, "Prefab/Hair/_Styles/" + std::string(EnumName(style)));
    s->setActive(true);
    s->setName("pf_" + std::to_string(number));
    bindSwatch(s, [this](Text* id) { SelectStyle(id); }, [this](Text* id) { TryLockedStyle(id); });
    return s;
}

// Takes the whole object name rather than a number, because OpenColorPanel gives an extra swatch
// the same name as the regular one before it.
GameObject* ColoringUi::MakeColorSwatch(HairColor color, const std::string& name) {
    if (!pf_color || !colorContent) return nullptr;
    GameObject* s = gameObject()->engine().instantiate(*pf_color, colorContent);
    const Color hex = Progress::GetHairHexColor(color);
    setText(s, "id", std::to_string(static_cast<int>(color)));
    if (auto* tint = named<Image>(s, "color")) tint->color = hex;
    if (auto* marker = s->getComponent<ColorMarker>()) marker->color = hex;
    setPicture(s, "Prefab/Hair/_Colors/" + std::string(EnumName(color)));
    s->setActive(true);
    s->setName(name);
    bindSwatch(s, [this](Text* id) { SelectColor(id); }, [this](Text* id) { TryLockedColor(id); });
    return s;
}

// Turns off the swatch's own button, so a locked item can be chosen only through its advertisement
// button, which in turn responds only when adUsable is true.
void ColoringUi::LockSwatch(GameObject* swatch, int unlockDay, bool adUsable) {
    if (!swatch) return;
    setShown(childAt(swatch, 3), true);
    setShown(childAt(swatch, 4), true);
    setUsable(swatch, false);
    setShown(childAt(swatch, 3), false);
    setShown(childAt(swatch, 4), false);
    GameObject* label = childAt(swatch, 6);
    setShown(label, true);
    // The English text is both the lookup key and the fallback when there is no manager or no
    // translation.
    std::string format = "unlock on day{0}";
    if (LocalizationManager::Instance)
        if (auto v = LocalizationManager::Instance->GetLocalizedValue("unlock on day{0}")) format = *v;
    setDescendantText(label, FormatText(format, unlockDay));
    GameObject* ad = childAt(swatch, 5);
    setShown(ad, true);
    setUsable(ad, adUsable);
    // Sent even when no advertisement is ready; the 1 or 0 tells the two cases apart.
    SendAnalyticsEvent("rvImpression", adUsable ? 1 : 0, kLocation);
}

// Fills both lists with the whole catalogue, without locks and without putting the request first.
// Both are built now because OpenColorPanel, reached after a style is picked, adds no swatches on
// a VIP level.
void ColoringUi::VipLevel() {
    DestroyChildren(styleContent);
    DestroyChildren(colorContent);
    for (int i = 0; i < EnumCount<HairStyle>; ++i) MakeStyleSwatch(static_cast<HairStyle>(i), i + 1);
    for (int i = 0; i < EnumCount<HairColor>; ++i)
        MakeColorSwatch(static_cast<HairColor>(i), "pf_" + std::to_string(i + 1));
    if (InputManager::FreePainting()) setShown(color_selectionPanel, true);
    else setShown(style_selectionPanel, true);
}

void ColoringUi::OpenStylePanel() {
    DestroyChildren(styleContent);
    setShown(style_selectionPanel, true);
    const Progress& p = Progress::Instance();
    if (p.IS_VIP_LEVEL()) return;
    int number = 0;
    // The requested style comes first and is never locked; the loop then skips it to avoid a
    // duplicate. With styles 0, 1 and 2 and a request for 1, the order is 1, 0, 2, named pf_0 to
    // pf_2.
    if (request.isStyleInRequest) MakeStyleSwatch(request.hairStyle, number++);
    // Asked once, so all locked swatches of this list agree.
    const bool ready = Services::ads().IsRewardedReady();
    for (int i = 0; i < EnumCount<HairStyle>; ++i) {
        const auto style = static_cast<HairStyle>(i);
        if (request.isStyleInRequest && style == request.hairStyle) continue;
        GameObject* s = MakeStyleSwatch(style, number++);
        if (p.GetHairStyleStatus(style) == ItemStatus::Locked) LockSwatch(s, Progress::GetStyleUnlockAtLevel(style), ready);
    }
}

void ColoringUi::OpenColorPanel() {
    setShown(color_selectionPanel, true);
    const Progress& p = Progress::Instance();
    // Returns before the list is cleared, which keeps the swatches VipLevel made.
    if (p.IS_VIP_LEVEL()) return;
    DestroyChildren(colorContent);
    int number = 0;
    if (request.isColorInRequest) {
        MakeColorSwatch(request.hairColor, "pf_" + std::to_string(number++));
        // The paint already shows the requested colour before anything is picked.
        if (coloringStep && coloringStep->paint) coloringStep->paint->color = Progress::GetHairHexColor(request.hairColor);
    }
    const bool ready = RewardAdsChecker::_isRewardReady;
    const bool extras = p.CurrentLevel() >= 2 && !InputManager::FreePainting();
    int extraCount = 0;
    for (int i = 0; i < EnumCount<HairColor>; ++i) {
        const auto color = static_cast<HairColor>(i);
        if (request.isColorInRequest && color == request.hairColor) continue;
        const std::string name = "pf_" + std::to_string(number++);
        GameObject* s = MakeColorSwatch(color, name);
        if (p.GetHairColorStatus(color) == ItemStatus::Locked) LockSwatch(s, Progress::GetColorUnlockAtLevel(color), ready);
        // Up to seven regular swatches are each followed by an extra one, taken from the end of
        // the enum backwards. With 10 colours the extras are 9, 8, 7 and so on down to 3. The
        // index cannot fall below 0, since at most one extra is made per pass.
        if (extras && extraCount < 7) {
            ++extraCount;
            GameObject* extra = MakeColorSwatch(static_cast<HairColor>(EnumCount<HairColor> - extraCount), name);
            GameObject* ad = childAt(extra, 5);
            setShown(ad, true);
            setUsable(ad, ready);
            SendAnalyticsEvent("rvImpression", ready ? 1 : 0, kLocation);
        }
    }
}

// ---- choices ----

void ColoringUi::TryLockedStyle(Text* id) {
    SendAnalyticsEvent("rvClicked", 1, kLocation);
    // The swatch may be destroyed while the advertisement runs, so the label is tested as well. A
    // rewarded pick then takes the same path as a plain tap.
    Services::ads().ShowRewarded(kLocation, [self = Ref<ColoringUi>(this), label = Ref<Text>(id)](bool rewarded) {
        if (!rewarded || !self || !label) return;
        self->SelectStyle(label.get());
        self->SendAnalyticsEvent("rvWatched", 2, kLocation);
    });
}

void ColoringUi::TryLockedColor(Text* id) {
    // Tested before the advertisement starts, so the player does not watch one for a pick that
    // SelectColor would refuse.
    if (mPanelOut) return;
    SendAnalyticsEvent("rvClicked", 1, kLocation);
    Services::ads().ShowRewarded(kLocation, [self = Ref<ColoringUi>(this), label = Ref<Text>(id)](bool rewarded) {
        if (!rewarded || !self || !label) return;
        self->SelectColor(label.get());
        self->SendAnalyticsEvent("rvWatched", 2, kLocation);
    });
}

void ColoringUi::SelectStyle(Text* id) {
    if (!id || !coloringStep) return;
    // A label that is not a number picks nothing.
    int style = -1;
    const std::string& t = id->text;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), style);
    // Both tests are needed: "3" picks style 3, "3a" parses but stops before the end, and an empty
    // label fails to parse.
    if (ec == std::errc() && end == t.data() + t.size()) coloringStep->PickStyle(style);
}

void ColoringUi::SelectColor(Text* id) {
    // A tap that reaches a swatch while the panel slides away (or a late reward) would add a
    // second colour to the group and shift every later group's colour in the washed hair.
    if (!id || mPanelOut) return;
    // Relies on the "id" label being a direct child of the swatch.
    GameObject* swatch = id->gameObject()->parent();
    if (auto* marker = swatch ? swatch->getComponent<ColorMarker>() : nullptr) marker->setEnabled(true);
    if (InputManager::FreePainting() && swatch) {
        // The old highlight is hidden before the new one is shown, so a second tap on the same
        // swatch leaves it highlighted. The highlight is remembered by name but shown by position,
        // so "bg_notSelected" has to stay the swatch's first child.
        setShown(prevSelectedColor.get(), false);
        GameObject* bg = swatch->find("bg_notSelected");
        prevSelectedColor = Ref<GameObject>(childAt(bg, 0));
        setShown(childAt(childAt(swatch, 0), 0), true);
    }
    if (coloringStep) coloringStep->PickColor(id);
}

void ColoringUi::OnNextStrandClick() {
    if (coloringStep) coloringStep->OnNextStrand();
}
void ColoringUi::OnFreePaintDoneClick() {
    if (coloringStep) coloringStep->EndFreePainting();
}
void ColoringUi::NextButtonClick() {
    if (coloringStep) coloringStep->StepCompleted();
}

void ColoringUi::ShowEndMessage() {
    if (!endMessagesParent || endMessagesParent->childCount() == 0) return;
    // The upper bound is excluded, so the pick is a valid index; the return above covers an empty
    // list.
    const int pick = Random::range(0, static_cast<int>(endMessagesParent->childCount()));
    setShown(endMessagesParent->child(static_cast<std::size_t>(pick)), true);
}

// ---- reactions to the step ----

void ColoringUi::SetPopOut(bool out) {
    // Set even when the panel has no animator, because SelectColor and TryLockedColor depend on
    // the flag, not on the animation.
    mPanelOut = out;
    if (Animator* a = color_selectionPanel ? color_selectionPanel->getComponent<Animator>() : nullptr)
        a->SetBool("popOut", out);
}

// Calls OpenColorPanel directly; MyEnable would open the style panel again for the same request.
void ColoringUi::OnStylePicked() {
    setShown(style_selectionPanel, false);
    OpenColorPanel();
}

// In guided painting the panel leaves until OnNextStrand, which limits the group to one colour. In
// free painting it stays, so the colour can be changed, and Done becomes usable.
void ColoringUi::OnColorPicked() {
    setShown(customerRequestPanel, false);
    if (!InputManager::FreePainting()) SetPopOut(true);
    else setUsable(btn_next, true);
}

void ColoringUi::OnNextStrand() { SetPopOut(false); }

// An adReady of 0 or 1 is reported as it is; 2 means the parameter is left out. The mission number
// joins level and multiplier: level 10 with multiplier 2 gives 10 + 105 * 2 = 220.
void ColoringUi::SendAnalyticsEvent(const std::string& eventName, int adReady, const std::string& location) const {
    const Progress& p = Progress::Instance();
    AnalyticsParams params{{"lastMissionID", p.CurrentLevel() + 105 * p.LevelMultiplier()}};
    if (adReady != 2) params.emplace_back("adReady", adReady);
    params.emplace_back("location", location);
    Services::analytics().LogCustomEvent(eventName, params);
}

} // namespace tressel
