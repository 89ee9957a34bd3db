#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace tressel {

namespace detail {
std::string FormatArgToString(long long value);
std::string FormatArgToString(unsigned long long value);
std::string FormatArgToString(double value);
inline std::string FormatArgToString(std::string_view value) { return std::string(value); }

template <class T>
std::string FormatArg(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return FormatArgToString(static_cast<long long>(value));
    else if constexpr (std::is_integral_v<T>)
        return FormatArgToString(static_cast<unsigned long long>(value));
    else if constexpr (std::is_floating_point_v<T>)
        return FormatArgToString(static_cast<double>(value));
    else
        return FormatArgToString(std::string_view(value));
}
} // namespace detail

// Composite formatting as the translation files write it: "{0}", "{1}" … stand for the
// arguments, "{{" and "}}" for single braces. Numbers are written the same on every device
// (no grouping, '.' as the decimal point). Returns none, with the reason in `why`, when the
// text asks for an argument it was not given or has a brace that opens or closes nothing.
std::optional<std::string> TryFormatText(std::string_view format, std::span<const std::string> args,
                                         std::string* why = nullptr);

// As TryFormatText, but a text that does not fit its arguments is shown as it stands (a wrong
// translation must not blank a label) and reported in the log once per distinct text.
std::string FormatTextArgs(std::string_view format, std::span<const std::string> args);

template <class... A>
std::string FormatText(std::string_view format, const A&... args) {
    const std::string converted[] = {std::string(), detail::FormatArg(args)...};
    return FormatTextArgs(format, std::span<const std::string>(converted).subspan(1));
}

// Forgets which bad texts were reported (independent runs in one process).
void ResetFormatTextReports();

} // namespace tressel
