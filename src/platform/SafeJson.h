#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tressel {

// Parsing of outside text (the save record, configuration records, translation files) that never throws. Limits on
// size and nesting sit far above anything our records reach, so only damaged or hostile text
// meets them.
class SafeJson {
public:
    static constexpr std::size_t kMaxBytes = 256 * 1024;
    static constexpr int kMaxDepth = 32;

    // The parsed value, or none with the reason in `why`. Readers of larger files raise the limits.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& why,
                                               std::size_t maxBytes = kMaxBytes, int maxDepth = kMaxDepth);

    // Deepest nesting of arrays and objects, ignoring brackets inside strings.
    static int NestingDepth(std::string_view text);

    // The value as a 32-bit signed integer; none for any other type or an out-of-range number.
    static std::optional<int> ToInt32(const nlohmann::json& value);

    // Compact text of a value built from outside strings: bytes that are not UTF-8 come out as the
    // replacement character instead of throwing.
    static std::string Dump(const nlohmann::ordered_json& value);
};

} // namespace tressel
