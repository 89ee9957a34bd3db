#include "PopupsContent.h"

#include "localization/LocalizationKeys.h"
#include "localization/LocalizedLabelTextRegular.h"
#include "meta/BackgroundController.h"
#include "meta/ItemsPopupUi.h"
#include "meta/PopupManagerConfig.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "shared/ConfirmationUi.h"
#include "shared/Popup.h"
#include "shared/PopupManager.h"
#include "shared/RewardAdsChecker.h"

#include <string>

namespace tressel {

namespace {

// Over every screen, so nothing beneath catches a tap while a popup is up.
constexpr int kPopupOrder = 100;
constexpr float kScreenW = 1080, kScreenH = 1920;

template <class T>
T* element(Engine& engine, const std::string& name, GameObject* parent, Rect rect) {
    GameObject* o = engine.createObject(name, parent);
    T* e = o->addComponent<T>();
    e->rect = rect;
    e->sortingOrder = kPopupOrder;
    return e;
}

Text* label(Engine& engine, GameObject* parent, Rect rect, std::string text, int size) {
    Text* t = element<Text>(engine, "label", parent, rect);
    t->text = std::move(text);
    t->fontSize = size;
    // Shrunk to fit its box: lists and translations run longer than the English.
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = size;
    t->resizeTextMinSize = 10;
    return t;
}

// The label follows the language, its English text being the key.
void localize(Text* text) {
    if (!text) return;
    auto* l = text->gameObject()->addComponent<LocalizedLabelTextRegular>();
    l->labelKey = text->text;
}

Button* button(Engine& engine, const std::string& name, GameObject* parent, Rect rect, std::string caption) {
    Button* b = element<Button>(engine, name, parent, rect);
    label(engine, b->gameObject(), rect, std::move(caption), 48);
    return b;
}

} // namespace

void buildPopups(Engine& engine, GameObject* parent) {
    Engine::BuildScope scope(engine);

    GameObject* root = engine.createObject("Popups", parent);
    auto* manager = root->addComponent<PopupManager>();
    auto* config = root->addComponent<PopupManagerConfig>();

    // The backdrop darkens the screens and swallows taps beneath the popups.
    Image* holder = element<Image>(engine, "PopupHolder", root, {0, 0, kScreenW, kScreenH});
    holder->color = Color{0, 0, 0, 0.6f};
    manager->mHolder = holder->gameObject();

    // The items list; its text is filled by the items popup itself.
    Image* items = element<Image>(engine, "ItemsPopup", holder->gameObject(), {90, 460, 900, 1000});
    auto* itemsPopup = items->gameObject()->addComponent<ItemsPopupUi>();
    itemsPopup->mText = label(engine, items->gameObject(), {140, 510, 800, 900}, "", 40);
    itemsPopup->mText->gameObject()->setName("mText");
    config->mItemsPopup = itemsPopup;

    Image* panel = element<Image>(engine, "ConfirmationPopup", holder->gameObject(), {140, 660, 800, 600});
    auto* confirmation = panel->gameObject()->addComponent<ConfirmationUi>();
    localize(label(engine, panel->gameObject(), {190, 960, 700, 200}, std::string(LocalizationKeys::LabelQuitQuestion), 56));
    confirmation->yesButton = button(engine, "btn_yes", panel->gameObject(), {190, 720, 300, 140}, std::string(LocalizationKeys::LabelYes));
    confirmation->noButton = button(engine, "btn_no", panel->gameObject(), {590, 720, 300, 140}, std::string(LocalizationKeys::LabelNo));
    localize(confirmation->yesButton->gameObject()->getComponentInChildren<Text>());
    localize(confirmation->noButton->gameObject()->getComponentInChildren<Text>());
    config->mConfirmationPopup = confirmation;

    engine.createObject("RewardAdsChecker", parent)->addComponent<RewardAdsChecker>();

    // Kept across scene loads with its whole tree, so it must not hang under the scene's canvas.
    GameObject* background = engine.createObject("BackgroundController");
    Image* strip = element<Image>(engine, "backgroundImage", background, {0, 0, kScreenW, 0});
    strip->raycastTarget = false;
    strip->sortingOrder = 0;
    background->addComponent<BackgroundController>()->backgroundImage = strip->gameObject();
}

} // namespace tressel
