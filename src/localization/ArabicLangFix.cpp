#include "localization/ArabicLangFix.h"

namespace tressel {

// Nothing to switch: see the header.
void ArabicLangFix::awake() {}

} // namespace tressel
