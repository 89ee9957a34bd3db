/*
 * Turns the text of a translation file into key and value pairs. Faults of the whole text end the
 * read early with readable still false, while a faulty item is only counted and passed over.
 */
#include "localization/LocalizationData.h"

#include "platform/SafeJson.h"

#include <nlohmann/json.hpp>


namespace tressel {

namespace {

// Far above any translation file we ship; damaged or hostile text meets these, nothing else.
constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;
// A well-formed file nests three levels: the outer object, the array and an item.
constexpr int kMaxDepth = 16;

} // namespace

LocalizationData::ReadResult LocalizationData::FromJson(std::string_view text) {
    ReadResult r;
    std::string why;
    const std::optional<nlohmann::json> parsed = SafeJson::Parse(text, why, kMaxBytes, kMaxDepth);
    if (!parsed) {
        r.problem = "the text is " + why;
        return r;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        r.problem = "the text is not a JSON object";
        return r;
    }
    auto items = doc.find("items");
    if (items == doc.end() || !items->is_array()) {
        r.problem = "there is no \"items\" array";
        return r;
    }
    // Set before the items are looked at, so an empty array, or one with only bad items, still
    // counts as readable.
    r.readable = true;
    for (const nlohmann::json& item : *items) {
        if (!item.is_object()) {
            ++r.skippedItems;
            continue;
        }
        auto key = item.find("key");
        auto value = item.find("value");
        // The end checks must come first, since a missing member has no value to test.
        if (key == item.end() || value == item.end() || !key->is_string() || !value->is_string()) {
            ++r.skippedItems;
            continue;
        }
        r.data.items.push_back({key->get<std::string>(), value->get<std::string>()});
    }
    // With three items, one lacking its value, two are kept and problem reports 1 skipped.
    if (r.skippedItems > 0)
        r.problem = std::to_string(r.skippedItems) + " item(s) without a string \"key\" and \"value\" were skipped";
    return r;
}

} // namespace tressel
