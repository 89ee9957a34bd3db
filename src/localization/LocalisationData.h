#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tressel {

struct LocalisationItem {
    std::string key;
    std::string value;
};

// The older service's file: the same shape as a translation file.
struct LocalisationData {
    std::vector<LocalisationItem> items;

    // Never throws; the well-formed items of the text, with what was wrong in `problem`.
    static LocalisationData FromJson(std::string_view text, std::string& problem);
};

} // namespace tressel
