#pragma once

#include "platform/Component.h"

namespace tressel {

// On a phone this puts the running thread on the invariant culture, so numbers and texts are
// formatted alike on every device. The program has no thread culture: nothing of the game
// formats through the C or C++ locale (FormatText writes numbers with std::to_chars), so there
// is nothing to switch and the component does nothing. It stays so scenes can hold it.
class ArabicLangFix : public Component {
protected:
    void awake() override;
};

} // namespace tressel
