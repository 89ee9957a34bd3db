#include "play/AutoPlayer.h"

#include "flow/GameFlow.h"
#include "meta/HubUi.h"
#include "phases/PlayPhasesControl.h"
#include "platform/Engine.h"
#include "platform/SimulatedServices.h"
#include "platform/Ui.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"
#include "rewards/RewardPhasesControl.h"

#include <cstdio>

namespace tressel {

struct AutoPlayer::Impl {
    Subscriptions subs;
    std::optional<Visit> open;
    bool visitEnded = false;
    std::int64_t lastProgressTicks = 0;
    // The phase visit the stand-in is timing: (cursor, start ticks); reset when the phase changes.
    int timedCursor = -1;
    std::int64_t phaseStart = 0;
    bool phaseEnded = false;
    int lastRewardCursor = -1;
    bool rewardTapped = false;
};

AutoPlayer::AutoPlayer(GameRunner& runner, Options options)
    : impl_(std::make_unique<Impl>()), runner_(runner), options_(options) {}

AutoPlayer::~AutoPlayer() = default;

namespace {

bool shown(const Component* c) { return c && c->isActiveAndEnabled(); }

bool usable(const Button* b) { return shown(b) && b->interactable; }

} // namespace

std::string AutoPlayer::describe(const Visit& v) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "visit %d: level %d day %d %s: %d phases played, %d passed; coins %d; t=%.2fs%s%s",
                  v.number, v.level, v.day, v.vip ? "VIP" : "regular", v.played, v.passed, v.coins, v.seconds,
                  v.endedIn.empty() ? "" : "; then ", v.endedIn.c_str());
    return buf;
}

bool AutoPlayer::run(const std::function<void(const Visit&)>& onVisit) {
    Engine& engine = runner_.engine();
    Impl& s = *impl_;
    // The main scene arrives a frame after the splash.
    for (int i = 0; i < 10 && !engine.findObjectOfType<GameFlow>(); ++i) runner_.step();
    auto* flow = engine.findObjectOfType<GameFlow>();
    auto* phases = engine.findObjectOfType<PlayPhasesControl>(true);
    auto* rewards = engine.findObjectOfType<RewardPhasesControl>(true);
    auto* hub = engine.findObjectOfType<HubUi>(true);
    if (!flow || !phases || !rewards || !hub) {
        error_ = "the main scene is not complete";
        return false;
    }

    s.subs.add(phases->OnAllPhasesComplete.add([&] {
        if (!s.open) return;
        s.open->played = phases->CurrentPhaseNumber();
        s.open->passed = phases->SkippedPhases();
    }));
    s.subs.add(rewards->OnRewardsComplete.add([&] { s.visitEnded = true; }));

    s.lastProgressTicks = engine.clock().gameTicks;
    int done = 0;
    while (done < options_.levels) {
        if (engine.quitRequested()) {
            error_ = "the game quit";
            return false;
        }
        const auto state = flow->CurrentStateId();
        Progress& p = Progress::Instance();

        // A visit opens when the first phase of a customer is entered.
        if (!s.open && state == GameState::Play && phases->CurrentPhase()) {
            Visit v;
            v.number = static_cast<int>(visits_.size()) + 1;
            v.level = p.CurrentLevel() + 105 * p.LevelMultiplier();
            v.day = ProgressUtils::GetMilestoneFromLevel(v.level);
            v.vip = p.IS_VIP_LEVEL();
            s.open = v;
            s.timedCursor = -1;
            s.lastRewardCursor = -1;
        }
        if (s.open) {
            if (auto rp = rewards->CurrentPhase(); rp && rewards->PhaseCursor() != s.lastRewardCursor) {
                s.lastRewardCursor = rewards->PhaseCursor();
                s.rewardTapped = false;
                s.open->rewardPhases.emplace_back(EnumName(*rp));
            }
        }
        // Rewards that ended before this player saw their visit open belong to no visit.
        if (s.visitEnded && !s.open) s.visitEnded = false;
        if (s.visitEnded && s.open) {
            s.visitEnded = false;
            s.open->coins = p.Currency();
            s.open->seconds = Time::time();
            if (auto st = flow->CurrentStateId()) s.open->endedIn = std::string(EnumName(*st));
            visits_.push_back(*s.open);
            if (onVisit) onVisit(visits_.back());
            if (!s.open->vip) ++done;
            s.open.reset();
            s.lastProgressTicks = engine.clock().gameTicks;
            if (done >= options_.levels) break;
        }

        // Nobody can touch the game while an advertisement covers the screen.
        const bool adOnScreen = runner_.kit() && runner_.kit()->adShowing();
        if (runner_.input().idle() && state && !adOnScreen) {
            switch (*state) {
            case GameState::Hub:
                if (shown(hub->btn_rvVIP)) {
                    if (options_.watchAds && usable(hub->btn_rvVIP))
                        Ui::queueTap(runner_.input(), *hub->btn_rvVIP);
                    else if (usable(hub->btn_skipVIP))
                        Ui::queueTap(runner_.input(), *hub->btn_skipVIP);
                } else if (hub->tapToStart) {
                    if (auto* b = hub->tapToStart->getComponent<Button>(); usable(b)) Ui::queueTap(runner_.input(), *b);
                }
                break;
            case GameState::Play:
                if (auto ph = phases->CurrentPhase()) {
                    const int cursor = phases->PhaseCursor();
                    if (cursor != s.timedCursor) {
                        s.timedCursor = cursor;
                        s.phaseStart = engine.clock().gameTicks;
                        s.phaseEnded = false;
                    } else if (!s.phaseEnded &&
                               engine.clock().gameTicks - s.phaseStart >= Clock::toTicks(options_.phaseSeconds)) {
                        // Stand-in for the mini-game: the phase ends through its own completion call.
                        s.phaseEnded = true;
                        s.lastProgressTicks = engine.clock().gameTicks;
                        phases->_OnPhaseFinished();
                    }
                } else if (rewards->CurrentPhase() && !s.rewardTapped) {
                    auto* st = rewards->Machine()->GetCurrentState();
                    for (Button* b : st->gameObject()->engine().findObjectsOfType<Button>()) {
                        if (b->gameObject()->isChildOf(rewards->mRewardUi) && usable(b)) {
                            s.rewardTapped = true;
                            s.lastProgressTicks = engine.clock().gameTicks;
                            Ui::queueTap(runner_.input(), *b);
                            break;
                        }
                    }
                }
                break;
            default:
                // The meta screens: back to the hub with the back key.
                runner_.input().tapKey(Key::Escape);
                break;
            }
        }

        runner_.step();
        if (engine.clock().gameTicks - s.lastProgressTicks > Clock::toTicks(options_.stuckSeconds) &&
            state != GameState::Hub) {
            error_ = "no progress for " + std::to_string(static_cast<int>(options_.stuckSeconds)) + " s: " + runner_.describe();
            return false;
        }
        if (state == GameState::Hub && engine.clock().gameTicks - s.lastProgressTicks > Clock::toTicks(options_.stuckSeconds)) {
            error_ = "stuck in the hub: " + runner_.describe();
            return false;
        }
    }
    return true;
}

} // namespace tressel
