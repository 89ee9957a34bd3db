/*
 * Sets up one run of the game, with its store, engine, optional simulated services and scripted
 * input, and moves it on frame by frame. Much of the game's state is shared by the whole process,
 * so it is reset both before and after a run, and two runners should not be alive at once. Bad
 * advertising or background options are logged and clear ok_, while construction still finishes.
 * After construction, boot loads the first scene and step or run carries on from there.
 */
#include "play/GameRunner.h"

#include "DefaultContent.h"
#include "colouring/ColoringStep.h"
#include "flow/GameFlow.h"
#include "localization/LocalizationManager.h"
#include "meta/BackgroundController.h"
#include "platform/Audio.h"
#include "platform/Haptics.h"
#include "platform/Locale.h"
#include "platform/Log.h"
#include "platform/Painting.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/SimulatedServices.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"
#include "services/InputManager.h"
#include "shared/GameState.h"
#include "shared/PopupManager.h"
#include "shared/RewardAdsChecker.h"
#include "steps/WashingHands.h"
#include "timed_event/ShortTimedEvent.h"
#include "timed_event/ShortTimedEventsManager.h"

#include <cmath>
#include <cstdio>

namespace tressel {

// Both callers run this while a store is installed in Prefs, so resets that touch saved values
// have one to work with.
void GameRunner::resetSharedState() {
    Services::reset();
    Progress::ResetInstance();
    ColoringStep::ResetShared();
    InputManager::ResetShared();
    ShortTimedEvent::ResetShared();
    ShortTimedEventsManager::ResetShared();
    WashingHands::ResetShared();
    PopupManager::ResetShared();
    RewardAdsChecker::ResetShared();
    BackgroundController::ResetShared();
    LocalizationManager::ResetShared();
    SpherePaintTool::ResetShared();
    Audio::clearJournal();
    Haptics::clearJournal();
    Locale::clearOverride();
}

GameRunner::GameRunner(Options options) : seed_(options.seed) {
    if (options.savePath.empty())
        store_ = std::make_unique<MemoryKeyValueStore>();
    else
        store_ = std::make_unique<SqliteKeyValueStore>(options.savePath);
    Prefs::install(store_.get());
    resetSharedState();
    // Has to follow the reset, which clears the language override.
    if (!options.lang.empty()) Locale::setOverride(options.lang);

    engine_ = std::make_unique<Engine>(Engine::Settings{options.seed, 60});
    engine_->setInput(&input_);
    // The clock keeps a bare engine pointer, so it is good only while the engine lives. Ticks are
    // microseconds: 2,500,000 gives 2.5 seconds.
    Services::transcript().setClock([e = engine_.get()] {
        return std::pair<std::int64_t, double>{e->clock().frame, static_cast<double>(e->clock().gameTicks) / 1e6};
    });
    if (!options.ads.empty()) {
        if (auto policy = SimulatedServices::policyFromName(options.ads)) {
            kit_ = std::make_unique<SimulatedServices>(*policy, options.seed);
            kit_->install();
            kit_->attach(*engine_);
        } else {
            Log::error("unknown advertising policy '" + options.ads + "' (ready, none or flaky)");
            ok_ = false;
        }
    }
    registerDefaultContent(*engine_);
    if (options.backgroundEvery > 0) {
        // Written as a negated comparison so that a NaN time is refused too. A NaN period fails
        // the test above and simply leaves the trips off.
        if (!(options.backgroundSeconds >= 0) || !std::isfinite(options.backgroundEvery) ||
            !std::isfinite(options.backgroundSeconds)) {
            Log::error("background trips need a finite period above 0 and a finite time of 0 or more");
            ok_ = false;
        } else {
            backgroundEveryTicks_ = Clock::toTicks(options.backgroundEvery);
            nextBackgroundTicks_ = backgroundEveryTicks_;
            backgroundSeconds_ = options.backgroundSeconds;
        }
    }
}

void GameRunner::step() {
    engine_->step();
    // Between frames: where the store has no thread of its own, its journal is folded back here.
    if (auto* sqlite = dynamic_cast<SqliteKeyValueStore*>(store_.get())) sqlite->idle();
    // A period of 0 ticks means no trips, and would keep the loop below from ever ending. With a
    // period of 10 s, a frame that jumps from 9 s to 35 s makes one trip and sets the next for 40
    // s.
    if (backgroundEveryTicks_ <= 0 || engine_->clock().gameTicks < nextBackgroundTicks_) return;
    // One trip however many periods a long frame covered; the next is due a period later.
    while (nextBackgroundTicks_ <= engine_->clock().gameTicks) nextBackgroundTicks_ += backgroundEveryTicks_;
    ++backgroundTrips_;
    background(backgroundSeconds_);
}

void GameRunner::background(double seconds) {
    // The listener hears of the trip first, while the game is still as it was before it.
    if (onBackground_) onBackground_(seconds);
    engine_->background(seconds);
}

void GameRunner::run(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames && !engine_->quitRequested(); ++i) step();
}

GameRunner::~GameRunner() {
    // The engine goes first, while the services attached to it and the installed store still
    // exist. The store is taken out of Prefs last and freed with the members afterwards.
    engine_.reset();
    kit_.reset();
    resetSharedState();
    // The content registered its resources for this run; nothing of the run holds them any more,
    // and a process that runs the game again and again (the monkey's restarts) must not pile up
    // every run's replaced copies.
    Resources::clear();
    Prefs::install(nullptr);
}

void GameRunner::boot() { engine_->loadSceneNow("SplashScene"); }

std::string GameRunner::describe() const {
    // Stays "none" when there is no GameFlow in the scene or it has no current state, as before
    // the flow starts.
    std::string state = "none";
    if (auto* flow = engine_->findObjectOfType<GameFlow>())
        if (auto id = flow->CurrentStateId()) state = std::string(EnumName(*id));
    Progress& p = Progress::Instance();
    const int running = ProgressUtils::RunningLevel(p.CurrentLevel(), p.LevelMultiplier());
    char buf[256];
    std::snprintf(buf, sizeof buf, "frame %lld t=%.3fs scene=%s state=%s level=%d day=%d coins=%d",
                  static_cast<long long>(engine_->clock().frame), Time::time(), engine_->activeSceneName().c_str(),
                  state.c_str(), running, ProgressUtils::GetMilestoneFromLevel(running), p.Currency());
    return buf;
}

} // namespace tressel
