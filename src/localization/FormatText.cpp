/*
 * Fills numbered placeholders in a text with arguments that are already strings. TryFormatText
 * makes one pass from left to right and stops at the first fault; FormatTextArgs wraps it and
 * falls back to the raw text. The set of texts already reported is shared by the whole process
 * until ResetFormatTextReports empties it.
 */
#include "localization/FormatText.h"

#include "platform/Log.h"

#include <charconv>
#include <set>

namespace tressel {

namespace {

// Built on first use, so a text formatted during another file's static initialisation finds the
// set ready.
std::set<std::string, std::less<>>& reported() {
    static std::set<std::string, std::less<>> texts;
    return texts;
}

template <class T>
std::string numberText(T value) {
    // Enough for a 64-bit integer (up to 20 characters) or the shortest exact form of a double (up
    // to 24). to_chars writes no terminating null, so the end comes from res.ptr.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

} // namespace

namespace detail {
std::string FormatArgToString(long long value) { return numberText(value); }
std::string FormatArgToString(unsigned long long value) { return numberText(value); }
std::string FormatArgToString(double value) { return numberText(value); }
} // namespace detail

std::optional<std::string> TryFormatText(std::string_view format, std::span<const std::string> args,
                                         std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            return fail("a closing brace at " + std::to_string(i) + " closes nothing");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and asks
        // for no argument.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        const std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) return fail("a brace at " + std::to_string(i) + " is never closed");
        const std::string_view inside = format.substr(i + 1, close - i - 1);
        std::size_t index = 0;
        // Digits only: alignment and format specifiers are not used by our texts.
        if (inside.empty() || inside.size() > 6) return fail("'{" + std::string(inside) + "}' is no argument");
        // At most six digits get here, so index stays below 1000000 and cannot overflow; "12"
        // becomes 1, then 1 * 10 + 2 = 12.
        for (char d : inside) {
            if (d < '0' || d > '9') return fail("'{" + std::string(inside) + "}' is no argument");
            index = index * 10 + static_cast<std::size_t>(d - '0');
        }
        if (index >= args.size())
            return fail("'{" + std::string(inside) + "}' asks for argument " + std::to_string(index) + " of " +
                        std::to_string(args.size()));
        // The argument is copied without being scanned, so braces inside it stay as they are.
        out += args[index];
        i = close + 1;
    }
    return out;
}

std::string FormatTextArgs(std::string_view format, std::span<const std::string> args) {
    std::string why;
    if (auto text = TryFormatText(format, args, &why)) return std::move(*text);
    // insert reports true only when the text was not yet in the set, which limits the warning to
    // the first failure.
    if (reported().insert(std::string(format)).second)
        Log::warning("QX_DEBUG:: FormatText -> cannot format '" + std::string(format) + "': " + why +
                     " -> showing it unformatted");
    return std::string(format);
}

void ResetFormatTextReports() { reported().clear(); }

} // namespace tressel
