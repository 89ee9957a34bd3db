#pragma once

#include "platform/Component.h"
#include "platform/Resources.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tressel {

// A sound clip: headless, only a name and a length.
struct AudioClip : Resource {
    std::string name;
    float lengthSeconds = 1.0f;
};

// One thing a sound source was asked to do, as the journal keeps it.
struct AudioEvent {
    enum class Action { Play, Resume, Stop, Pause };
    std::int64_t frame = 0;
    float time = 0;     // game time in seconds
    std::string source; // name of the source's object
    Action action = Action::Play;
    std::string clip;   // name of the clip last played; empty if none was
    float volume = 1.0f;
    bool mute = false;
};

// A sound source. Nothing is heard headless: every play, resume, stop and pause is written to a
// process-wide journal so tests can tell what played. A source without loop stops playing once
// its clip's length of game time has passed since it was played (time paused does not count).
// Hiding the source stops it; a hidden source refuses to play.
class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;

    // Plays clip from its start; a paused source with the same clip resumes where it paused.
    void play();
    void stop();
    void pause();
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    // The clip that play() last started, or none once stopped.
    const AudioClip* playingClip() const { return state_ == State::Stopped ? nullptr : playing_; }
    // Game time in seconds into the clip (wrapping when looping).
    float playbackTime() const;

protected:
    void onDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    std::int64_t elapsedTicks() const;
    void record(AudioEvent::Action action) const;

    State state_ = State::Stopped;
    const AudioClip* playing_ = nullptr;
    // Kept at play time, so a source never reads a clip that was unloaded since.
    std::string playingName_;
    std::int64_t playingLength_ = 0;
    std::int64_t startedAt_ = 0;   // game ticks when playback last began or resumed
    std::int64_t playedBefore_ = 0; // ticks played before the last pause
};

class Audio {
public:
    // Registers a clip resource at path.
    static const AudioClip& addClip(const std::string& path, std::string name, float lengthSeconds);

    // The latest entries, in order: at most kJournalKept (the older half goes when it is full).
    static constexpr std::size_t kJournalKept = 4096;
    static const std::vector<AudioEvent>& journal();
    static void clearJournal();
    // The journal entries of one source, by its object's name.
    static std::vector<AudioEvent> journalOf(const std::string& source);

private:
    friend class AudioSource;
    static std::vector<AudioEvent>& mutableJournal();
};

} // namespace tressel
