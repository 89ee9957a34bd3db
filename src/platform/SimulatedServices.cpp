/*
 * Simulates an advertising kit whose answers depend on a policy and a seeded generator, and whose
 * effects arrive later in game time. Attaching creates a driver object in the engine, and after()
 * queues closings and notifications on it; without a driver the same callbacks run at once. Two
 * flags carry the state: ready_ says whether a rewarded advertisement is loaded, and showing_
 * blocks a second advertisement while one is open. Random draws happen in call order, so adding,
 * removing or reordering one changes every later outcome for the same seed.
 */
#include "platform/SimulatedServices.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SafeJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

namespace tressel {

using ojson = nlohmann::ordered_json;

namespace {

// Unlike the game's generator's stream, so a kit and the game seeded alike draw unrelated numbers.
constexpr std::uint64_t kKitStream = 0x5eed5e7f1ce5ad5ULL;

} // namespace

// ---- generator ----

void SimulatedServices::Generator::seed(std::uint64_t s) {
    state = 0;
    // The increment must be odd for the generator to run through its full period, hence the low
    // bit set after the shift.
    inc = (kKitStream << 1u) | 1u;
    next();
    state += s;
    next();
}

std::uint32_t SimulatedServices::Generator::next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask handles a rotation of 0: 32 - 0 would be an undefined shift by 32, while (32 & 31)
    // gives 0 and leaves the value unchanged.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t SimulatedServices::Generator::below(std::uint32_t bound) {
    if (bound <= 1) return 0;
    // This equals 2^32 mod bound. Redrawing values below it leaves a whole multiple of bound, so
    // every remainder is equally likely. For bound 10 it is 6, so draws 0 to 5 are rejected.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t r = next();
        if (r >= threshold) return r % bound;
    }
}

bool SimulatedServices::Generator::chance(float probability) {
    // Whole parts per million keep the comparison free of float rounding differences.
    const auto ppm = static_cast<std::uint32_t>(std::clamp(probability, 0.0f, 1.0f) * 1'000'000.0f + 0.5f);
    // A probability of 0 never succeeds and 1 always does, yet both still use up a draw. For 0.7
    // the results 0 to 699999 succeed.
    return below(1'000'000) < ppm;
}

float SimulatedServices::Generator::seconds(float minSeconds, float maxSeconds) {
    // Drawn in whole milliseconds so the moment lands on the same tick everywhere.
    const auto lo = static_cast<std::uint32_t>(std::max(0.0f, minSeconds) * 1000.0f + 0.5f);
    const auto hi = std::max(lo, static_cast<std::uint32_t>(std::max(0.0f, maxSeconds) * 1000.0f + 0.5f));
    // Both ends are included: 2 s and 12 s give lo 2000 and below(10001), so a draw of 3456 means
    // 5.456 s. An upper limit under the lower one is raised to it, and the result is then lo
    // without a draw.
    return static_cast<float>(lo + below(hi - lo + 1)) / 1000.0f;
}

// ---- kit ----

std::optional<SimulatedServices::Policy> SimulatedServices::policyFromName(std::string_view name) {
    if (name == "ready") return Policy::Ready;
    if (name == "none") return Policy::None;
    if (name == "flaky") return Policy::Flaky;
    return std::nullopt;
}

const char* SimulatedServices::policyName(Policy policy) {
    switch (policy) {
    case Policy::Ready: return "ready";
    case Policy::None: return "none";
    case Policy::Flaky: return "flaky";
    }
    return "ready";
}

SimulatedServices::SimulatedServices(Policy policy, std::uint64_t seed, ServiceTranscript& transcript)
    : SimulatedServices(policy, seed, Tuning{}, transcript) {}

SimulatedServices::SimulatedServices(Policy policy, std::uint64_t seed, Tuning tuning, ServiceTranscript& transcript)
    : RecordingServices(transcript), policy_(policy), tuning_(tuning) {
    rng_.seed(seed);
    // A kit that always has an advertisement has one loaded from the start; its notification
    // waits until the scene is there to hear it.
    ready_ = policy_ == Policy::Ready;
}

SimulatedServices::~SimulatedServices() {
    if (SimulatedServicesDriver* d = driver_.get()) {
        // The link is cut before the host is destroyed so that onDestroy() cannot reach back into
        // a kit that is being torn down. Destroying the host also drops the delayed calls that
        // captured this kit.
        d->kit = nullptr;
        d->gameObject()->engine().destroy(d->gameObject());
    }
    if (&Services::ads() == this) Services::install(nullptr, nullptr, nullptr);
}

void SimulatedServices::install() { Services::install(this, this, this); }

bool SimulatedServices::attached() const { return driver_.get() != nullptr; }

bool SimulatedServices::attach(Engine& engine) {
    if (attached()) {
        Log::error("SimulatedServices: already attached to an engine");
        return false;
    }
    GameObject* host = engine.createObject("SimulatedServices");
    engine.dontDestroyOnLoad(host);
    auto* driver = host->addComponent<SimulatedServicesDriver>();
    driver->kit = this;
    // Must be set before the scheduling below, because after() runs its callback immediately when
    // there is no driver.
    driver_ = driver;

    switch (policy_) {
    case Policy::Ready:
        // Raised directly rather than through setReady(), which would return early because ready_
        // has been true since construction.
        after(tuning_.loadSeconds, [this] {
            transcript_.record("RewardedReadyChanged", SafeJson::Dump(ojson{{"ready", true}}));
            RewardedReadyChanged.raise(true);
        });
        after(tuning_.bannerSeconds, [this] { showBanner(); });
        break;
    case Policy::Flaky:
        scheduleFlakyChange();
        after(tuning_.bannerSeconds, [this] { showBanner(); });
        break;
    case Policy::None: break;
    }
    return true;
}

void SimulatedServices::after(float seconds, std::function<void()> fn) {
    if (SimulatedServicesDriver* d = driver_.get()) {
        d->invoke(std::max(0.0f, seconds), std::move(fn));
        return;
    }
    fn();
}

void SimulatedServices::setReady(bool ready) {
    // Listeners hear changes only, and ready_ is updated before the event so that a listener
    // asking back sees the new value.
    if (ready_ == ready) return;
    ready_ = ready;
    transcript_.record("RewardedReadyChanged", SafeJson::Dump(ojson{{"ready", ready}}));
    RewardedReadyChanged.raise(ready);
}

void SimulatedServices::scheduleFlakyChange() {
    SimulatedServicesDriver* d = driver_.get();
    if (!d) return;
    // Cancelling the pending change keeps a single chain of changes running, even when
    // ShowRewarded() restarts the wait.
    if (flakyCall_ != 0) d->cancelInvoke(flakyCall_);
    const float wait = rng_.seconds(tuning_.flakyMinSeconds, tuning_.flakyMaxSeconds);
    flakyCall_ = d->invoke(wait, [this] {
        // Cleared first because this call has already fired. If a listener in setReady() shows an
        // advertisement and so schedules a change, the call below cancels that one and draws a new
        // wait.
        flakyCall_ = 0;
        setReady(!ready_);
        scheduleFlakyChange();
    });
}

void SimulatedServices::showBanner() {
    transcript_.record("BannerStatusChanged", SafeJson::Dump(ojson{{"height", tuning_.bannerHeight}}));
    BannerStatusChanged.raise(tuning_.bannerHeight);
}

bool SimulatedServices::IsRewardedReady() {
    transcript_.record("IsRewardedReady", SafeJson::Dump(ojson{{"result", ready_}}));
    return ready_;
}

void SimulatedServices::ShowRewarded(const std::string& location, std::function<void(bool)> onResult) {
    const bool shown = ready_ && !showing_;
    bool rewarded = false;
    // The outcome is drawn and recorded at the request, then delivered at closing. A refused
    // request draws nothing.
    if (shown) rewarded = policy_ == Policy::Flaky ? rng_.chance(tuning_.flakyRewardChance) : true;
    transcript_.record("ShowRewarded", SafeJson::Dump(ojson{{"location", location}, {"rewarded", rewarded}}));
    if (shown) {
        // Set before the readiness change is raised, so a listener that asks for another
        // advertisement at that moment is refused.
        showing_ = true;
        // The flaky kit's advertisement is used up; another one loads later.
        if (policy_ == Policy::Flaky) {
            setReady(false);
            scheduleFlakyChange();
        }
    }
    // Once attached, the caller never hears back inside its own call, as with a real kit.
    after(shown ? tuning_.rewardedSeconds : 0.0f, [this, location, rewarded, shown, onResult = std::move(onResult)] {
        // Only a request that was shown clears the flag. With a 5 s advertisement opened at 10 s,
        // a request refused at 12 s reports back without ending the first. Clearing before the
        // callback lets the callback request the next advertisement.
        if (shown) showing_ = false;
        transcript_.record("RewardedClosed", SafeJson::Dump(ojson{{"location", location}, {"rewarded", rewarded}}));
        if (onResult) onResult(rewarded);
    });
}

void SimulatedServices::ShowInterstitial(const std::string& location, std::function<void()> onContinue) {
    bool shown = false;
    if (!showing_) {
        // Interstitials do not depend on ready_, and the flaky policy draws only when nothing is
        // on screen. When none is shown, onContinue still runs, so play is never left waiting.
        if (policy_ == Policy::Ready) shown = true;
        else if (policy_ == Policy::Flaky) shown = rng_.chance(tuning_.flakyInterstitialChance);
    }
    transcript_.record("ShowInterstitial", SafeJson::Dump(ojson{{"location", location}}));
    if (shown) showing_ = true;
    after(shown ? tuning_.interstitialSeconds : 0.0f, [this, location, shown, onContinue = std::move(onContinue)] {
        if (shown) showing_ = false;
        transcript_.record("InterstitialClosed", SafeJson::Dump(ojson{{"location", location}, {"shown", shown}}));
        if (onContinue) onContinue();
    });
}

bool SimulatedServices::writeTranscript(const std::string& path) const { return writeTranscriptFile(transcript_, path); }

void SimulatedServicesDriver::onDestroy() {
    // The engine is going first: advertisements still on screen never close.
    if (kit) kit->showing_ = false;
}

bool writeTranscriptFile(const ServiceTranscript& transcript, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::error("cannot write the services transcript to '" + path + "'");
        return false;
    }
    for (const std::string& line : transcript.lines()) out << line << '\n';
    // Flushing before the check brings out write errors that buffering would otherwise hide until
    // the stream closes.
    out.flush();
    if (!out) {
        Log::error("writing the services transcript to '" + path + "' failed");
        return false;
    }
    return true;
}

} // namespace tressel
