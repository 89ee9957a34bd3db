#pragma once

#include "platform/Event.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tressel {

// One analytics parameter value; parameters keep the order the caller gives them.
using ParamValue = std::variant<bool, int, double, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, ParamValue>>;

// The publisher kit's advertising.
class AdsService {
public:
    virtual ~AdsService() = default;
    virtual bool IsRewardedReady() = 0;
    // onResult(true) when the reward was earned.
    virtual void ShowRewarded(const std::string& location, std::function<void(bool)> onResult) = 0;
    // onContinue runs when play may go on.
    virtual void ShowInterstitial(const std::string& location, std::function<void()> onContinue) = 0;

    Event<bool> RewardedReadyChanged;
    Event<float> BannerStatusChanged;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogCustomEvent(const std::string& name, const AnalyticsParams& params) = 0;
    virtual void LogTargetedEvent(int target, const std::string& name, const AnalyticsParams& params) = 0;
    virtual void ProgressionMissionStarted(int level) = 0;
    virtual void ProgressionMissionCompleted() = 0;
    virtual void ProgressionLevelUp(int level) = 0;
    virtual void AddBreadcrumb(const std::string& text) = 0;
};

class ConsentService {
public:
    virtual ~ConsentService() = default;
    virtual bool ShouldShowPrivacySettings() = 0;
    virtual void ShowPrivacySettings() = 0;
    virtual void ShowPrivacyPolicy() = 0;
    virtual void ShowTermsOfUse() = 0;
    virtual void ShowRateUs() = 0;
};

// Appends every call made on the kit to a transcript: one compact JSON object per line with
// "frame", "t" (game time in seconds), "call" and the call's arguments by name. Lines are kept in
// memory (for tests), written to a file as they come, both, or neither: a long run that keeps
// them nowhere costs nothing for them.
class ServiceTranscript {
public:
    using Clock = std::function<std::pair<std::int64_t, double>()>;

    ServiceTranscript() = default;
    ~ServiceTranscript();
    ServiceTranscript(const ServiceTranscript&) = delete;
    ServiceTranscript& operator=(const ServiceTranscript&) = delete;

    void setClock(Clock clock) { clock_ = std::move(clock); }
    // args is a JSON object text of the call's arguments ("{}" for none).
    void record(const std::string& call, const std::string& argsJson);
    // Whether a line recorded now goes anywhere.
    bool recording() const { return keepLines_ || file_; }

    // Kept in memory unless switched off; switching off drops the lines kept so far.
    void setKeepLines(bool keep);
    // Writes the lines kept so far and every line after to the file (replaced). False, with a
    // log line, when it cannot be created.
    bool streamTo(const std::string& path);
    // Closes the file; false when a line could not be written.
    bool closeStream();

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    bool contains(const std::string& fragment) const;
    std::size_t count(const std::string& call) const;

private:
    void writeLine(const std::string& line);

    Clock clock_;
    bool keepLines_ = true;
    std::vector<std::string> lines_;
    std::FILE* file_ = nullptr;
    std::string filePath_;
    bool writeFailed_ = false;
};

// The recording kit: answers with fixed results and writes every call to the transcript.
// Advertisements complete at once (rewarded with rewardResult) unless completion is deferred.
class RecordingServices : public AdsService, public AnalyticsService, public ConsentService {
public:
    explicit RecordingServices(ServiceTranscript& transcript) : transcript_(transcript) {}

    bool rewardedReady = false;
    bool rewardResult = true;
    bool shouldShowPrivacySettings = false;

    bool IsRewardedReady() override;
    void ShowRewarded(const std::string& location, std::function<void(bool)> onResult) override;
    void ShowInterstitial(const std::string& location, std::function<void()> onContinue) override;

    void LogCustomEvent(const std::string& name, const AnalyticsParams& params) override;
    void LogTargetedEvent(int target, const std::string& name, const AnalyticsParams& params) override;
    void ProgressionMissionStarted(int level) override;
    void ProgressionMissionCompleted() override;
    void ProgressionLevelUp(int level) override;
    void AddBreadcrumb(const std::string& text) override;

    bool ShouldShowPrivacySettings() override;
    void ShowPrivacySettings() override;
    void ShowPrivacyPolicy() override;
    void ShowTermsOfUse() override;
    void ShowRateUs() override;

protected:
    ServiceTranscript& transcript_;
};

// Where the game reaches the services kit. The runner installs the kit of its choice;
// until then a recording kit answers, so no caller ever meets a missing service.
class Services {
public:
    static AdsService& ads();
    static AnalyticsService& analytics();
    static ConsentService& consent();
    static ServiceTranscript& transcript();

    static void install(AdsService* ads, AnalyticsService* analytics, ConsentService* consent);
    // Back to the built-in recording kit with an empty transcript, cleared events and flags. Where
    // the transcript's lines go (kept, a file) stays as its owner set it, across restarts too.
    static void reset();

    // Raised by the kit when its remote configuration has arrived.
    static Event<>& RemoteConfigReady();
    // True when the application process started fresh rather than resumed.
    static bool AppStartedFromScratch;

    // The built-in recording kit, for tests that tune its answers.
    static RecordingServices& recorder();
};

// Formats analytics parameters as a JSON object text, in the given order.
std::string paramsToJson(const AnalyticsParams& params);

} // namespace tressel
