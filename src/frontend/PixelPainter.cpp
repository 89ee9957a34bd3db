/*
 * Paints a draw list in software into a buffer of RGBA bytes, command by command, so later ones
 * cover earlier ones. The paint method sizes and clears the frame, then passes each command to a
 * routine for its shape. Filled shapes are reduced to a left and right edge per pixel row and go
 * through Canvas::span, while textures and text images are blended pixel by pixel. A pixel belongs
 * to a shape when its centre does, so edges are hard and shapes that share an edge neither overlap
 * nor leave a gap.
 */
#include "frontend/PixelPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tressel {

namespace {

// The pixels whose centres lie in [from, to).
int firstPixel(float from) { return static_cast<int>(std::ceil(from - 0.5f)); }

// Borrows the frame, which must outlive it and already hold width * height * 4 bytes. Of its
// drawing methods, span clips for itself; row and blend check no bounds, so their callers must
// clip first.
class Canvas {
public:
    explicit Canvas(FramePixels& px) : px_(px) {}

    int width() const { return px_.width; }
    int height() const { return px_.height; }

    // Lays a colour over the pixel by its alpha. Adding 127 before dividing by 255 rounds to the
    // nearest value: 200 at alpha 128 over 100 gives 38427 / 255 = 150. An opaque pixel stays
    // opaque, as 128 + 127 = 255.
    void blend(std::uint8_t* p, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) const {
        if (a >= 255) {
            p[0] = static_cast<std::uint8_t>(r);
            p[1] = static_cast<std::uint8_t>(g);
            p[2] = static_cast<std::uint8_t>(b);
            p[3] = 255;
            return;
        }
        if (a == 0) return;
        const std::uint32_t ia = 255 - a;
        p[0] = static_cast<std::uint8_t>((r * a + p[0] * ia + 127) / 255);
        p[1] = static_cast<std::uint8_t>((g * a + p[1] * ia + 127) / 255);
        p[2] = static_cast<std::uint8_t>((b * a + p[2] * ia + 127) / 255);
        p[3] = static_cast<std::uint8_t>(a + (p[3] * ia + 127) / 255);
    }

    // Widened to size_t before multiplying, so a large frame cannot overflow int.
    std::uint8_t* row(int y) { return px_.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(px_.width) * 4; }

    // Row y from x0 to x1 (floats: the pixels whose centres are between), clipped to the canvas.
    void span(int y, float x0, float x1, DrawColor c) {
        if (y < 0 || y >= px_.height || c.a == 0) return;
        // From 2.5 to 5.5 this gives pixels 2, 3 and 4: the left edge is included, the right one
        // is not.
        const int a = std::max(0, firstPixel(x0)), b = std::min(px_.width, firstPixel(x1));
        if (a >= b) return;
        std::uint8_t* p = row(y) + static_cast<std::size_t>(a) * 4;
        // An opaque colour needs nothing from the pixels below, so they are simply overwritten.
        if (c.a == 255) {
            const std::uint8_t v[4] = {c.r, c.g, c.b, 255};
            for (int x = a; x < b; ++x, p += 4) std::memcpy(p, v, 4);
            return;
        }
        for (int x = a; x < b; ++x, p += 4) blend(p, c.r, c.g, c.b, c.a);
    }

    // First row and one past the last, both held to the canvas, so a shape wholly above or below
    // it gets an empty loop.
    int rowFrom(float y) const { return std::max(0, firstPixel(y)); }
    int rowTo(float y) const { return std::min(px_.height, firstPixel(y)); }

private:
    FramePixels& px_;
};

// A factor above 1 brightens, and the clamp keeps bright channels from wrapping round; alpha is
// kept.
DrawColor shaded(DrawColor c, float k) {
    auto s = [k](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * k + 0.5f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// Expects t within 0 to 1, since a result outside 0 to 255 would not fit the byte. Alpha is mixed
// too.
DrawColor mix(DrawColor a, DrawColor b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

void rounded(Canvas& cv, const DrawBox& b, float radius, DrawColor c) {
    radius = std::clamp(radius, 0.0f, std::min(b.w, b.h) * 0.5f);
    for (int y = cv.rowFrom(b.y), end = cv.rowTo(b.y + b.h); y < end; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float fromEdge = std::min(yc - b.y, b.y + b.h - yc);
        float inset = 0;
        // Within a corner's height the row is shortened to follow the circle. With radius 8 and a
        // row centre 2.5 below the top, d is 5.5 and the inset 8 - sqrt(64 - 30.25), about 2.2.
        if (fromEdge < radius) {
            const float d = radius - fromEdge;
            inset = radius - std::sqrt(std::max(0.0f, radius * radius - d * d));
        }
        cv.span(y, b.x + inset, b.x + b.w - inset, c);
    }
}

// Lit from above: lighter at the top, darker at the bottom.
void ellipse(Canvas& cv, const DrawBox& b, float shown, DrawColor c) {
    const float rx = b.w * 0.5f, ry = b.h * 0.5f, cx = b.x + rx, cy = b.y + ry;
    if (!(rx > 0) || !(ry > 0)) return;
    // The share shown cuts the right side off; the ellipse itself keeps its full shape.
    const float right = b.x + b.w * shown;
    for (int y = cv.rowFrom(b.y), end = cv.rowTo(b.y + b.h); y < end; ++y) {
        const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
        if (dy <= -1 || dy >= 1) continue;
        const float half = rx * std::sqrt(1 - dy * dy);
        // The factor falls from about 1.15 at the top through 0.88 in the middle to 0.61 at the
        // bottom.
        cv.span(y, cx - half, std::min(cx + half, right), shaded(c, 0.88f - 0.27f * dy));
    }
}

// The colour is taken at each row's centre, so in a box ten pixels high t runs from 0.05 to 0.95.
// A box without height has no rows, so b.h never divides as zero.
void gradient(Canvas& cv, const DrawBox& b, DrawColor top, DrawColor bottom) {
    for (int y = cv.rowFrom(b.y), end = cv.rowTo(b.y + b.h); y < end; ++y)
        cv.span(y, b.x, b.x + b.w, mix(top, bottom, std::clamp((static_cast<float>(y) + 0.5f - b.y) / b.h, 0.0f, 1.0f)));
}

// A convex polygon, row by row: each row from the leftmost to the rightmost crossing of its edges.
void convex(Canvas& cv, const Vec2* p, int n, DrawColor c) {
    float top = p[0].y, bottom = p[0].y;
    for (int i = 1; i < n; ++i) {
        top = std::min(top, p[i].y);
        bottom = std::max(bottom, p[i].y);
    }
    for (int y = cv.rowFrom(top), end = cv.rowTo(bottom); y < end; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float lo = 1e30f, hi = -1e30f;
        for (int i = 0; i < n; ++i) {
            const Vec2 a = p[i], b = p[(i + 1) % n];
            // Keeps the edges with one end above the row's centre and the other at or below it.
            // Level edges drop out, so the division is never by zero, and a corner exactly on the
            // centre is treated alike by both its edges.
            if ((yc < a.y) == (yc < b.y)) continue;
            const float x = a.x + (yc - a.y) / (b.y - a.y) * (b.x - a.x);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        // Without a crossing, lo and hi keep their starting values and nothing is drawn.
        if (lo < hi) cv.span(y, lo, hi, c);
    }
}

void line(Canvas& cv, Vec2 from, Vec2 to, float width, DrawColor c) {
    const Vec2 d = to - from;
    const float len = d.length();
    // A line without length has no direction to take a normal from, so it leaves no mark.
    if (!(len > 0)) return;
    // At least one pixel wide in all, or a thin line could slip between pixel centres and vanish.
    const float hw = std::max(0.5f, width * 0.5f);
    const Vec2 n{-d.y / len * hw, d.x / len * hw};
    const Vec2 quad[4] = {from + n, to + n, to - n, from - n};
    convex(cv, quad, 4, c);
}

// Texels of source over box (its part up to shown of the width), nearest texel, tinted by color.
void quad(Canvas& cv, const DrawBox& b, float shown, const DrawTexture& t, DrawBox source, DrawColor tint) {
    if (!t.texels || t.width < 1 || t.height < 1 || !(b.w > 0) || !(b.h > 0)) return;
    const int x0 = std::max(0, firstPixel(b.x)), x1 = std::min(cv.width(), firstPixel(b.x + b.w * shown));
    if (x0 >= x1) return;
    // The texel column of each pixel is the same in every row, so it is worked out once.
    std::vector<int> column(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        // Measured against the full width, so a smaller share shown cuts the picture off instead
        // of squeezing it. Pixel 5 of a box 20 wide at x = 0, over a source 10 wide from 0, falls
        // at 2.75, texel 2.
        const float u = source.x + (static_cast<float>(x) + 0.5f - b.x) / b.w * source.w;
        column[static_cast<std::size_t>(x - x0)] = std::clamp(static_cast<int>(std::floor(u)), 0, t.width - 1);
    }
    const bool tinted = !(tint == DrawColor{255, 255, 255, 255});
    for (int y = cv.rowFrom(b.y), end = cv.rowTo(b.y + b.h); y < end; ++y) {
        const float v = source.y + (static_cast<float>(y) + 0.5f - b.y) / b.h * source.h;
        const int ty = std::clamp(static_cast<int>(std::floor(v)), 0, t.height - 1);
        const std::uint8_t* src = t.texels + static_cast<std::size_t>(ty) * static_cast<std::size_t>(t.width) * 4;
        std::uint8_t* p = cv.row(y) + static_cast<std::size_t>(x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4) {
            const std::uint8_t* s = src + static_cast<std::size_t>(column[static_cast<std::size_t>(x - x0)]) * 4;
            if (!tinted) {
                cv.blend(p, s[0], s[1], s[2], s[3]);
            } else {
                // Each channel is scaled by the tint's share of 255, so 128 under a tint of 128
                // becomes 64.
                cv.blend(p, s[0] * tint.r / 255u, s[1] * tint.g / 255u, s[2] * tint.b / 255u, s[3] * tint.a / 255u);
            }
        }
    }
}

// Copies the image pixel for pixel, without scaling. Its colours are taken as they come; alpha
// scales only their opacity.
void image(Canvas& cv, const TextImage& img, int left, int top, std::uint32_t alpha) {
    for (int y = 0; y < img.height; ++y) {
        const int oy = top + y;
        if (oy < 0 || oy >= cv.height()) continue;
        const std::uint8_t* s = img.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) * 4;
        // The columns that fall on the canvas: with left = -3 the copy starts at column 3.
        const int from = std::max(0, -left), to = std::min(img.width, cv.width() - left);
        if (from >= to) continue;
        std::uint8_t* p = cv.row(oy) + static_cast<std::size_t>(left + from) * 4;
        s += static_cast<std::size_t>(from) * 4;
        for (int x = from; x < to; ++x, p += 4, s += 4) cv.blend(p, s[0], s[1], s[2], alpha == 255 ? s[3] : s[3] * alpha / 255u);
    }
}

} // namespace

void PixelPainter::paint(const DrawList& list, FramePixels& out) {
    // A negative size counts as 0 and gives an empty buffer. The assign also clears what the frame
    // held before to transparent black.
    out.width = std::max(0, list.width);
    out.height = std::max(0, list.height);
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    Canvas cv(out);
    for (const DrawCommand& cmd : list.commands) {
        const DrawBox& b = cmd.box;
        switch (cmd.kind) {
        case DrawKind::Fill:
            // A visible second colour is a border: the full shape is painted in it, then the fill
            // one pixel smaller on each side, its radius also one less so the rim follows the
            // corners. A translucent fill lets the border colour show through.
            if (cmd.color2.a > 0) {
                rounded(cv, b, cmd.radius, cmd.color2);
                rounded(cv, {b.x + 1, b.y + 1, b.w - 2, b.h - 2}, cmd.radius - 1, cmd.color);
            } else {
                rounded(cv, b, cmd.radius, cmd.color);
            }
            break;
        case DrawKind::Gradient: gradient(cv, b, cmd.color, cmd.color2); break;
        case DrawKind::Ellipse: ellipse(cv, b, cmd.shown, cmd.color); break;
        case DrawKind::Quad:
            // An index without a texture skips the command, and the painting goes on with the
            // next.
            if (cmd.texture >= 0 && cmd.texture < static_cast<int>(list.textures.size()))
                quad(cv, b, cmd.shown, list.textures[static_cast<std::size_t>(cmd.texture)], cmd.source, cmd.color);
            break;
        // For lines, radius carries the full width.
        case DrawKind::Line: line(cv, cmd.from, cmd.to, cmd.radius, cmd.color); break;
        case DrawKind::Polygon:
            // The points must lie wholly inside the shared list, as convex reads them unchecked.
            if (cmd.first >= 0 && cmd.count >= 3 && static_cast<std::size_t>(cmd.first + cmd.count) <= list.points.size())
                convex(cv, list.points.data() + cmd.first, cmd.count, cmd.color);
            break;
        case DrawKind::Text: {
            if (cmd.text < 0 || cmd.text >= static_cast<int>(list.texts.size())) break;
            const TextImage* img = texts_.image(list.texts[static_cast<std::size_t>(cmd.text)], cmd.color);
            // The copy reads width * height * 4 bytes without checking, so an image with any other
            // size is left out.
            if (!img || img->rgba.size() != static_cast<std::size_t>(img->width) * static_cast<std::size_t>(img->height) * 4) break;
            // Centred, then rounded to a whole pixel as the copy needs: an image 31 wide in a box
            // at 10 with width 50 falls at 19.5 and goes to 20. One larger than its box sticks out
            // on both sides.
            const int left = static_cast<int>(std::lround(b.x + (b.w - static_cast<float>(img->width)) * 0.5f));
            const int top = static_cast<int>(std::lround(b.y + (b.h - static_cast<float>(img->height)) * 0.5f));
            image(cv, *img, left, top, cmd.color.a);
            break;
        }
        }
    }
}

} // namespace tressel
