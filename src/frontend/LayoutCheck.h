#pragma once

#include "frontend/DrawList.h"

#include <string>
#include <vector>

namespace tressel {

// What makes a frame hard to read or to play, found in its draw list.
struct LayoutProblem {
    enum class Kind { Overlap, TooBig, OffScreen, Unmarked };
    Kind kind = Kind::Overlap;
    std::string first, second; // objects (second only for an overlap)
    std::string text;          // the text concerned, or both joined by " / "
    // One line: what and where.
    std::string describe() const;
    // The same problem in another frame has the same key.
    std::string key() const;
};

// Two shown texts over each other (unless something opaque painted between them hides the
// lower), a text larger than its box or out of the screen, a usable control with neither label
// nor icon. Texts faded out of sight or wholly off the screen are not looked at.
// With the frame before, a text that moved since (a panel sliding in or away) is not taken for
// cut off by the screen's edge while it moves.
std::vector<LayoutProblem> checkLayout(const DrawList& list, const DrawList* before = nullptr);

} // namespace tressel
