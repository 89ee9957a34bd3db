#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tressel {

enum class HapticImpact { Light, Medium, Heavy };

// One impact as the journal keeps it.
struct HapticEvent {
    std::int64_t frame = 0;
    float time = 0; // game time in seconds
    std::string source; // name of the player's object
    HapticImpact impact = HapticImpact::Medium;
};

// The haptics package's player of impacts. Headless, every impact is written to a process-wide
// journal so tests can tell what was felt and when.
class HapticFeedback : public Component {
public:
    void lightImpact() { play(HapticImpact::Light); }
    void mediumImpact() { play(HapticImpact::Medium); }
    void heavyImpact() { play(HapticImpact::Heavy); }
    void play(HapticImpact impact);
};

class Haptics {
public:
    // The latest impacts, in order: at most kJournalKept (the older half goes when it is full).
    static constexpr std::size_t kJournalKept = 4096;
    static const std::vector<HapticEvent>& journal();
    static void clearJournal();
    // Among the impacts kept.
    static std::size_t count(HapticImpact impact);

private:
    friend class HapticFeedback;
    static std::vector<HapticEvent>& mutableJournal();
};

} // namespace tressel
