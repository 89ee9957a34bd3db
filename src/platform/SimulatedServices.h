#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Services.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tressel {

class Engine;
class SimulatedServicesDriver;

// A stand-in for the publisher kit that behaves like one: advertisements take seconds of game
// time before their callback, readiness arrives as notifications, and a banner appears at start.
// Every call still goes to the transcript in the recording kit's format, with a line for each
// notification raised and each advertisement closed.
//
// Its randomness comes from its own generator seeded from the run's seed, never from
// tressel::Random, so switching advertisements on does not shift the game's random numbers.
// Same seed, same input, same frame step: the same transcript, byte for byte.
//
//   SimulatedServices kit(SimulatedServices::Policy::Flaky, seed);
//   kit.install();                  // after anything that calls Services::reset()
//   kit.attach(engine);             // before the first scene is built
//   ... run ...
//   kit.writeTranscript(path);
// Destroying the kit detaches it from the engine and uninstalls it if it is still installed;
// destroying the engine first is safe too.
class SimulatedServices : public RecordingServices {
public:
    enum class Policy {
        Ready, // always ready, every rewarded advertisement is earned
        None,  // never ready: no rewarded, no interstitial, no banner
        Flaky, // readiness comes and goes at random moments; some rewards are not earned
    };
    // "ready", "none" or "flaky".
    static std::optional<Policy> policyFromName(std::string_view name);
    static const char* policyName(Policy policy);

    // Durations in seconds of game time; chances from 0 to 1.
    struct Tuning {
        float loadSeconds = 1.0f;          // until the first readiness notification
        float bannerSeconds = 1.5f;        // until the banner shows
        float bannerHeight = 150.0f;       // pixels
        float rewardedSeconds = 5.0f;      // a rewarded advertisement on screen
        float interstitialSeconds = 3.0f;  // an interstitial on screen
        float flakyMinSeconds = 2.0f;      // between two readiness changes
        float flakyMaxSeconds = 12.0f;
        float flakyRewardChance = 0.7f;
        float flakyInterstitialChance = 0.5f;
    };

    SimulatedServices(Policy policy, std::uint64_t seed, ServiceTranscript& transcript = Services::transcript());
    SimulatedServices(Policy policy, std::uint64_t seed, Tuning tuning,
                      ServiceTranscript& transcript = Services::transcript());
    ~SimulatedServices() override;
    SimulatedServices(const SimulatedServices&) = delete;
    SimulatedServices& operator=(const SimulatedServices&) = delete;

    // Makes this kit the one the game reaches through Services.
    void install();
    // Puts the kit's clock on a persistent object of the engine: advertisements and readiness
    // changes are then timed by that engine's game time. Until attached, advertisements close at
    // once. A second attach is refused.
    bool attach(Engine& engine);
    bool attached() const;

    // The transcript as text, one line per call, each ending in a line break.
    bool writeTranscript(const std::string& path) const;

    Policy policy() const { return policy_; }
    const Tuning& tuning() const { return tuning_; }
    // True while an advertisement is on screen; a request meanwhile is answered "not shown".
    bool adShowing() const { return showing_; }

    bool IsRewardedReady() override;
    void ShowRewarded(const std::string& location, std::function<void(bool)> onResult) override;
    void ShowInterstitial(const std::string& location, std::function<void()> onContinue) override;

private:
    friend class SimulatedServicesDriver;

    // PCG32 with its own stream, so equal seeds do not mirror the game's generator.
    struct Generator {
        std::uint64_t state = 0;
        std::uint64_t inc = 1;
        void seed(std::uint64_t seed);
        std::uint32_t next();
        std::uint32_t below(std::uint32_t bound);
        bool chance(float probability);
        float seconds(float minSeconds, float maxSeconds);
    };

    // Runs fn after the given game time, or at once when the kit has no clock.
    void after(float seconds, std::function<void()> fn);
    void setReady(bool ready);
    void scheduleFlakyChange();
    void showBanner();

    Policy policy_;
    Tuning tuning_;
    Generator rng_;
    bool ready_ = false;
    bool showing_ = false;
    std::uint64_t flakyCall_ = 0;
    Ref<SimulatedServicesDriver> driver_;
};

// The kit's clock in the scene: delayed calls on it are timed by game time and go with it.
class SimulatedServicesDriver : public Component {
public:
    SimulatedServices* kit = nullptr;

protected:
    void onDestroy() override;
};

// Writes the transcript's lines to a file, each followed by a line break. False (and a log
// line) when the file cannot be written.
bool writeTranscriptFile(const ServiceTranscript& transcript, const std::string& path);

} // namespace tressel
