/*
 * Rebuilds the customer's finished look on a second figure, reading the draws held by the play
 * phase controller. The clothes are put on once in awake(), while the hair, accessory, extension
 * and prop are applied in onEnable(), so they are read again at each enabling. awake() has to find
 * the controller first: without it both methods leave the figure undressed.
 */
#include "flow/TurningCharacter.h"

#include "flow/CustomerLook.h"
#include "phases/PlayPhasesControl.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "progression/Progress.h"
#include "rewards/RewardPhasesControl.h"
#include "steps/StraightHair.h"

namespace tressel {

using namespace CustomerLook;

void TurningCharacter::awake() {
    Engine& engine = gameObject()->engine();
    mRewardPhasesControl = engine.findObjectOfType<RewardPhasesControl>(true);
    mPlayPhasesControl = engine.findObjectOfType<PlayPhasesControl>(true);
    // Subscribed before the early return below, so the figure still removes itself after the
    // rewards when there is no play controller.
    if (mRewardPhasesControl)
        listen(mRewardPhasesControl->OnRewardsComplete, [this] { gameObject()->engine().destroy(gameObject()); });
    if (!mPlayPhasesControl) return;
    const PlayPhasesControl& c = *mPlayPhasesControl;
    GameObject* dress = objectAt(dresses, c.CURR_DRESS_NO);
    if (Progress::Instance().IS_VIP_LEVEL()) {
        GameObject* glasses = objectAt(sunglasses, c.SUNGLASSES_NO);
        setShown(glasses, true);
        // This figure takes the lens colour from the sunglasses drawn, not from the frame colour.
        colour(glasses, 0, pick(color_frame, c.SUNGLASSES_NO));
        colour(glasses, 1, pick(color_shade, c.SUNGLASSES_NO));
        // The object and the palette must be chosen by the same test: type 1 shows the gems with a
        // gem colour, any other value the earrings with an earring colour.
        GameObject* jewellery = c.EARING_TYPE == 1 ? gems : earings;
        setShown(jewellery, true);
        colourStones(jewellery, c.EARING_TYPE == 1 ? pick(color_gems, c.COLOR_GEMS) : pick(color_earing, c.COLOR_EARING));
        setShown(handBag, true);
        // The slots run top, bottom, middle. One index picks from all three palettes, so the parts
        // stay a matching set.
        colour(handBag, 0, pick(handbagTop, c.COLOR_HANDBAG));
        colour(handBag, 1, pick(handbagBot, c.COLOR_HANDBAG));
        colour(handBag, 2, pick(handbagMid, c.COLOR_HANDBAG));
        texture(dress, kDressTexture,
                Resources::load<Texture>("Prefab/Character/DressTextures/Vip/" + std::to_string(c.CURR_DRESS_COLOR)));
        setShown(dress, true);
        setShown(scarf, true);
        colour(scarf, 0, pick(color_scarf, c.COLOR_SCARF));
    } else {
        // An ordinary customer's texture is numbered by CURR_DRESS_TEXTURE, a VIP's by
        // CURR_DRESS_COLOR; a value of 3 here loads ".../NormalCustomer/3".
        texture(dress, kDressTexture,
                Resources::load<Texture>("Prefab/Character/DressTextures/NormalCustomer/" + std::to_string(c.CURR_DRESS_TEXTURE)));
        setShown(dress, true);
    }
}

void TurningCharacter::onEnable() {
    if (!mPlayPhasesControl) return;
    const PlayPhasesControl& c = *mPlayPhasesControl;
    if (c.SELECTED_EXTENSION < 0) {
        const bool free = freePainting();
        // The order must match the haircut's numeric values. With free painting, haircut 1 picks
        // UC_freePaint; a value outside 0 to 2 leaves currHair null.
        GameObject* cuts[3] = {free ? SC_freePaint : SC, free ? UC_freePaint : UC, free ? VC_freePaint : VC};
        const int cut = static_cast<int>(Progress::Instance().CURRENT_HAIRCUT());
        currHair = cut >= 0 && cut < 3 ? cuts[cut] : nullptr;
        for (GameObject* h : cuts) setShown(h, h == currHair);
        if (free) {
            if (const MaterialPtr m = freePaintMaterial(c)) {
                // Its own copy, so the shine stays on this figure.
                for (Renderer* r : currHair ? currHair->getComponentsInChildren<Renderer>(true) : std::vector<Renderer*>{}) {
                    // The shared material goes on first, because the copy that takes the shine has
                    // to be made from it.
                    r->setSharedMaterial(m);
                    r->material()->setFloat("_Shininess", kFreePaintShininess);
                }
            }
        } else {
            wearStraightStrands(currHair, c);
            GameObject* fore = objectAt(foreHead, c.CURR_FOREHEAD);
            setShown(fore, true);
            wear(fore, StraightStrandMaterial(c, 0));
        }
    }
    if (c.SELECTED_ACCESSORY >= 0) setShown(objectAt(accessories, c.SELECTED_ACCESSORY), true);
    if (c.SELECTED_EXTENSION >= 0) {
        GameObject* e = objectAt(extensions, c.SELECTED_EXTENSION);
        setShown(e, true);
        // Extension 0 asks for strand material 1, the others for 0.
        wear(e, StraightStrandMaterial(c, c.SELECTED_EXTENSION == 0 ? 1 : 0));
    }
    if (c.SELECTED_HAIR_PROPS >= 0) setShown(objectAt(hairProps, c.SELECTED_HAIR_PROPS), true);
}

} // namespace tressel
