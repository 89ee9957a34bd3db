/*
 * Checks outside text before parsing it and converts values without throwing on bad data. Parse()
 * applies its limits in turn, size, NUL bytes, then nesting through NestingDepth(), and only then
 * runs the JSON parser; a failure at any stage gives none and fills in the reason. ToInt32() and
 * Dump() work on values already built.
 */
#include "platform/SafeJson.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

namespace tressel {

int SafeJson::NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash shields just the next character, so an escaped quote does not end the
            // string and an escaped backslash does not shield the quote after it.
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

std::optional<nlohmann::json> SafeJson::Parse(std::string_view text, std::string& why, std::size_t maxBytes,
                                              int maxDepth) {
    if (text.size() > maxBytes) {
        why = "longer than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    // JSON text never holds a raw NUL, and the parser would stop at one as if the text ended there.
    if (text.find('\0') != std::string_view::npos) {
        why = "holds a NUL byte";
        return std::nullopt;
    }
    // Measured on the raw text, so the depth limit holds before any nested value is built. With a
    // limit of 32, depth 32 passes and 33 is refused.
    if (NestingDepth(text) > maxDepth) {
        why = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        nlohmann::json value = nlohmann::json::parse(text.data(), text.data() + text.size(), nullptr, false);
        // With exceptions switched off, the parser reports a syntax error as a discarded value.
        if (value.is_discarded()) {
            why = "not JSON";
            return std::nullopt;
        }
        return value;
    } catch (const std::exception& e) {
        // The non-throwing parse should not throw; the library is outside text's first reader,
        // so a surprise stays here.
        why = std::string("not JSON (") + e.what() + ")";
        return std::nullopt;
    }
}

std::optional<int> SafeJson::ToInt32(const nlohmann::json& value) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // Unsigned goes first because is_number_integer() is true for unsigned values too; read as
    // signed, 18446744073709551615 would become -1 and pass the range check. Floating-point
    // numbers, even 3.0, give none.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i < lo || i > hi) return std::nullopt;
        return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string SafeJson::Dump(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace tressel
