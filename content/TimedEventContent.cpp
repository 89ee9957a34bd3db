/*
 * Builds the short timed event's widgets in code and supplies the manager that uses them.
 * registerTimedEventTemplates files builders under path names, shippedTimedEventConfig loads four
 * of them by the same names, and buildTimedEvent hands that configuration to a new manager, so
 * registration has to come first. Each flow template runs widget(), which puts an Animator, a
 * ShortTimedEvent and a TimedEventControls on one root. The buttons call the event, while the
 * controls show or hide them by the animator's state name.
 */
#include "TimedEventContent.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "progression/Economy.h"
#include "timed_event/ShortTimedEvent.h"
#include "timed_event/ShortTimedEventConfig.h"
#include "timed_event/ShortTimedEventsManager.h"
#include "timed_event/Timer.h"

#include <string>
#include <string_view>

namespace tressel {

namespace {

constexpr const char* kCoinTemplate = "Prefab/UI/STE_Coin";

// Which of the widget's controls each animation shows: the widget is tapped when ready, the
// shown reward to open it, the collect control once it is open.
class TimedEventControls : public Component {
public:
    // widget() fills these in after adding the component; lateUpdate() and set() both accept null
    // for them.
    Animator* anim = nullptr;
    ShortTimedEvent* ste = nullptr;
    GameObject* claim = nullptr;
    GameObject* popup = nullptr;
    GameObject* open = nullptr;
    GameObject* collect = nullptr;

protected:
    void lateUpdate() override {
        // Read in place: a copy of the state's name every frame was an allocation every frame.
        const std::string_view state = anim ? std::string_view(anim->currentState()) : std::string_view();
        // Matching only the tail lets one test serve both prefixes: STE_Coins_3_show_reward and
        // STE_Present_3_show_reward both count as shown. Without an animator the name is empty, no
        // tail matches and all four controls are hidden.
        auto ends = [&](std::string_view tail) { return state.ends_with(tail); };
        // The widget is tapped once the ready phase has played out, so the tap never meets the
        // ready animation still finishing (which would play over the reward). The collect
        // control comes with the opening, which a trip to the background may cut short.
        const bool ready = ends("_2_ready_idle");
        const bool shown = ends("_3_show_reward");
        const bool opened = ends("_4_collect_ready") || ends("_4_collect_ready_idle");
        // The last state is numbered 4 for the coins and 5 for the present, hence two tails. A
        // name ending in _4_collect_ready does not match here, so opened and collecting stay
        // apart.
        const bool collecting = ends("_4_collect") || ends("_5_collect");
        // Either flag hides the collect control at once, even while the animation is still in an
        // opened state; the popup stays up regardless.
        const bool collectActive = ste && (ste->isCollectActive || ste->collectionComplete);
        set(claim, ready);
        set(popup, shown || opened || collecting);
        set(open, shown);
        set(collect, opened && !collectActive);
    }

private:
    // Switches only on a difference, since lateUpdate() asks for the same values on most frames.
    static void set(GameObject* o, bool on) {
        if (o && o->activeSelf() != on) o->setActive(on);
    }
};

// Each of the two controllers is built once, from the arguments of the first call that needs it;
// later calls get that same object whatever collectState they pass. Any prefix other than
// STE_Present shares the coins controller, so a third animation set needs its own static. The
// statics also keep the address that widget() stores valid.
const AnimatorController& controller(const std::string& prefix, const char* collectState) {
    auto build = [&] {
        AnimatorController a;
        a.state(prefix + "_1_show", 0.5f)
            .state(prefix + "_2_ready", 0.5f)
            .state(prefix + "_2_ready_idle", 1.0f, true)
            .state(prefix + "_3_show_reward", 0.5f)
            .state(prefix + "_4_collect_ready", 0.5f)
            .state(prefix + "_4_collect_ready_idle", 1.0f, true)
            .state(collectState, 0.6f);
        a.defaultState = prefix + "_1_show";
        return a;
    };
    if (prefix == "STE_Present") {
        static const AnimatorController present = build();
        return present;
    }
    static const AnimatorController coins = build();
    return coins;
}

template <class F>
Button* button(Engine& e, const char* name, GameObject* parent, Rect rect, F&& onPress) {
    GameObject* o = e.createObject(name, parent);
    auto* b = o->addComponent<Button>();
    b->rect = rect;
    b->listen(b->onClick, std::forward<F>(onPress));
    return b;
}

TextEngineText* label(Engine& e, const char* name, GameObject* parent) {
    return e.createObject(name, parent)->addComponent<TextEngineText>();
}

Image* image(Engine& e, const char* name, GameObject* parent, Rect rect) {
    auto* img = e.createObject(name, parent)->addComponent<Image>();
    img->rect = rect;
    // Pictures take no taps by default: the timer images share their rectangle with the Claim
    // button.
    img->raycastTarget = false;
    return img;
}

// Expects a fresh root. The flag selects only the animations; the layout, wiring and controls are
// the same for all four flows.
void widget(GameObject& root, bool present) {
    Engine& e = root.engine();
    auto* anim = root.addComponent<Animator>();
    anim->controller = present ? &controller("STE_Present", "STE_Present_5_collect")
                               : &controller("STE_Coins", "STE_Coins_4_collect");
    // The controls are worked out from the state's name, so losing the state when the widget is
    // disabled would also change what can be tapped afterwards.
    anim->keepStateOnDisable = true;
    root.addComponent<Timer>();
    auto* ste = root.addComponent<ShortTimedEvent>();
    auto* controls = root.addComponent<TimedEventControls>();
    controls->anim = anim;
    controls->ste = ste;

    // Right of the level line and below the side screens' panels, clear of the coin counter.
    const Rect corner{860, 1482, 180, 76};
    ste->timer = image(e, "Timer", &root, corner);
    ste->skinFill = image(e, "SkinFill", &root, corner);
    ste->timerAward = image(e, "TimerAward", &root, corner);
    ste->timerText = label(e, "TimerText", &root);
    // The 76-high corner is split into two rows of 38: the time from y 1520 to 1558, the coin
    // amount from 1482 to 1520.
    ste->timerText->rect = {corner.x, corner.y + 38, corner.width, 38};
    ste->timerText->fontSize = 30;
    ste->coinsAmountTimerText = label(e, "CoinsAmountTimerText", &root);
    ste->coinsAmountTimerText->rect = {corner.x, corner.y, corner.width, 38};
    ste->coinsAmountTimerText->fontSize = 30;
    // The handler keeps a Ref and tests it on each press, so an empty reference makes the press do
    // nothing.
    Button* claim = button(e, "Claim", &root, corner, [ste = Ref<ShortTimedEvent>(ste)] {
        if (ste) ste->Claim();
    });

    GameObject* popup = e.createObject("Popup", &root);
    // The popup covers the screen: what lies under it takes no taps while it is open.
    auto* blocker = image(e, "Blocker", popup, {0, 0, 1080, 1920});
    // Undoes the default from image(), as this one has to catch taps.
    blocker->raycastTarget = true;
    ste->award = image(e, "Award", popup, {390, 860, 300, 300});
    ste->coinsAmountText = label(e, "CoinsAmountText", popup);
    ste->coinsAmountText->rect = {340, 1200, 400, 100};
    ste->coinsAmountText->fontSize = 64;
    GameObject* spawn = e.createObject("CoinsSpawnPos", popup);
    // The centre of the award picture: 390 + 300 / 2 = 540 and 860 + 300 / 2 = 1010. Move both
    // together, along with the TapToOpen area, which has the same centre and reaches 50 further on
    // each side.
    spawn->setLocalPosition({540, 1010, 0});
    ste->coinsSpawnPos = spawn;
    Button* open = button(e, "TapToOpen", popup, {340, 810, 400, 400}, [ste = Ref<ShortTimedEvent>(ste)] {
        if (ste) ste->TapToOpen();
    });
    Button* collect = button(e, "Collect", popup, {340, 500, 400, 160}, [ste = Ref<ShortTimedEvent>(ste)] {
        if (ste) ste->Collect();
    });

    ste->pf_coin = Resources::load<Template>(kCoinTemplate);
    ste->targetCanvas = e.find("Canvas");
    // Found by path, so the name and parent that buildTimedEvent gives the target must match this
    // string, and the target must exist before a widget is built.
    ste->coinTargetPosition = e.find("Canvas/CoinsHeader/CoinTarget");

    controls->claim = claim->gameObject();
    controls->popup = popup;
    controls->open = open->gameObject();
    controls->collect = collect->gameObject();
    // Hidden until lateUpdate() first reads a state. TapToOpen and Collect need no call of their
    // own, because they lie under the popup.
    claim->gameObject()->setActive(false);
    popup->setActive(false);
}

} // namespace

ShortTimedEventConfig shippedTimedEventConfig() {
    ShortTimedEventConfig cfg;
    {
        // These four paths must stay the same as those in registerTimedEventTemplates.
        cfg.presentFlow = Resources::load<Template>("Prefab/STE/PresentFlow");
        cfg.skinFlow = Resources::load<Template>("Prefab/STE/SkinFlow");
        cfg.upgradesFlow = Resources::load<Template>("Prefab/STE/UpgradesFlow");
        cfg.coinFlow = Resources::load<Template>("Prefab/STE/CoinFlow");
        // The Economy values are read on each call, so a configuration built earlier does not
        // follow a later change until it is built again.
        cfg.coinAwardsCoinsOnly = Economy::current().timedEventCoins;
        cfg.coinAwardsMixed = {{MixedAwardType::Coins, 150}, {MixedAwardType::Upgrade, 1}, {MixedAwardType::Apron, 0},
                               {MixedAwardType::Coins, 200}, {MixedAwardType::Glove, 0},   {MixedAwardType::Upgrade, 2},
                               {MixedAwardType::Shower, 0}};
        cfg.coinAwardsSalon = {1, 2, 1, 2};
        cfg.coinAwardsSkinsOnly = {{SkinType::Apron, 0}, {SkinType::Glove, 0}, {SkinType::Shower, 0}, {SkinType::Apron, 0}};
        cfg.defaultInterval = Economy::current().timedEventInterval;
        cfg.defaultCoinsAward = Economy::current().timedEventDefaultCoins;
    }
    return cfg;
}

void registerTimedEventTemplates() {
    Resources::addTemplate("Prefab/STE/PresentFlow", [](GameObject& root) { widget(root, true); });
    for (const char* name : {"Prefab/STE/SkinFlow", "Prefab/STE/UpgradesFlow", "Prefab/STE/CoinFlow"})
        Resources::addTemplate(name, [](GameObject& root) { widget(root, false); });
    Resources::addTemplate(kCoinTemplate, [](GameObject& root) {
        auto* img = root.addComponent<Image>();
        img->rect = {0, 0, 60, 60};
        img->raycastTarget = false;
    });
    Resources::addSprite("Prefab/STE/CoinsAward", "CoinsAward");
    Resources::addSprite("Prefab/STE/SalonUpgradeAward", "SalonUpgradeAward");
    // Each prefix is completed by IndexToLetter, counting from 1 up to and including count, so the
    // aprons get seven paths.
    const struct {
        const char* prefix;
        int count;
    } tools[] = {{"Prefab/Tools/ApronIcons/Apron", 7}, {"Prefab/Tools/HandGloveIcons/Glove", 6},
                 {"Prefab/Tools/SprinklerIcons/Sprinkler", 6}};
    for (const auto& t : tools)
        for (int i = 1; i <= t.count; ++i) {
            const std::string path = t.prefix + ShortTimedEventsManager::IndexToLetter(i);
            // A sprite already present under the path is kept, and this one only fills a gap. Its
            // name is the part after the last slash, such as Apron plus its letter.
            if (!Resources::exists(path)) Resources::addSprite(path, path.substr(path.find_last_of('/') + 1));
        }
}

ShortTimedEventsManager* buildTimedEvent(Engine& e, GameObject* canvas, GameObject* coinsHeader) {
    // Created before the configuration loads its templates, since widget() looks this object up by
    // name.
    GameObject* target = e.createObject("CoinTarget", coinsHeader);
    target->setLocalPosition({900, 1850, 0});
    GameObject* o = e.createObject("ShortTimedEventsManager", canvas);
    auto* manager = o->addComponent<ShortTimedEventsManager>();
    // The asset outlives every scene; its templates are looked up afresh for each build.
    static ShortTimedEventConfig config;
    // Assigning into the one static object keeps its address, so a manager from an earlier build
    // that still points to it sees the new values too.
    config = shippedTimedEventConfig();
    manager->config = &config;
    manager->targetCanvas = canvas;
    manager->coinsAwardSprite = Resources::load<Sprite>("Prefab/STE/CoinsAward");
    manager->salonUpgradeAwardSprite = Resources::load<Sprite>("Prefab/STE/SalonUpgradeAward");
    return manager;
}

} // namespace tressel
