#include "play/TimedEventPlayer.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "timed_event/ShortTimedEvent.h"
#include "timed_event/ShortTimedEventsManager.h"

namespace tressel {

namespace {

Button* usableButton(GameObject* root, const char* path) {
    GameObject* o = root ? root->find(path) : nullptr;
    auto* b = o ? o->getComponent<Button>() : nullptr;
    return b && b->isActiveAndEnabled() && b->interactable ? b : nullptr;
}

const char* awardName(int type) {
    switch (type) {
    case 0: return "skin";
    case 1: return "coins";
    case 2: return "upgrades";
    }
    return "unknown";
}

} // namespace

ShortTimedEvent* TimedEventPlayer::liveEvent(Engine& engine) {
    // Found once for the scene, not every frame; looked for again once it reads none.
    if (!manager_) manager_ = engine.findObjectOfType<ShortTimedEventsManager>(true);
    ShortTimedEventsManager* manager = manager_.get();
    return manager ? manager->current_STE.get() : nullptr;
}

void TimedEventPlayer::observe(Engine& engine) {
    const int number = Prefs::store().getInt(ShortTimedEventsManager::kAwardNumber, 0);
    if (lastAwardNumber_ >= 0 && number > lastAwardNumber_) {
        // The award of the widget seen last: a collection grants within the frame it is tapped,
        // and the widget may be gone before the next look (a trip to the background replaces it).
        for (int i = lastAwardNumber_; i < number; ++i) {
            collected_.push_back({{"award", awardName(awardType_)}, {"amount", awardType_ == 0 ? 1 : amount_}});
            ++total_;
        }
    }
    lastAwardNumber_ = number;
    if (ShortTimedEvent* ste = liveEvent(engine); ste && !ste->collectionComplete) {
        awardType_ = ste->awardType;
        amount_ = ste->coinsAmount;
    }
}

bool TimedEventPlayer::act(Engine& engine, ScriptedInput& input) {
    ShortTimedEvent* ste = liveEvent(engine);
    if (!ste || !ste->isActiveAndEnabled()) return false;
    GameObject* root = ste->gameObject();
    for (const char* path : {"Popup/Collect", "Popup/TapToOpen", "Claim"}) {
        if (Button* b = usableButton(root, path)) {
            Ui::queueTap(input, *b);
            return true;
        }
    }
    // The popup is open (its animation running, or the collection): wait for it.
    GameObject* popup = root->find("Popup");
    return popup && popup->activeInHierarchy();
}

nlohmann::json TimedEventPlayer::takeCollected() {
    nlohmann::json out = std::move(collected_);
    collected_ = nlohmann::json::array();
    return out;
}

} // namespace tressel
