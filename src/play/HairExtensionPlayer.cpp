/*
 * Plays the hair extension phase through queued taps. While the extension row has usable buttons,
 * one of them is tapped at random; otherwise the offer chooser works the option and skip buttons,
 * once the normal panel is shown.
 */
#include "play/DressingPlayers.h"

#include "platform/Engine.h"
#include "platform/Ui.h"
#include "steps/HairExtensionUi.h"

namespace tressel {

namespace {

class HairExtensionPlayer : public PhasePlayer {
public:
    void begin(PlayContext& ctx) override {
        mUi = ctx.engine.findObjectOfType<HairExtensionUi>(true);
        mChooser.begin(ctx);
        act(ctx);
    }

    void act(PlayContext& ctx) override {
        if (!mUi) return;
        if (auto row = playing::usableButtons(mUi->extensionContent); !row.empty()) {
            // Both ends can be drawn, so the top is size - 1; the test for an empty row above
            // keeps that from becoming -1.
            const int pick = ctx.choices.rangeInclusive(0, static_cast<int>(row.size()) - 1);
            Ui::queueTap(ctx.input, *row[static_cast<std::size_t>(pick)]);
            return;
        }
        if (!mUi->panel_normal || !mUi->panel_normal->activeInHierarchy()) return;
        mChooser.act(ctx, mUi->btn_options, mUi->btn_skip);
    }

private:
    HairExtensionUi* mUi = nullptr;
    playing::OfferChooser mChooser;
};

} // namespace

std::unique_ptr<PhasePlayer> makeHairExtensionPlayer() { return std::make_unique<HairExtensionPlayer>(); }

} // namespace tressel
