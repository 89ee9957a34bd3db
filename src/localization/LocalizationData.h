#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tressel {

struct LocalizationItem {
    std::string key;
    std::string value;
};

// A translation file: {"items":[{"key":"…","value":"…"}, …]}.
struct LocalizationData {
    std::vector<LocalizationItem> items;

    // What reading a file gave: the well-formed items in file order, and what was wrong.
    struct ReadResult;
    // Never throws. Text that is not JSON, has no "items" array, or items without a string
    // "key" and "value" yields what is well formed; `problem` says what was not.
    static ReadResult FromJson(std::string_view text);
};

struct LocalizationData::ReadResult {
    LocalizationData data;
    // False when the text as a whole was unusable (not JSON, too big or deep, no "items" array).
    bool readable = false;
    std::size_t skippedItems = 0;
    // Empty when everything read.
    std::string problem;
};

} // namespace tressel
