#pragma once

namespace tressel {

// Identifiers of the popups the popup manager knows.
enum class PopupId { Items = 0, Confirmation = 1 };

} // namespace tressel
