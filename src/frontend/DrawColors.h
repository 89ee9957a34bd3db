#pragma once

#include "frontend/DrawList.h"

#include <algorithm>

namespace tressel {

// Colours for the procedural art: written as bytes, darkened, lightened and mixed.
constexpr DrawColor rgb(int r, int g, int b, int a = 255) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
}

// From a to b by k (0 a, 1 b), alpha included.
inline DrawColor mix(DrawColor a, DrawColor b, float k) {
    auto ch = [k](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * k, 0.0f, 255.0f));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// Darker by k (1 the colour itself, 0 black); its alpha kept.
inline DrawColor shade(DrawColor c, float k) { return mix(rgb(0, 0, 0, c.a), c, k); }

// Towards white by k (0 the colour itself, 1 white); its alpha kept.
inline DrawColor tint(DrawColor c, float k) { return mix(c, rgb(255, 255, 255, c.a), k); }

} // namespace tressel
