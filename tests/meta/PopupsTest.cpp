/*
 * Exercises the popup manager's stack and the yes/no confirmation at two levels. One fixture wires
 * a manager, a holder and two popups by hand and calls their methods directly; the other builds
 * the scene's popup layer and answers it with queued taps that the engine delivers as frames run.
 * The manager is reached through a static instance, so both fixtures reset it after each test.
 * Asking a question pushes the confirmation, answering it runs one callback, and that callback is
 * expected to pop the popup.
 */
#include "PopupsContent.h"
#include "meta/BackgroundController.h"
#include "meta/PopupManagerConfig.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "shared/ConfirmationUi.h"
#include "shared/Popup.h"
#include "shared/PopupManager.h"
#include "shared/RewardAdsChecker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tressel {
namespace {

// Looks at the whole parent chain, so a popup under an inactive holder counts as hidden even if
// its own flag is on. The pointer must not be null.
bool shown(const Component* c) { return c->gameObject()->activeInHierarchy(); }

// A manager with its backdrop and the two popups, registered by the config as in the scene.
struct PopupStack : ::testing::Test {
    Engine engine;
    PopupManager* manager = nullptr;
    GameObject* holder = nullptr;
    Popup* items = nullptr;
    ConfirmationUi* confirmation = nullptr;

    void SetUp() override {
        // The config's popup fields are filled only after its component has been added, so the
        // whole wiring stays inside this scope, which ends together with SetUp.
        Engine::BuildScope scope(engine);
        GameObject* root = engine.createObject("Popups");
        manager = root->addComponent<PopupManager>();
        auto* config = root->addComponent<PopupManagerConfig>();
        holder = engine.createObject("holder", root);
        manager->mHolder = holder;
        config->mItemsPopup = items = engine.createObject("items", holder)->addComponent<Popup>();
        config->mConfirmationPopup = confirmation =
            engine.createObject("confirmation", holder)->addComponent<ConfirmationUi>();
    }
    // Runs before the fixture's members are destroyed, so the static instance does not outlive the
    // engine that owns the manager.
    void TearDown() override { PopupManager::ResetShared(); }
};

TEST_F(PopupStack, OnlyTheTopPopupShowsAndTheBackdropFollowsTheStack) {
    EXPECT_EQ(PopupManager::Instance, manager);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FALSE(items->gameObject()->activeSelf());
    EXPECT_FALSE(confirmation->gameObject()->activeSelf());

    manager->PushPopup(PopupId::Items);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_TRUE(shown(items));

    manager->PushPopup(PopupId::Confirmation);
    EXPECT_FALSE(shown(items)) << "covered popups are hidden";
    EXPECT_TRUE(shown(confirmation));
    EXPECT_EQ(manager->TopPopup(), confirmation);

    manager->PopPopup();
    EXPECT_FALSE(shown(confirmation));
    EXPECT_TRUE(shown(items)) << "the popup beneath comes back";
    EXPECT_TRUE(holder->activeSelf());

    manager->PopPopup();
    // Checks the popup's own flag, since the inactive holder would make shown() false whatever the
    // popup's state.
    EXPECT_FALSE(items->gameObject()->activeSelf());
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(manager->StackSize(), 0u);
}

TEST_F(PopupStack, BackKeyIsConsumedOnlyByAPopupThatHandlesIt) {
    EXPECT_FALSE(manager->OnBackButtonPressed()) << "empty stack lets the key through";

    manager->PushPopup(PopupId::Items);
    EXPECT_FALSE(manager->OnBackButtonPressed()) << "a plain popup lets the key through";
    EXPECT_EQ(manager->StackSize(), 1u);

    bool no = false;
    // Nothing pushes the confirmation here: asking the question does it, which takes the stack
    // from 1 to 2. The no callback does not pop, so the count is still 2 after the answer.
    confirmation->ShowConfirmation([] {}, [&] { no = true; });
    EXPECT_EQ(manager->TopPopup(), confirmation);
    EXPECT_TRUE(manager->OnBackButtonPressed());
    EXPECT_TRUE(no) << "back on the confirmation answers no";
    EXPECT_EQ(manager->StackSize(), 2u) << "the confirmation leaves popping to its caller";
}

TEST_F(PopupStack, CallerErrorsAreLoggedAndChangeNothing) {
    LogCapture log;
    manager->PopPopup();
    EXPECT_FALSE(holder->activeSelf());

    Popup* stray = engine.createObject("stray")->addComponent<Popup>();
    manager->RegisterPopups({{PopupId::Items, stray}, {PopupId::Confirmation, nullptr}});
    manager->PushPopup(PopupId::Items);
    EXPECT_EQ(manager->TopPopup(), items) << "a second registration keeps the first popup";
    // The three lines match the three mistakes above: popping an empty stack, registering Items
    // twice and registering a null popup. The valid push adds none.
    EXPECT_EQ(log.lines().size(), 3u);

    // A popup destroyed with its scene is not touched again.
    engine.destroy(items->gameObject());
    // The destroyed popup was still on the stack. The back key passes it by, and popping its entry
    // still closes the holder.
    EXPECT_FALSE(manager->OnBackButtonPressed());
    manager->PopPopup();
    EXPECT_FALSE(holder->activeSelf());
    log.clear();
    // The earlier registration of Items no longer counts once its popup is gone, so this push is
    // refused and the holder stays closed.
    manager->PushPopup(PopupId::Items);
    EXPECT_TRUE(log.contains("no popup registered"));
    EXPECT_FALSE(holder->activeSelf());
}

TEST_F(PopupStack, EachAnswerRunsItsCallbackOnceAndLeavesTheConfirmationIdle) {
    // One way of answering, with the number of times each callback must run. Back is expected to
    // count as a no.
    struct Case {
        const char* name;
        std::function<void(ConfirmationUi&)> answer;
        int yes, no;
    };
    const Case cases[] = {
        {"yes", [](ConfirmationUi& c) { c._YesClicked(); }, 1, 0},
        {"no", [](ConfirmationUi& c) { c._NoClicked(); }, 0, 1},
        {"back", [](ConfirmationUi& c) { EXPECT_TRUE(c.OnBackButtonPressed()); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int yes = 0, no = 0;
        // Each callback answers again from inside itself, as a double tap within one frame would.
        confirmation->ShowConfirmation(
            [&] {
                ++yes;
                // The confirmation must have let go of its callbacks before it calls one.
                // Otherwise this nested answer would call the same lambda again without end
                // instead of leaving the count at 1.
                c.answer(*confirmation);
                manager->PopPopup();
            },
            [&] {
                ++no;
                c.answer(*confirmation);
                manager->PopPopup();
            });
        c.answer(*confirmation);
        // Arrives when the question is answered and the popup popped, so neither count may move.
        // In the back case the key is still reported as handled.
        c.answer(*confirmation);
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(no, c.no);
        EXPECT_TRUE(confirmation->IsIdle());
        EXPECT_EQ(manager->StackSize(), 0u);
    }
}

TEST_F(PopupStack, ACallbackMayAskAgainWithoutLosingTheNewQuestion) {
    int second = 0;
    confirmation->ShowConfirmation(
        [&] {
            // The old question is popped before the new one is asked, so the confirmation is
            // pushed afresh while the first _YesClicked is still running.
            manager->PopPopup();
            confirmation->ShowConfirmation([&] { ++second; }, {});
        },
        {});
    confirmation->_YesClicked();
    // Fails if the first answer clears the callbacks after calling them, because that would wipe
    // the question asked from inside the callback.
    EXPECT_FALSE(confirmation->IsIdle());
    EXPECT_TRUE(shown(confirmation));
    confirmation->_YesClicked();
    EXPECT_EQ(second, 1);
}

TEST(PopupManagerInstance, TheLastManagerCreatedIsKeptUntilItsTeardown) {
    Engine engine;
    auto* first = engine.createObject("a")->addComponent<PopupManager>();
    auto* second = engine.createObject("b")->addComponent<PopupManager>();
    EXPECT_EQ(PopupManager::Instance, second);
    engine.destroy(first->gameObject());
    // Teardown may clear the instance only when it points at the manager being destroyed.
    EXPECT_EQ(PopupManager::Instance, second) << "an older manager's teardown keeps the newer one";
    engine.destroy(second->gameObject());
    EXPECT_EQ(PopupManager::Instance, nullptr);
}

// The scene's popup layer, answered with real taps on its buttons.
struct PopupScene : ::testing::Test {
    Engine engine;
    ScriptedInput input;
    void SetUp() override {
        engine.setInput(&input);
        buildPopups(engine, engine.createObject("Canvas"));
    }
    void TearDown() override {
        PopupManager::ResetShared();
        BackgroundController::ResetShared();
        RewardAdsChecker::ResetShared();
    }
};

TEST_F(PopupScene, TappingYesRunsTheCallbackOnceAndTheHiddenButtonIgnoresMoreTaps) {
    // The popup starts hidden, so the search is told to include inactive objects.
    auto* confirmation = engine.findObjectOfType<ConfirmationUi>(true);
    ASSERT_NE(confirmation, nullptr);
    ASSERT_NE(confirmation->yesButton, nullptr);
    ASSERT_NE(confirmation->noButton, nullptr);
    PopupManager* manager = PopupManager::Instance;
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsRegistered(PopupId::Items));

    int yes = 0, no = 0;
    confirmation->ShowConfirmation(
        [&] {
            ++yes;
            manager->PopPopup();
        },
        [&] { ++no; });
    EXPECT_EQ(Ui::hit(engine, confirmation->yesButton->rect.center()), confirmation->yesButton)
        << "the button sits above the backdrop";
    Ui::queueTap(input, *confirmation->yesButton);
    Ui::queueTap(input, *confirmation->yesButton);
    // The first tap answers yes and pops the popup. The other two then land where hidden buttons
    // are, so yes stays at 1 and no at 0.
    Ui::queueTap(input, *confirmation->noButton);
    engine.run(8);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(manager->mHolder->activeSelf());
}

TEST_F(PopupScene, TappingNoRunsOnlyTheNegativeCallback) {
    auto* confirmation = engine.findObjectOfType<ConfirmationUi>(true);
    int yes = 0, no = 0;
    confirmation->ShowConfirmation([&] { ++yes; }, [&] { ++no; });
    Ui::queueTap(input, *confirmation->noButton);
    // This callback does not pop, so the button is still on screen for the second tap. The count
    // stays at 1 because the question has already been answered.
    Ui::queueTap(input, *confirmation->noButton);
    engine.run(6);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(no, 1);
}

} // namespace
} // namespace tressel
