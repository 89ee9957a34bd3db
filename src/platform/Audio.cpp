/*
 * Keeps silent sound sources on the game clock and writes what they do to a process-wide journal.
 * No position is advanced frame by frame: it is worked out on demand from the tick when playback
 * last began plus the ticks banked at the last pause. Reaching the end therefore changes no state;
 * isPlaying() notices it by comparing ticks with the length kept at play time.
 */
#include "platform/Audio.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace tressel {

namespace {
std::int64_t clipTicks(const AudioClip* clip) { return clip ? Clock::toTicks(clip->lengthSeconds) : 0; }
} // namespace

// Played at tick 100, paused at 130 and resumed at 200, a source has 30 + 10 = 40 ticks behind it
// at tick 210. The result is not cut to the clip's length; callers do that.
std::int64_t AudioSource::elapsedTicks() const {
    switch (state_) {
    case State::Playing:
        return playedBefore_ + (Time::clock().gameTicks - startedAt_);
    case State::Paused:
        return playedBefore_;
    case State::Stopped:
        break;
    }
    return 0;
}

void AudioSource::play() {
    if (!gameObject() || !gameObject()->activeInHierarchy() || !enabled()) {
        Log::warning("Can not play a hidden audio source: " + (gameObject() ? gameObject()->name() : std::string()));
        return;
    }
    if (!clip) {
        // Nothing to play: the source falls silent, as taking its clip away does.
        if (state_ != State::Stopped) stop();
        return;
    }
    // The length test matters when loop was cleared during the pause: 250 ticks banked on a
    // 100-tick clip leave nothing to resume, so it starts over.
    const bool resume = state_ == State::Paused && playing_ == clip && (loop || playedBefore_ < playingLength_);
    if (!resume) {
        playing_ = clip;
        playingName_ = clip->name;
        playingLength_ = clipTicks(clip);
        playedBefore_ = 0;
    }
    state_ = State::Playing;
    startedAt_ = Time::clock().gameTicks;
    record(resume ? AudioEvent::Action::Resume : AudioEvent::Action::Play);
}

void AudioSource::stop() {
    state_ = State::Stopped;
    playedBefore_ = 0;
    record(AudioEvent::Action::Stop);
}

void AudioSource::pause() {
    // A clip that has run out banks nothing and stays in Playing, so the next play() starts it
    // afresh. The request is journaled either way.
    if (isPlaying()) {
        playedBefore_ = elapsedTicks();
        state_ = State::Paused;
    }
    record(AudioEvent::Action::Pause);
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing) return false;
    return loop || elapsedTicks() < playingLength_;
}

float AudioSource::playbackTime() const {
    const std::int64_t length = playingLength_;
    std::int64_t t = elapsedTicks();
    // With a length of 100 and 250 ticks elapsed, a loop gives 50 and a single play gives 100. The
    // length check keeps the modulo from dividing by zero.
    if (length > 0) t = loop ? t % length : (t < length ? t : length);
    return Clock::toSeconds(t);
}

void AudioSource::onDisable() {
    if (state_ != State::Stopped) stop();
}

void AudioSource::record(AudioEvent::Action action) const {
    AudioEvent e;
    e.frame = Time::frameCount();
    e.time = Time::time();
    e.source = gameObject() ? gameObject()->name() : std::string();
    e.action = action;
    // The name kept at play time: a stop at teardown may come after the clip was unloaded.
    e.clip = playingName_;
    e.volume = volume;
    e.mute = mute;
    auto& journal = Audio::mutableJournal();
    // A long run plays sounds without end: keep the latest few thousand, dropping the older half.
    if (journal.size() >= Audio::kJournalKept)
        journal.erase(journal.begin(), journal.begin() + static_cast<std::ptrdiff_t>(Audio::kJournalKept / 2));
    journal.push_back(std::move(e));
}

const AudioClip& Audio::addClip(const std::string& path, std::string name, float lengthSeconds) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.lengthSeconds = lengthSeconds;
    return Resources::add(path, std::move(clip));
}

std::vector<AudioEvent>& Audio::mutableJournal() {
    static std::vector<AudioEvent> journal;
    return journal;
}

const std::vector<AudioEvent>& Audio::journal() { return mutableJournal(); }

void Audio::clearJournal() { mutableJournal().clear(); }

std::vector<AudioEvent> Audio::journalOf(const std::string& source) {
    // Copies, so later trimming of the journal leaves them intact. Objects sharing a name are
    // mixed together.
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : journal())
        if (e.source == source) out.push_back(e);
    return out;
}

} // namespace tressel
