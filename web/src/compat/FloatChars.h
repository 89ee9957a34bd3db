#pragma once
// Emscripten 3.1.6's C++ library has no floating-point to_chars. The game writes doubles with
// C++17's to_chars(first, last, double): the shortest text that reads back as the same value,
// fixed or scientific, whichever is shorter (fixed on a tie). This is that function, built on the
// C library's correctly rounded printf and strtod, so the browser writes the same bytes as the
// desktop into texts, transcripts and saves. Included into every source of the browser build;
// tests/web/FloatCharsTest.cpp holds it to the desktop's to_chars.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace tressel::compat {

inline std::string shortestDouble(double value) {
    std::string out;
    if (std::isnan(value)) {
        out = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        out = std::signbit(value) ? "-inf" : "inf";
    } else if (value == 0) {
        out = std::signbit(value) ? "-0" : "0";
    } else {
        char sci[48];
        for (int precision = 1; precision <= 17; ++precision) {
            std::snprintf(sci, sizeof sci, "%.*e", precision - 1, value);
            if (std::strtod(sci, nullptr) == value) break;
        }
        // sci is [-]d[.ddd]e(+|-)XX
        const char* p = sci;
        const bool negative = *p == '-';
        if (negative) ++p;
        std::string digits;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') digits.push_back(*p);
        const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
        std::string fixed;
        if (exponent >= 0) {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                // A whole number is written with its exact digits, not the shortest ones padded with zeros.
                char exact[400];
                std::snprintf(exact, sizeof exact, "%.0f", std::fabs(value));
                fixed = exact;
            } else
                fixed = digits.substr(0, whole) + "." + digits.substr(whole);
        } else {
            fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
        const std::string scientific = p[0] ? std::string(negative ? sci + 1 : sci) : fixed;
        out = (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
    }
    return out;
}

} // namespace tressel::compat

#ifdef __EMSCRIPTEN__
namespace std {

inline to_chars_result to_chars(char* first, char* last, double value) {
    const std::string out = tressel::compat::shortestDouble(value);
    if (out.size() > static_cast<std::size_t>(last - first)) return {last, errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), errc{}};
}

} // namespace std
#endif
