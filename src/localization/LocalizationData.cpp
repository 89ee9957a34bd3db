#include "localization/LocalizationData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tressel {

namespace {

// Far above any translation file we ship; damaged or hostile text meets these, nothing else.
constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;
constexpr int kMaxDepth = 16;

int nestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

} // namespace

LocalizationData::ReadResult LocalizationData::FromJson(std::string_view text) {
    ReadResult r;
    if (text.size() > kMaxBytes) {
        r.problem = "the text is larger than " + std::to_string(kMaxBytes) + " bytes";
        return r;
    }
    if (nestingDepth(text) > kMaxDepth) {
        r.problem = "the text nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return r;
    }
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        r.problem = "the text is not JSON";
        return r;
    }
    if (!doc.is_object()) {
        r.problem = "the text is not a JSON object";
        return r;
    }
    auto items = doc.find("items");
    if (items == doc.end() || !items->is_array()) {
        r.problem = "there is no \"items\" array";
        return r;
    }
    r.readable = true;
    for (const nlohmann::json& item : *items) {
        if (!item.is_object()) {
            ++r.skippedItems;
            continue;
        }
        auto key = item.find("key");
        auto value = item.find("value");
        if (key == item.end() || value == item.end() || !key->is_string() || !value->is_string()) {
            ++r.skippedItems;
            continue;
        }
        r.data.items.push_back({key->get<std::string>(), value->get<std::string>()});
    }
    if (r.skippedItems > 0)
        r.problem = std::to_string(r.skippedItems) + " item(s) without a string \"key\" and \"value\" were skipped";
    return r;
}

} // namespace tressel
