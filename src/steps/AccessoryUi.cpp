/*
 * Rebuilds the row of choice buttons, one per Accessory value, whenever the panel is enabled, and
 * passes presses on to the step. A button's text holds its index in decimal and the press handler
 * hands that text to PickAccessory, so the label is data as well as display.
 */
#include "steps/AccessoryUi.h"

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "progression/CatalogueEnums.h"
#include "steps/AccessoryStep.h"

#include <string>

namespace tressel {

void AccessoryUi::onEnable() {
    setShown(accessory_selectionPanel, true);
    if (!accessoryContent) return;
    Engine& engine = gameObject()->engine();
    // The last showing's buttons go first, or the row would hold each accessory twice.
    for (GameObject* c : accessoryContent->children())
        if (!c->destroyed()) engine.destroy(c);
    if (!pf) return;
    for (int v = 0; v < EnumCount<Accessory>; ++v) {
        GameObject* copy = engine.instantiate(*pf, accessoryContent);
        if (!copy) continue;
        auto* id = copy->find("id") ? copy->find("id")->getComponent<Text>() : nullptr;
        auto* img = copy->find("img") ? copy->find("img")->getComponent<Image>() : nullptr;
        if (id) id->text = std::to_string(v);
        // The sprite path is built from the enumerator's name, so the resource names must match
        // the enum.
        if (img) img->sprite = Resources::load<Sprite>("Prefab/Accessory/Normal/" + std::string(EnumName(static_cast<Accessory>(v))));
        // The shift adds to the template's own x: with a width of 100, button 3 sits 300 to the
        // right of button 0.
        if (auto* b = copy->getComponent<Button>()) {
            // The row lays its buttons out left to right, as a layout group would.
            b->rect.x += static_cast<float>(v) * b->rect.width;
            b->listen(b->onClick, [step = Ref<AccessoryStep>(accessoryStep), id = Ref<Text>(id),
                                   panel = Ref<GameObject>(accessory_selectionPanel)] {
                if (step && id) step->PickAccessory(id->text);
                // The choice is made: the row goes, so a second pick cannot put a second
                // accessory in the air.
                if (panel) panel->setActive(false);
            });
        }
        copy->setActive(true);
    }
    // Back to the left end, so an earlier scroll does not carry over.
    if (GameObject* parent = accessoryContent->parent())
        if (auto* scroll = parent->getComponent<ScrollRect>()) scroll->horizontalNormalizedPosition = 0;
}

void AccessoryUi::NextButtonClick() {
    if (accessoryStep) accessoryStep->StepCompleted();
}

} // namespace tressel
