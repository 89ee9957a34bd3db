/*
 * Drives a PresentAnimator in a small scene, stepping the engine 60 times a second, and checks its
 * state, controls and effects at set moments. A tap starts the open animation, whose closing event
 * marks the box as open, reveals the prizes and starts the timers for the win line and the skip
 * control. From there a tap, a delay or hiding the box leads back to idle. Many checks come in
 * pairs just before and just after a deadline, so changing a delay in the box means changing the
 * steps here.
 */
#include "services/ServicesFixture.h"

#include "platform/Animator.h"
#include "platform/ParticleSystem.h"
#include "platform/Ui.h"
#include "rewards/PresentAnimator.h"

namespace tressel {
namespace {

// Open and Close each carry an event at their very end, 1.0 s and 0.5 s in. The box relies on
// these events to finish opening and closing, so without them it would stay in Opening or Closing.
const AnimatorController& boxAnimations() {
    // Static because every box keeps a pointer to this controller.
    static const AnimatorController c = [] {
        AnimatorController a;
        a.state("Idle", 1.0f, true)
            .state("Breath", 2.0f, true)
            .state("Jump", 0.5f, true)
            .state("Open", 1.0f, false, {{1.0f, "IsOpened"}})
            .state("Close", 0.5f, false, {{0.5f, "IsClosed"}});
        return a;
    }();
    return c;
}

// A box with its controls, as a reward screen would hold it.
class PresentBox : public ServicesFixture {
protected:
    // The base set-up comes first, since makeBox() creates its objects in the engine.
    void SetUp() override {
        ServicesFixture::SetUp();
        makeBox();
    }
    // A fresh box in the same scene; the one before stays where it is.
    void makeBox() {
        // Plays on its own from creation, as a template may.
        Resources::addTemplate("Test/Sparkle", [](GameObject& root) { root.addComponent<ParticleSystem>()->playOnAwake = true; });
        Resources::addTemplate("Test/Prize", [](GameObject& root) { root.engine().createObject("coin", &root); });
        GameObject* o = engine.createObject("box");
        o->addComponent<Animator>()->controller = &boxAnimations();
        o->addComponent<AudioSource>();
        box = o->addComponent<PresentAnimator>();
        box->EnableClick = true;
        box->IdleAnim = AnimNames::Breath;
        box->MouseOverAnim = AnimNames::Jump;
        box->ClickedAnim = AnimNames::Open;
        box->temp_coin = 150;
        box->ContainedItems = {Resources::load<Template>("Test/Prize")};
        box->IdleFX = {Resources::load<Template>("Test/Sparkle"), nullptr, Resources::load<Template>("Test/Sparkle")};
        box->ClickedFX = {Resources::load<Template>("Test/Sparkle")};
        box->ClickedFXDelay = 0.5f;
        box->FXRoot = engine.createObject("fx", o);
        box->btn_watchAd = engine.createObject("watch");
        box->btn_watchAd->addComponent<Button>();
        // Both buttons start hidden, so finding one active later proves that the box showed it.
        box->btn_watchAd->setActive(false);
        box->btn_skip = engine.createObject("skip");
        box->btn_skip->addComponent<Button>();
        engine.createObject("label", box->btn_skip)->addComponent<TextEngineText>();
        box->btn_skip->setActive(false);
        box->txt_winning = engine.createObject("winning");
        box->txt_winning->addComponent<TextEngineText>();
        box->txt_winning->addComponent<Animator>();
        box->txt_tapToOpen = engine.createObject("tapToOpen");
        // Lets the new components start before a test touches them. The effect copies are made at
        // that point.
        steps(1);
    }
    // Adding 0.5 rounds to the nearest step. 0.95 s is meant to be 57 steps, and a product a hair
    // under 57 would otherwise be cut to 56.
    void seconds(double s) { steps(static_cast<int>(s * 60 + 0.5)); }
    std::string state() const { return std::string(EnumName(box->State())); }
    std::string animation() const { return box->gameObject()->getComponent<Animator>()->currentState(); }
    // The true makes the search include inactive objects, because the label is read while the skip
    // button is still hidden.
    std::string skipText() const { return box->btn_skip->getComponentInChildren<TextEngineText>(true)->text; }

    // Points at the newest box. makeBox() moves it on, and the engine keeps the older ones.
    PresentAnimator* box = nullptr;
};

TEST_F(PresentBox, ControlsAfterOpeningWithAndWithoutAReadyAdvertisement) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "ready" : "not ready");
        // The first pass uses the box from SetUp. The second needs one that has not been opened
        // yet.
        if (!ready) makeBox();
        // Set after the box exists but before it opens, so readiness must be looked up no earlier
        // than the opening.
        Services::recorder().rewardedReady = ready;
        box->open();
        EXPECT_EQ(state(), "Opening");
        EXPECT_FALSE(box->txt_tapToOpen->activeSelf());
        seconds(1.0); // the open animation, ending in its event
        ASSERT_TRUE(box->IsOpen());
        EXPECT_EQ(box->btn_watchAd->activeSelf(), ready);
        EXPECT_EQ(skipText(), ready ? "Miss Out" : "Close");
        ASSERT_EQ(box->Items().size(), 1u);
        EXPECT_TRUE(box->Items()[0]->activeSelf()) << "the prize is revealed";
        // Times count from the moment the box is open. 0.95 s is just short of the win line's 1 s
        // and the next 0.1 s passes it. Two more seconds make 3.05, just past the skip control's 3
        // s.
        seconds(0.95);
        EXPECT_EQ(box->txt_winning->getComponent<TextEngineText>()->text, "");
        seconds(0.1);
        EXPECT_EQ(box->txt_winning->getComponent<TextEngineText>()->text, "You Won 150Coins");
        EXPECT_TRUE(box->txt_winning->getComponent<Animator>()->GetBool("show_winning"));
        EXPECT_FALSE(box->btn_skip->activeSelf());
        seconds(2.0);
        EXPECT_TRUE(box->btn_skip->activeSelf()) << "3 s after opening, either way";
        if (ready) {
            box->WatchAd();
            EXPECT_FALSE(box->btn_watchAd->activeSelf());
        }
    }
}

TEST_F(PresentBox, TapsOpenThenReturnToIdle) {
    box->EnableCloseBack = true;
    box->ClickToCloseBack = true;
    box->open();
    seconds(1.0);
    ASSERT_TRUE(box->IsOpen());
    // The tap that opened the box left it waiting to go back: the next tap returns it to idle.
    box->open();
    // Checked without a single step in between: this tap goes straight back to idle and does not
    // wait for a close animation.
    EXPECT_EQ(state(), "Idle");
    EXPECT_EQ(animation(), "Breath");
    EXPECT_FALSE(box->Countinue);
    box->open();
    EXPECT_EQ(state(), "Opening");

    makeBox();
    box->EnableClick = false;
    box->open();
    EXPECT_EQ(state(), "Idle") << "taps do nothing with clicks off";
}

// Shown again (a screen that comes back on a later day), the box is closed as the first time,
// even when it was hidden while its opening still had calls to make.
TEST_F(PresentBox, ShownAgainItIsClosedWithItsRevealsUndone) {
    Services::recorder().rewardedReady = true;
    box->open();
    seconds(1.0);
    ASSERT_TRUE(box->IsOpen());
    ASSERT_TRUE(box->btn_watchAd->activeSelf());
    // Hidden right after opening, with the win line due 1 s later and the skip control 3 s later.
    // Neither may still arrive once the box is shown again.
    box->gameObject()->setActive(false);
    seconds(0.5);
    box->gameObject()->setActive(true);
    seconds(3.0); // past the win line and the skip control the opening had asked for
    EXPECT_FALSE(box->btn_skip->activeSelf());
    EXPECT_EQ(state(), "Idle");
    EXPECT_FALSE(box->IsOpen());
    EXPECT_FALSE(box->Countinue);
    EXPECT_FALSE(box->Items()[0]->activeSelf());
    EXPECT_FALSE(box->btn_watchAd->activeSelf()) << "the offer is inside again";
    EXPECT_TRUE(box->txt_tapToOpen->activeSelf());
    EXPECT_FALSE(box->txt_winning->getComponent<Animator>()->GetBool("show_winning"));
    EXPECT_EQ(box->txt_winning->getComponent<TextEngineText>()->text, "") << "the last opening's win line was cancelled";
    box->open();
    EXPECT_EQ(state(), "Opening") << "one tap opens it";
}

// The delay runs from the moment the box is open: at 0.45 s it still waits, at 0.55 s it is
// closing. Closing takes another 0.5 s, so the last step ends at 1.05 s, just after the
// animation's event.
TEST_F(PresentBox, ClosesByItselfAfterTheDelayAndComesBackToIdle) {
    box->EnableCloseBack = true;
    box->AutoCloseBack = true;
    box->CloseBackDelay = 0.5f;
    box->open();
    seconds(1.0);
    ASSERT_TRUE(box->IsOpen());
    seconds(0.45);
    // State() keeps saying Opening while the box stands open. IsOpen() is what tells the two
    // apart.
    EXPECT_EQ(state(), "Opening");
    seconds(0.1);
    EXPECT_EQ(state(), "Closing");
    EXPECT_EQ(animation(), "Close");
    seconds(0.5);
    EXPECT_EQ(state(), "Idle") << "the close animation's event";
}

TEST_F(PresentBox, HoverOnlyFromIdleAndOnlyWhenEnabled) {
    // makeBox() leaves EnableMouseOver alone, and with its default the pointer has no effect.
    box->onPointerEnter();
    EXPECT_EQ(state(), "Idle");
    box->EnableMouseOver = true;
    box->onPointerOver();
    EXPECT_EQ(state(), "MouseOver");
    EXPECT_EQ(animation(), "Jump");
    box->onPointerExit();
    EXPECT_EQ(state(), "Idle");
    box->open();
    box->onPointerEnter();
    // Leaving returns the box to idle only from MouseOver. If it did so from any state, moving the
    // pointer away would cancel an opening.
    box->onPointerExit();
    EXPECT_EQ(state(), "Opening") << "hovering never interrupts the opening";
}

TEST_F(PresentBox, EffectPoolsHoldOneCopyPerEntryAndPlayAfterTheirDelay) {
    // Made at start under the effects root: two idle copies (the empty entry makes none), one opening copy.
    ASSERT_EQ(box->FXRoot->childCount(), 3u);
    // Lists the copies in child order, the two idle ones first and the opening one last.
    auto emitting = [&] {
        std::vector<bool> out;
        for (GameObject* c : box->FXRoot->children()) out.push_back(c->getComponent<ParticleSystem>()->isEmitting());
        return out;
    };
    // The sparkle template plays on awake, so false for the third copy shows that the box itself
    // held it back.
    EXPECT_EQ(emitting(), (std::vector<bool>{true, true, false})) << "idle effects play at start, the others wait";
    EXPECT_FALSE(box->FXRoot->child(0)->getComponent<ParticleSystem>()->looping) << "as the set's loop flag says";
    box->open();
    EXPECT_EQ(emitting(), (std::vector<bool>{false, false, false})) << "opening stops the idle effects";
    // The two short runs fall on either side of ClickedFXDelay, 0.45 s and 0.55 s against 0.5 s.
    // This delay counts from the tap, not from the end of the open animation.
    seconds(0.45);
    EXPECT_EQ(emitting(), (std::vector<bool>{false, false, false}));
    seconds(0.1);
    EXPECT_EQ(emitting(), (std::vector<bool>{false, false, true})) << "the opening effect after its delay";
    EXPECT_EQ(box->FXRoot->childCount(), 3u) << "pools are made once and kept";
}

} // namespace
} // namespace tressel
