/*
 * Dresses a customer on arrival and changes the hair once the rewards are done. awake takes the
 * request, and Dress adds random draws that it stores in PlayPhasesControl, where the later hair
 * change reads them again. OnRewardsComplete puts on either the finished haircut or an extension,
 * then starts the walk out. The animation events close the circle: one tells the parent's handler
 * that the customer has arrived, the other destroys the object.
 */
#include "flow/Character.h"

#include "flow/CharacterHandler.h"
#include "flow/CustomerLook.h"
#include "phases/PlayPhasesControl.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "progression/Progress.h"
#include "rewards/RewardPhasesControl.h"
#include "steps/StraightHair.h"

namespace tressel {

using namespace CustomerLook;

void Character::awake() {
    Engine& engine = gameObject()->engine();
    mRewardPhasesControl = engine.findObjectOfType<RewardPhasesControl>(true);
    mPlayPhasesControl = engine.findObjectOfType<PlayPhasesControl>(true);
    // Has to come before Dress, which takes the hair colour and the straight or messy choice from
    // it.
    request = Progress::Instance().GetNextCustomerRequest();
    Dress();
    if (mRewardPhasesControl) listen(mRewardPhasesControl->OnRewardsComplete, [this] { OnRewardsComplete(); });
}

void Character::Dress() {
    // The draws are kept in the controller; a scene without one has no visit to dress for.
    if (!mPlayPhasesControl) return;
    PlayPhasesControl& c = *mPlayPhasesControl;
    c.CURR_DRESS_NO = Random::rangeInclusive(0, 2);
    c.CURR_FOREHEAD = Random::rangeInclusive(0, 2);
    c.CURR_DRESS_COLOR = Random::rangeInclusive(1, 2);

    const std::string base(EnumName(request.baseColor));
    const std::string folder = request.isStraightHair ? "Prefab/Hair/BaseColors/Straight/" : "Prefab/Hair/BaseColors/Messy/";
    const Texture* hairTexture = Resources::load<Texture>(folder + base);
    // The index is kept so that PutOnExtension can hide the same hair later.
    currMessyHairIndex = messyHair.empty() ? 0 : Random::range(0, static_cast<int>(messyHair.size()));
    GameObject* arriving = request.isStraightHair ? SC : objectAt(messyHair, currMessyHairIndex);
    setShown(arriving, true);
    // The straight hair is made of six child pieces that each need the texture, while a messy one
    // is textured as a single object. The second test keeps a missing SC from being entered when
    // both pointers are null.
    if (arriving == SC && SC) {
        for (int i = 0; i < 6; ++i) texture(SC->child(static_cast<std::size_t>(i)), kHairTexture, hairTexture);
    } else {
        texture(arriving, kHairTexture, hairTexture);
    }
    GameObject* fore = objectAt(forehead, c.CURR_FOREHEAD);
    setShown(fore, true);
    texture(fore, kHairTexture, hairTexture);

    GameObject* dress = objectAt(dresses, c.CURR_DRESS_NO);
    ownDressMaterial(dress);
    // An ordinary customer gets one of eight dress textures and is finished here; everything below
    // is for VIP customers.
    if (!Progress::Instance().IS_VIP_LEVEL()) {
        c.CURR_DRESS_TEXTURE = Random::rangeInclusive(1, 8);
        texture(dress, kDressTexture,
                Resources::load<Texture>("Prefab/Character/DressTextures/NormalCustomer/" + std::to_string(c.CURR_DRESS_TEXTURE)));
        setShown(dress, true);
        return;
    }

    c.SUNGLASSES_NO = Random::rangeInclusive(0, 1);
    GameObject* glasses = objectAt(sunglasses, c.SUNGLASSES_NO);
    setShown(glasses, true);
    // A single draw picks both frame and shade, so entry 0 of one list belongs with entry 0 of the
    // other. The three handbag lists are tied together in the same way.
    c.COLOR_FRAME = Random::rangeInclusive(0, 1);
    colour(glasses, 0, pick(color_frame, c.COLOR_FRAME));
    colour(glasses, 1, pick(color_shade, c.COLOR_FRAME));

    c.EARING_TYPE = Random::rangeInclusive(0, 1);
    // Type 1 shows the gems, type 0 the earrings. Only the colour number of the kind shown is
    // drawn, so the other keeps its earlier value.
    GameObject* jewellery = c.EARING_TYPE == 1 ? gems : earings;
    setShown(jewellery, true);
    const char* jewelColour = nullptr;
    if (c.EARING_TYPE == 1) {
        c.COLOR_GEMS = Random::rangeInclusive(0, 1);
        jewelColour = pick(color_gems, c.COLOR_GEMS);
    } else {
        c.COLOR_EARING = Random::rangeInclusive(0, 1);
        jewelColour = pick(color_earing, c.COLOR_EARING);
    }
    colourStones(jewellery, jewelColour);

    c.COLOR_HANDBAG = Random::rangeInclusive(0, 3);
    colour(handBag, 0, pick(handbagTop, c.COLOR_HANDBAG));
    colour(handBag, 1, pick(handbagBot, c.COLOR_HANDBAG));
    colour(handBag, 2, pick(handbagMid, c.COLOR_HANDBAG));

    texture(dress, kDressTexture,
            Resources::load<Texture>("Prefab/Character/DressTextures/Vip/" + std::to_string(c.CURR_DRESS_COLOR)));
    setShown(dress, true);

    c.COLOR_SCARF = Random::rangeInclusive(0, 2);
    colour(scarf, 0, pick(color_scarf, c.COLOR_SCARF));
}

// Free painting has its own object for each cut. Any other haircut gives null.
GameObject* Character::FinalHair() const {
    const bool free = freePainting();
    switch (Progress::Instance().CURRENT_HAIRCUT()) {
    case HairCut::SC: return free ? SC_freePaint : SC;
    case HairCut::UC: return free ? UC_freePaint : UC;
    case HairCut::VC: return free ? VC_freePaint : VC;
    default: return nullptr;
    }
}

void Character::OnRewardsComplete() {
    if (mPlayPhasesControl) {
        const PlayPhasesControl& c = *mPlayPhasesControl;
        // A negative number means that nothing was chosen. An extension takes the place of both
        // the cut and the accessory, while a hair prop is shown in either case.
        if (c.SELECTED_EXTENSION < 0) {
            const HairCut cut = Progress::Instance().CURRENT_HAIRCUT();
            // A customer with straight hair arrived wearing SC, which would otherwise show
            // together with the new cut.
            if (cut == HairCut::UC || cut == HairCut::VC) setShown(SC, false);
            PutOnFinalHair(FinalHair());
            if (c.SELECTED_ACCESSORY >= 0) setShown(objectAt(accessories, c.SELECTED_ACCESSORY), true);
        } else {
            PutOnExtension();
        }
        if (c.SELECTED_HAIR_PROPS >= 0) setShown(objectAt(hairProps, c.SELECTED_HAIR_PROPS), true);
    }
    // Runs even without a play controller, so the customer still leaves; the delay keeps the
    // finished look in view first.
    invoke(1.0f, [this] { MoveCharaterOut(); });
}

// Uses mPlayPhasesControl without a test, so it may be called only where the controller is known
// to exist, as in OnRewardsComplete.
void Character::PutOnFinalHair(GameObject* h) {
    const PlayPhasesControl& c = *mPlayPhasesControl;
    setShown(h, true);
    if (freePainting()) {
        const MaterialPtr m = freePaintMaterial(c);
        wear(h, m);
        if (m) m->setFloat("_Shininess", kFreePaintShininess);
        // The free-paint hair is a separate object, so hiding all three guided cuts leaves it
        // visible.
        for (GameObject* o : {SC, UC, VC}) setShown(o, false);
        setShown(objectAt(forehead, c.CURR_FOREHEAD), false);
    } else {
        wearStraightStrands(h, c);
        GameObject* fore = objectAt(forehead, c.CURR_FOREHEAD);
        setShown(fore, true);
        // The forehead hair takes strand 0's material, so it follows the first colour.
        wear(fore, StraightStrandMaterial(c, 0));
    }
    setShown(objectAt(messyHair, 0), false);
    setShown(objectAt(messyHair, 1), false);
}

void Character::PutOnExtension() {
    const PlayPhasesControl& c = *mPlayPhasesControl;
    setShown(objectAt(messyHair, currMessyHairIndex), false);
    setShown(objectAt(forehead, c.CURR_FOREHEAD), false);
    setShown(SC, false);
    GameObject* e = objectAt(extensions, c.SELECTED_EXTENSION);
    setShown(e, true);
    // The first extension is made for the second strand's colour.
    wear(e, StraightStrandMaterial(c, c.SELECTED_EXTENSION == 0 ? 1 : 0));
}

// Reports what is visible now, not what was selected: the first active hair object gives the name,
// and each list gives the index of its first active entry, or -1 if there is none.
Character::Look Character::ShownLook() const {
    Look look;
    for (GameObject* h : {SC, UC, VC, SC_freePaint, UC_freePaint, VC_freePaint})
        if (h && h->activeSelf()) {
            look.hair = h->name();
            break;
        }
    auto shownIndex = [](const std::vector<GameObject*>& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    };
    look.accessory = shownIndex(accessories);
    look.extension = shownIndex(extensions);
    look.prop = shownIndex(hairProps);
    return look;
}

void Character::MoveCharaterOut() {
    // Only starts the animation; the object lives on until the "CharacterMovedOut" event destroys
    // it.
    if (Animator* a = gameObject()->getComponentInChildren<Animator>(true)) a->SetBool("walkOut", true);
}

void Character::CharacterMovedIn() {
    GameObject* parent = gameObject()->parent();
    // Does nothing when the character has no parent or the parent carries no handler.
    if (CharacterHandler* h = parent ? parent->getComponent<CharacterHandler>() : nullptr) h->PlayerEntered();
}

void Character::CharacterMovedOut() { gameObject()->engine().destroy(gameObject()); }

bool Character::onAnimationEvent(const std::string& function) {
    if (function == "CharacterMovedIn") {
        CharacterMovedIn();
        return true;
    }
    if (function == "CharacterMovedOut") {
        CharacterMovedOut();
        return true;
    }
    // Other events are reported as not handled.
    return false;
}

} // namespace tressel
