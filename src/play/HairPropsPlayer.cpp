/*
 * Plays the hair props phase by handing its option and skip buttons to the shared offer chooser
 * whenever the screen is active.
 */
#include "play/DressingPlayers.h"

#include "platform/Engine.h"
#include "platform/Ui.h"
#include "steps/HairPropsStep.h"
#include "steps/HairPropsUi.h"

namespace tressel {

namespace {

class HairPropsPlayer : public PhasePlayer {
public:
    void begin(PlayContext& ctx) override {
        mUi = ctx.engine.findObjectOfType<HairPropsUi>(true);
        mChooser.begin(ctx);
        act(ctx);
    }

    void act(PlayContext& ctx) override {
        // The screen is looked up only in begin, so a null here means no taps until begin runs
        // again.
        if (!mUi || !mUi->gameObject()->activeInHierarchy()) return;
        // The skip button comes a second after the offers.
        mChooser.act(ctx, mUi->btn_options, mUi->btn_skip);
    }

private:
    HairPropsUi* mUi = nullptr;
    playing::OfferChooser mChooser;
};

} // namespace

std::unique_ptr<PhasePlayer> makeHairPropsPlayer() { return std::make_unique<HairPropsPlayer>(); }

} // namespace tressel
