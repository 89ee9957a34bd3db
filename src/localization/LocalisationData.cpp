/*
 * Reads through the newer translation-file parser and moves its strings into the older item type;
 * problem is overwritten on every call, and becomes empty after a clean read.
 */
#include "localization/LocalisationData.h"

#include "localization/LocalizationData.h"

namespace tressel {

LocalisationData LocalisationData::FromJson(std::string_view text, std::string& problem) {
    LocalizationData::ReadResult read = LocalizationData::FromJson(text);
    problem = std::move(read.problem);
    LocalisationData out;
    out.items.reserve(read.data.items.size());
    for (LocalizationItem& item : read.data.items) out.items.push_back({std::move(item.key), std::move(item.value)});
    return out;
}

} // namespace tressel
