/*
 * Stamps each impact with the frame, the game time and the name of its object, and appends it to
 * one process-wide journal that the static readers scan or clear.
 */
#include "platform/Haptics.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>

namespace tressel {

void HapticFeedback::play(HapticImpact impact) {
    HapticEvent e;
    e.frame = Time::frameCount();
    e.time = Time::time();
    // A player attached to no object still records its impact, with an empty source.
    e.source = gameObject() ? gameObject()->name() : std::string();
    e.impact = impact;
    auto& journal = Haptics::mutableJournal();
    // A long run feels impacts without end: keep the latest few thousand, dropping the older half.
    if (journal.size() >= Haptics::kJournalKept)
        journal.erase(journal.begin(), journal.begin() + static_cast<std::ptrdiff_t>(Haptics::kJournalKept / 2));
    // At 4096 entries the oldest 2048 have just gone, so this push leaves 2049.
    journal.push_back(std::move(e));
}

std::vector<HapticEvent>& Haptics::mutableJournal() {
    static std::vector<HapticEvent> journal;
    return journal;
}

const std::vector<HapticEvent>& Haptics::journal() { return mutableJournal(); }

void Haptics::clearJournal() { mutableJournal().clear(); }

std::size_t Haptics::count(HapticImpact impact) {
    return static_cast<std::size_t>(
        std::count_if(journal().begin(), journal().end(), [impact](const HapticEvent& e) { return e.impact == impact; }));
}

} // namespace tressel
