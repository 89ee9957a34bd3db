/*
 * Holds the process-wide registry through which callers reach advertising, analytics and consent,
 * along with the built-in kit that answers until another is installed. A call on that kit builds a
 * JSON object of its arguments and passes it to the shared transcript, which adds frame, time and
 * call name, then writes the line to the open stream, to memory, or to both. The registry, its
 * transcript and its recorder live in one function-local static, so they are built on first use
 * and a null service pointer falls back to the recorder.
 */
#include "platform/Services.h"

#include "platform/Log.h"
#include "platform/SafeJson.h"

#include <nlohmann/json.hpp>

namespace tressel {

using ojson = nlohmann::ordered_json;

namespace {

// The JSON type follows the variant's active alternative, so a bool true is written as true and an
// int 1 as 1.
ojson paramValueJson(const ParamValue& v) {
    return std::visit([](const auto& x) { return ojson(x); }, v);
}

ojson paramsJson(const AnalyticsParams& params) {
    ojson o = ojson::object();
    // A repeated key keeps its first position but takes the last value: a=1, b=2, a=3 gives
    // {"a":3,"b":2}.
    for (const auto& [k, v] : params) o[k] = paramValueJson(v);
    return o;
}

} // namespace

std::string paramsToJson(const AnalyticsParams& params) { return SafeJson::Dump(paramsJson(params)); }

ServiceTranscript::~ServiceTranscript() { closeStream(); }

void ServiceTranscript::setKeepLines(bool keep) {
    keepLines_ = keep;
    if (!keep) {
        lines_.clear();
        lines_.shrink_to_fit();
    }
}

bool ServiceTranscript::streamTo(const std::string& path) {
    // An earlier stream is closed even if the new path then fails to open.
    closeStream();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        Log::error("cannot write the services transcript to '" + path + "'");
        return false;
    }
    filePath_ = path;
    writeFailed_ = false;
    // The lines kept so far are replayed first, so the file starts with them in order. A write
    // failure here is remembered and reported by closeStream().
    for (const std::string& l : lines_) writeLine(l);
    return true;
}

bool ServiceTranscript::closeStream() {
    if (!file_) return true;
    bool ok = !writeFailed_;
    // Buffered text may reach the disk only at fclose, so its result counts as much as the earlier
    // writes.
    if (std::fclose(file_) != 0) ok = false;
    file_ = nullptr;
    if (!ok) Log::error("writing the services transcript to '" + filePath_ + "' failed");
    writeFailed_ = false;
    return ok;
}

void ServiceTranscript::writeLine(const std::string& line) {
    // After one failed write the rest of the stream is skipped, so no later line lands behind a
    // gap. The caller must have checked that file_ is open.
    if (writeFailed_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF)
        writeFailed_ = true;
}

void ServiceTranscript::record(const std::string& call, const std::string& argsJson) {
    // Leaves before the clock is asked or any JSON is built, which keeps an unrecorded call cheap.
    if (!recording()) return;
    ojson line = ojson::object();
    auto [frame, t] = clock_ ? clock_() : std::pair<std::int64_t, double>{0, 0.0};
    line["frame"] = frame;
    // Fixed precision keeps the transcript byte-identical across machines.
    line["t"] = static_cast<double>(static_cast<std::int64_t>(t * 1000.0 + (t >= 0 ? 0.5 : -0.5))) / 1000.0;
    line["call"] = call;
    // Exceptions are off: text that does not parse yields a discarded value, which is not an
    // object, so the line is still recorded, just without arguments.
    ojson args = ojson::parse(argsJson, nullptr, false);
    if (args.is_object())
        for (auto& [k, v] : args.items()) line[k] = v;
    std::string text = SafeJson::Dump(line);
    if (file_) writeLine(text);
    if (keepLines_) lines_.push_back(std::move(text));
}

// Searches the lines in memory, so it finds nothing while keeping is switched off, even if a file
// is being streamed.
bool ServiceTranscript::contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

std::size_t ServiceTranscript::count(const std::string& call) const {
    // The closing quote makes the name match whole: counting "ShowPrivacy" does not pick up
    // "ShowPrivacyPolicy".
    const std::string needle = "\"call\":\"" + call + "\"";
    std::size_t n = 0;
    for (const auto& l : lines_) n += l.find(needle) != std::string::npos ? 1 : 0;
    return n;
}

bool RecordingServices::IsRewardedReady() {
    transcript_.record("IsRewardedReady", SafeJson::Dump(ojson{{"result", rewardedReady}}));
    return rewardedReady;
}

void RecordingServices::ShowRewarded(const std::string& location, std::function<void(bool)> onResult) {
    transcript_.record("ShowRewarded", SafeJson::Dump(ojson{{"location", location}, {"rewarded", rewardResult}}));
    // The callback runs inside this call but after the record, so anything it calls in turn
    // appears later in the transcript.
    if (onResult) onResult(rewardResult);
}

void RecordingServices::ShowInterstitial(const std::string& location, std::function<void()> onContinue) {
    transcript_.record("ShowInterstitial", SafeJson::Dump(ojson{{"location", location}}));
    if (onContinue) onContinue();
}

void RecordingServices::LogCustomEvent(const std::string& name, const AnalyticsParams& params) {
    ojson a = ojson::object();
    a["name"] = name;
    // Nested under their own key, so a parameter named "t" or "frame" cannot overwrite the line's
    // own field.
    a["params"] = paramsJson(params);
    transcript_.record("LogCustomEvent", SafeJson::Dump(a));
}

void RecordingServices::LogTargetedEvent(int target, const std::string& name, const AnalyticsParams& params) {
    ojson a = ojson::object();
    a["target"] = target;
    a["name"] = name;
    a["params"] = paramsJson(params);
    transcript_.record("LogTargetedEvent", SafeJson::Dump(a));
}

void RecordingServices::ProgressionMissionStarted(int level) {
    transcript_.record("ProgressionMissionStarted", SafeJson::Dump(ojson{{"level", level}}));
}

void RecordingServices::ProgressionMissionCompleted() { transcript_.record("ProgressionMissionCompleted", "{}"); }

void RecordingServices::ProgressionLevelUp(int level) {
    transcript_.record("ProgressionLevelUp", SafeJson::Dump(ojson{{"level", level}}));
}

void RecordingServices::AddBreadcrumb(const std::string& text) {
    transcript_.record("AddBreadcrumb", SafeJson::Dump(ojson{{"text", text}}));
}

bool RecordingServices::ShouldShowPrivacySettings() {
    transcript_.record("ShouldShowPrivacySettings", SafeJson::Dump(ojson{{"result", shouldShowPrivacySettings}}));
    return shouldShowPrivacySettings;
}

void RecordingServices::ShowPrivacySettings() { transcript_.record("ShowPrivacySettings", "{}"); }
void RecordingServices::ShowPrivacyPolicy() { transcript_.record("ShowPrivacyPolicy", "{}"); }
void RecordingServices::ShowTermsOfUse() { transcript_.record("ShowTermsOfUse", "{}"); }
void RecordingServices::ShowRateUs() { transcript_.record("ShowRateUs", "{}"); }

namespace {
// Member order matters: the recorder binds a reference to the transcript and the three pointers
// take the recorder's address, so each must be declared after what it refers to.
struct Installed {
    ServiceTranscript transcript;
    RecordingServices recorder{transcript};
    AdsService* ads = &recorder;
    AnalyticsService* analytics = &recorder;
    ConsentService* consent = &recorder;
    Event<> remoteConfigReady;
};
Installed& installed() {
    static Installed i;
    return i;
}
} // namespace

bool Services::AppStartedFromScratch = true;

AdsService& Services::ads() { return *installed().ads; }
AnalyticsService& Services::analytics() { return *installed().analytics; }
ConsentService& Services::consent() { return *installed().consent; }
ServiceTranscript& Services::transcript() { return installed().transcript; }
RecordingServices& Services::recorder() { return installed().recorder; }
Event<>& Services::RemoteConfigReady() { return installed().remoteConfigReady; }

// The pointers are stored without ownership, so an installed kit must outlive its use here or be
// replaced first. Each null argument selects the recorder for that service alone.
void Services::install(AdsService* ads, AnalyticsService* analytics, ConsentService* consent) {
    Installed& i = installed();
    i.ads = ads ? ads : &i.recorder;
    i.analytics = analytics ? analytics : &i.recorder;
    i.consent = consent ? consent : &i.recorder;
}

void Services::reset() {
    Installed& i = installed();
    i.ads = &i.recorder;
    i.analytics = &i.recorder;
    i.consent = &i.recorder;
    i.recorder.rewardedReady = false;
    i.recorder.rewardResult = true;
    i.recorder.shouldShowPrivacySettings = false;
    // These are the recorder's own events; listeners on another kit that was installed stay
    // subscribed to that kit.
    i.recorder.RewardedReadyChanged.clear();
    i.recorder.BannerStatusChanged.clear();
    i.remoteConfigReady.clear();
    i.transcript.clear();
    // With no clock, lines recorded from here on carry frame 0 and time 0 until a new one is set.
    i.transcript.setClock({});
    AppStartedFromScratch = true;
}

} // namespace tressel
