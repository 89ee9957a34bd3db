#include "play/DressingPlayers.h"

#include "platform/Engine.h"
#include "platform/Ui.h"
#include "steps/HairPropsStep.h"
#include "steps/HairPropsUi.h"

namespace tressel {

namespace {

class HairPropsPlayer : public PhasePlayer {
public:
    static constexpr int kTries = 3;

    void begin(PlayContext& ctx) override {
        mUi = ctx.engine.findObjectOfType<HairPropsUi>(true);
        mTake = ctx.watchAds && ctx.choices.chance(0.5);
        mTries = 0;
        act(ctx);
    }

    void act(PlayContext& ctx) override {
        if (!mUi || !mUi->gameObject()->activeInHierarchy()) return;
        std::vector<Button*> offers;
        for (Button* b : mUi->btn_options)
            if (playing::usable(b)) offers.push_back(b);
        if (mTake && !offers.empty() && mTries < kTries) {
            ++mTries;
            const int pick = ctx.choices.rangeInclusive(0, static_cast<int>(offers.size()) - 1);
            Ui::queueTap(ctx.input, *offers[static_cast<std::size_t>(pick)]);
            return;
        }
        // The skip button comes a second after the offers.
        if (Button* skip = mUi->btn_skip ? mUi->btn_skip->getComponent<Button>() : nullptr; playing::usable(skip))
            Ui::queueTap(ctx.input, *skip);
    }

private:
    HairPropsUi* mUi = nullptr;
    bool mTake = false;
    int mTries = 0;
};

} // namespace

std::unique_ptr<PhasePlayer> makeHairPropsPlayer() { return std::make_unique<HairPropsPlayer>(); }

} // namespace tressel
