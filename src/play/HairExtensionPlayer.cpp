#include "play/DressingPlayers.h"

#include "platform/Engine.h"
#include "platform/Ui.h"
#include "steps/HairExtensionUi.h"

namespace tressel {

namespace {

class HairExtensionPlayer : public PhasePlayer {
public:
    static constexpr int kTries = 3;

    void begin(PlayContext& ctx) override {
        mUi = ctx.engine.findObjectOfType<HairExtensionUi>(true);
        mTake = ctx.watchAds && ctx.choices.chance(0.5);
        mTries = 0;
        act(ctx);
    }

    void act(PlayContext& ctx) override {
        if (!mUi) return;
        if (auto row = playing::usableButtons(mUi->extensionContent); !row.empty()) {
            const int pick = ctx.choices.rangeInclusive(0, static_cast<int>(row.size()) - 1);
            Ui::queueTap(ctx.input, *row[static_cast<std::size_t>(pick)]);
            return;
        }
        if (!mUi->panel_normal || !mUi->panel_normal->activeInHierarchy()) return;
        std::vector<Button*> offers;
        for (Button* b : mUi->btn_options)
            if (playing::usable(b)) offers.push_back(b);
        // An advertisement closed without its reward leaves the offers: try again a few times.
        if (mTake && !offers.empty() && mTries < kTries) {
            ++mTries;
            const int pick = ctx.choices.rangeInclusive(0, static_cast<int>(offers.size()) - 1);
            Ui::queueTap(ctx.input, *offers[static_cast<std::size_t>(pick)]);
            return;
        }
        if (Button* skip = mUi->btn_skip ? mUi->btn_skip->getComponent<Button>() : nullptr; playing::usable(skip))
            Ui::queueTap(ctx.input, *skip);
    }

private:
    HairExtensionUi* mUi = nullptr;
    bool mTake = false;
    int mTries = 0;
};

} // namespace

std::unique_ptr<PhasePlayer> makeHairExtensionPlayer() { return std::make_unique<HairExtensionPlayer>(); }

} // namespace tressel
