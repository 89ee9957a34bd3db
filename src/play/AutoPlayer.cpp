#include "play/AutoPlayer.h"

#include "play/Controls.h"
#include "play/PhasePlayer.h"
#include "play/RewardScreensPlayer.h"
#include "play/TimedEventPlayer.h"

#include "flow/Character.h"
#include "flow/CharacterHandler.h"
#include "flow/GameFlow.h"
#include "meta/HubUi.h"
#include "phases/PlayPhasesControl.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SimulatedServices.h"
#include "platform/Ui.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"
#include "rewards/RewardPhasesControl.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tressel {

struct AutoPlayer::Impl {
    Subscriptions subs;
    std::optional<Visit> open;
    bool visitEnded = false;
    std::int64_t lastProgressTicks = 0;
    // The phase visit being played: (cursor, start ticks); reset when the phase changes.
    int timedCursor = -1;
    std::int64_t phaseStart = 0;
    int lastRewardCursor = -1;
    ChoiceSource choices{Random::currentSeed()};
    std::array<std::unique_ptr<PhasePlayer>, PlayPhasesControl::PHASES.size()> players;
    // The report entry of the phase being visited, -1 between phases.
    int recordIndex = -1;
    std::unique_ptr<HubErrands> errands;
    std::unique_ptr<RewardScreensPlayer> rewardPlayer;

    // Every change of the coins, by source, since the last visit ended: what reaches the
    // report's coinsEarned and coinsSpent, so a save's coins can be accounted for.
    struct Coins {
        int score = 0, ad = 0, tips = 0, other = 0, spent = 0;
    } coins;
    int lastCurrency = 0;
    // The reward phase shown when the frame began: a payment that ends its phase lands after
    // the phase has moved on.
    std::optional<RewardPhase> framePhase;
    int frameCursor = -1;
    // Reward phases (by cursor) whose first payment has been seen this visit.
    std::vector<int> paidCursors;

    void countCoins(const RewardPhasesControl& rewards, int currency);
    TimedEventPlayer timed;

    // A person's finger reaches a button a few tenths of a second after they see it: a tap a
    // player has just queued waits here that long, and lands only if what it was aimed at is
    // still there (else the player looks again).
    struct HeldTap {
        Vec2 at;
        Ref<UiElement> target;
        std::int64_t dueTicks = 0;
    };
    std::optional<HeldTap> heldTap;
    ChoiceSource reactions{Random::currentSeed() + 0x7265616374ULL};
    void holdBackTap(Engine& engine, ScriptedInput& input);
    void releaseTap(Engine& engine, ScriptedInput& input, bool adOnScreen);
    // The choice made for the VIP offer on screen: watch (true) or skip; none while none is offered.
    std::optional<bool> vipWatch;
};

void AutoPlayer::Impl::holdBackTap(Engine& engine, ScriptedInput& input) {
    const auto& q = input.queued();
    if (heldTap || q.size() != 2 || Input::getMouseButton()) return;
    const InputFrame& down = q[0];
    const InputFrame& up = q[1];
    if (!down.pointerHeld || up.pointerHeld || !down.keysHeld.empty() || !(down.pointerPosition == up.pointerPosition)) return;
    const double seconds = reactions.rangeInclusive(300, 600) / 1000.0;
    heldTap = HeldTap{down.pointerPosition, Ref<UiElement>(Ui::hit(engine, down.pointerPosition)),
                      engine.clock().gameTicks + Clock::toTicks(seconds)};
    input.clear();
}

void AutoPlayer::Impl::releaseTap(Engine& engine, ScriptedInput& input, bool adOnScreen) {
    if (!heldTap || engine.clock().gameTicks < heldTap->dueTicks) return;
    const HeldTap tap = *heldTap;
    heldTap.reset();
    // An advertisement that came up meanwhile covers the button.
    if (adOnScreen || !(Ui::hit(engine, tap.at) == tap.target.get())) return;
    InputFrame down;
    down.pointerHeld = true;
    down.pointerPosition = tap.at;
    input.queue(down);
    InputFrame up;
    up.pointerPosition = tap.at;
    input.queue(up);
}

void AutoPlayer::Impl::countCoins(const RewardPhasesControl& rewards, int currency) {
    const int delta = currency - lastCurrency;
    lastCurrency = currency;
    if (delta < 0) {
        coins.spent -= delta;
        return;
    }
    if (delta == 0) return;
    auto paying = [](std::optional<RewardPhase> p) { return p == RewardPhase::Scoring || p == RewardPhase::TipJar; };
    std::optional<RewardPhase> phase = rewards.CurrentPhase();
    int cursor = rewards.PhaseCursor();
    if (!paying(phase)) {
        phase = framePhase;
        cursor = frameCursor;
    }
    if (!paying(phase)) {
        coins.other += delta;
        return;
    }
    // A paying screen pays its own coins first; anything after that is the advertisement's.
    if (std::find(paidCursors.begin(), paidCursors.end(), cursor) == paidCursors.end()) {
        paidCursors.push_back(cursor);
        (phase == RewardPhase::Scoring ? coins.score : coins.tips) += delta;
    } else {
        coins.ad += delta;
    }
}

AutoPlayer::AutoPlayer(GameRunner& runner, Options options)
    : impl_(std::make_unique<Impl>()), runner_(runner), options_(options) {
    for (std::size_t i = 0; i < PlayPhasesControl::PHASES.size(); ++i)
        impl_->players[i] = makePhasePlayer(PlayPhasesControl::PHASES[i]);
}

AutoPlayer::~AutoPlayer() = default;

HubErrands::Tally AutoPlayer::hubTally() const { return impl_->errands ? impl_->errands->tally() : HubErrands::Tally{}; }

namespace {

bool shown(const Component* c) { return c && c->isActiveAndEnabled(); }

using playing::usable;

int phaseIndex(PlayPhase p) {
    for (std::size_t i = 0; i < PlayPhasesControl::PHASES.size(); ++i)
        if (PlayPhasesControl::PHASES[i] == p) return static_cast<int>(i);
    return -1;
}

} // namespace

nlohmann::json AutoPlayer::toJson(const Visit& v) {
    nlohmann::json phases = nlohmann::json::array();
    for (const auto& r : v.phases) phases.push_back(tressel::toJson(r));
    nlohmann::json j = {{"visit", v.number}, {"level", v.level},   {"day", v.day},
                        {"vip", v.vip},      {"coins", v.coins},   {"phases", std::move(phases)},
                        {"rewardScreens", v.rewardPhases}};
    for (const auto& [k, val] : v.extra.items()) j[k] = val;
    return j;
}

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

    // The handlers outlive this call (the player may be kept and the game stepped on): they hold
    // nothing of its frame. A second run replaces the first one's.
    s.subs.clear();
    Impl* impl = impl_.get();
    s.subs.add(phases->OnAllPhasesComplete.add([impl, phases] {
        if (!impl->open) return;
        impl->open->played = phases->CurrentPhaseNumber();
        impl->open->passed = phases->SkippedPhases();
    }));
    s.subs.add(rewards->OnRewardsComplete.add([impl] { impl->visitEnded = true; }));
    s.rewardPlayer = std::make_unique<RewardScreensPlayer>(*rewards);
    s.lastCurrency = Progress::Instance().Currency();
    s.subs.add(Progress::Instance().OnCurrencyChanged.add(
        [impl, rewards] { impl->countCoins(*rewards, Progress::Instance().Currency()); }));

    std::int64_t recordStart = 0;
    auto closeRecord = [&] {
        if (!s.open || s.recordIndex < 0) return;
        PhaseRecord& r = s.open->phases[static_cast<std::size_t>(s.recordIndex)];
        r.seconds += static_cast<double>(engine.clock().gameTicks - recordStart) / 1e6;
        if (r.played && r.finishedBy.empty()) r.finishedBy = "input";
        s.recordIndex = -1;
    };
    PlayContext ctx{runner_, engine, runner_.input(), s.choices, options_.watchAds, 0.0};

    s.lastProgressTicks = engine.clock().gameTicks;
    if (!s.errands) s.errands = std::make_unique<HubErrands>(runner_, options_.watchAds, Random::currentSeed(), options_.sideScreens);
    int done = 0;
    while (done < options_.levels) {
        if (engine.quitRequested()) {
            error_ = "the game quit";
            return false;
        }
        const auto state = flow->CurrentStateId();
        Progress& p = Progress::Instance();
        s.errands->observe(state);
        s.timed.observe(engine);

        // A visit opens when the first phase of a customer is entered.
        if (!s.open && state == GameState::Play && phases->CurrentPhase()) {
            Visit v;
            v.number = visitCount_ + 1;
            v.level = ProgressUtils::RunningLevel(p.CurrentLevel(), p.LevelMultiplier());
            v.day = ProgressUtils::GetMilestoneFromLevel(v.level);
            v.vip = p.IS_VIP_LEVEL();
            for (PlayPhase ph : PlayPhasesControl::PHASES) {
                PhaseRecord r;
                r.phase = std::string(EnumName(ph));
                v.phases.push_back(std::move(r));
            }
            s.open = v;
            s.recordIndex = -1;
            s.timedCursor = -1;
            s.lastRewardCursor = -1;
        }
        if (s.open) {
            if (auto rp = rewards->CurrentPhase(); rp && rewards->PhaseCursor() != s.lastRewardCursor) {
                s.lastRewardCursor = rewards->PhaseCursor();
                s.open->rewardPhases.emplace_back(EnumName(*rp));
                s.rewardPlayer->begin(ctx, *rp);
                s.lastProgressTicks = engine.clock().gameTicks;
            }
        }
        // Rewards that ended before this player saw their visit open belong to no visit.
        if (s.visitEnded && !s.open) s.visitEnded = false;
        if (s.visitEnded && s.open) {
            s.visitEnded = false;
            closeRecord();
            s.open->coins = p.Currency();
            // What the customer wears on the way out, read off the figure itself.
            if (auto* handler = engine.findObjectOfType<CharacterHandler>(true))
                if (Character* c = handler->CurrentCharacter()) {
                    const Character::Look look = c->ShownLook();
                    auto orNull = [](int i) { return i >= 0 ? nlohmann::json(i) : nlohmann::json(); };
                    s.open->extra["look"] = {{"hair", look.hair.empty() ? nlohmann::json() : nlohmann::json(look.hair)},
                                             {"accessory", orNull(look.accessory)},
                                             {"extension", orNull(look.extension)},
                                             {"prop", orNull(look.prop)}};
                }
            s.open->extra["thirdStarCredit"] = phases->starRatingCounter;
            s.open->seconds = Time::time();
            if (auto st = flow->CurrentStateId()) s.open->endedIn = std::string(EnumName(*st));
            const nlohmann::json errands = s.errands->takeReport();
            for (const auto& [k, val] : errands.items()) s.open->extra[k] = val;
            s.rewardPlayer->report(s.open->extra);
            s.rewardPlayer->reset();
            // The timed events collected since the last visit ended (in the hub, before this
            // customer); their coins came outside the reward screens, so they are taken out of other.
            nlohmann::json timed = s.timed.takeCollected();
            int timedCoins = 0;
            for (const auto& c : timed)
                if (c.value("award", "") == "coins") timedCoins += c.value("amount", 0);
            s.open->extra["coinsEarned"] = {{"score", s.coins.score},         {"ad", s.coins.ad},
                                            {"tips", s.coins.tips},           {"timedEvent", timedCoins},
                                            {"other", s.coins.other - timedCoins}};
            s.open->extra["timedEvents"] = std::move(timed);
            // Every fall of the coins, wherever it happened; the side screens' own count is the same
            // as long as they are the only place coins are spent.
            s.open->extra["coinsSpent"] = s.coins.spent;
            s.coins = {};
            s.paidCursors.clear();
            // Counted, not kept: a run of any length holds one visit at a time.
            ++visitCount_;
            if (s.open->vip) ++vipVisitCount_;
            if (onVisit) onVisit(*s.open);
            if (!s.open->vip) ++done;
            s.open.reset();
            s.lastProgressTicks = engine.clock().gameTicks;
            if (done >= options_.levels) break;
        }

        // Nobody can touch the game while an advertisement covers the screen.
        const bool adOnScreen = runner_.kit() && runner_.kit()->adShowing();
        s.releaseTap(engine, runner_.input(), adOnScreen);
        const bool idle = runner_.input().idle() && !s.heldTap;
        if (idle && state && !adOnScreen) {
            switch (*state) {
            case GameState::Hub:
                if (s.timed.act(engine, runner_.input())) {
                    s.lastProgressTicks = engine.clock().gameTicks;
                } else if (shown(hub->btn_rvVIP)) {
                    // Most take the VIP customer; some let her go.
                    if (!s.vipWatch) s.vipWatch = options_.watchAds && s.choices.chance(0.85);
                    if (*s.vipWatch && usable(hub->btn_rvVIP))
                        Ui::queueTap(runner_.input(), *hub->btn_rvVIP);
                    else if (usable(hub->btn_skipVIP))
                        Ui::queueTap(runner_.input(), *hub->btn_skipVIP);
                } else if (hub->tapToStart) {
                    // With the customer in, the side screens first, then the level.
                    if (auto* b = hub->tapToStart->getComponent<Button>(); usable(b) && !s.errands->inHub(*hub))
                        Ui::queueTap(runner_.input(), *b);
                }
                break;
            case GameState::Play:
                if (auto ph = phases->CurrentPhase()) {
                    const int cursor = phases->PhaseCursor();
                    const int index = phaseIndex(*ph);
                    PhasePlayer* player = index >= 0 ? s.players[static_cast<std::size_t>(index)].get() : nullptr;
                    ctx.phaseSeconds = Clock::toSeconds(engine.clock().gameTicks - s.phaseStart);
                    ctx.extra = s.open && index >= 0 ? &s.open->phases[static_cast<std::size_t>(index)].extra : nullptr;
                    if (cursor != s.timedCursor) {
                        s.timedCursor = cursor;
                        s.phaseStart = engine.clock().gameTicks;
                        ctx.phaseSeconds = 0;
                        if (player) player->begin(ctx);
                    } else if (player) {
                        player->act(ctx);
                    }
                } else if (auto rp = rewards->CurrentPhase()) {
                    if (s.rewardPlayer->act(ctx, *rp)) s.lastProgressTicks = engine.clock().gameTicks;
                }
                break;
            default:
                s.errands->inSideScreen(*state);
                break;
            }
        }

        if (s.vipWatch && !(state == GameState::Hub && shown(hub->btn_rvVIP))) {
            // The offer has gone: taken (the VIP level is being played) or let go.
            if (!p.IS_VIP_LEVEL()) ++vipOffersSkipped_;
            s.vipWatch.reset();
        }
        if (idle) s.holdBackTap(engine, runner_.input());
        s.framePhase = rewards->CurrentPhase();
        s.frameCursor = rewards->PhaseCursor();
        runner_.step();
        if (s.open) {
            // Which phase the frame belonged to, and what the player's finger did in it.
            const auto ph = flow->CurrentStateId() == GameState::Play ? phases->CurrentPhase() : std::nullopt;
            const int index = ph ? phaseIndex(*ph) : -1;
            if (index != s.recordIndex) {
                closeRecord();
                if (index >= 0) {
                    // A phase the customer did not ask for passes within the frame it is entered,
                    // so one still current after a frame is being played.
                    s.open->phases[static_cast<std::size_t>(index)].played = true;
                    s.recordIndex = index;
                    recordStart = engine.clock().gameTicks;
                }
            }
            if (s.recordIndex >= 0) {
                PhaseRecord& r = s.open->phases[static_cast<std::size_t>(s.recordIndex)];
                if (Input::getMouseButtonDown()) ++r.presses;
                if (Input::getMouseButton()) ++r.dragFrames;
            }
        }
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
