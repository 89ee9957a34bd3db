#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tressel {

// Number of enumerators of a catalogue enumeration. Screens iterate over all values or pick a
// random one below the count, so the count is behaviour, not bookkeeping.
template <class E>
inline constexpr int EnumCount = 0;

// Every catalogue enumeration runs from 0 without gaps, so a stored number is valid exactly
// when it is below the count. Anything else (a damaged save, a bad table index) gives none.
template <class E>
constexpr std::optional<E> EnumFromValue(std::int64_t value) {
    static_assert(EnumCount<E> > 0, "EnumCount is missing for this enumeration");
    if (value < 0 || value >= EnumCount<E>) return std::nullopt;
    return static_cast<E>(value);
}

template <class E>
constexpr int EnumValue(E e) {
    return static_cast<int>(e);
}

namespace detail {
// Name table lookup that never reads past the table: an out-of-range value has no name.
template <class E, std::size_t N>
constexpr std::string_view NameFrom(const std::string_view (&names)[N], E e) {
    const auto v = static_cast<std::int64_t>(e);
    return (v >= 0 && v < static_cast<std::int64_t>(N)) ? names[v] : std::string_view{};
}
} // namespace detail

} // namespace tressel
