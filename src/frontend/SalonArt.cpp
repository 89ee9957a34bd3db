/*
 * Draws the salon's furniture as layered shapes, and the shower's jets with drops running down
 * them. A scene object's name gives a piece number, which in turn selects a place in the salon and
 * the drawing routine. The level becomes a Look, which blends colours from plain to rich and
 * switches on extra parts at the higher levels. Shapes are laid down back to front, so the order
 * of calls within a piece decides what covers what. Nothing is kept between calls: the spray's
 * motion comes from the frame number alone.
 */
#include "frontend/SalonArt.h"

#include "frontend/DrawColors.h"
#include "frontend/IconPen.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tressel {

namespace {

// What a level makes of a piece: from the plain look it is bought in to the richest.
struct Look {
    // Kept as given, while rich is held between 0 and 1: a level above 6 has the colours of 6 and
    // still passes each from() check.
    int level;
    float rich; // 0 at the level the first piece comes with, 1 at the last
    DrawColor tone(DrawColor plain, DrawColor best) const { return mix(plain, best, rich); }
    bool from(int l) const { return level >= l; }
};

constexpr DrawColor kGold = rgb(232, 186, 70), kWood = rgb(150, 110, 78), kLeaf = rgb(70, 150, 80);

// Coordinates run over the piece from about 0 to 1, y downwards, and may go past it: the crest's
// point at -0.06 stands above the top.
void mirror(IconPen& pen, const Look& look) {
    const DrawColor frame = look.tone(kWood, kGold);
    // The counter below it first, then the frame and the glass with its gleam.
    pen.rect(0.02f, 0.78f, 0.96f, 0.1f, look.tone(rgb(200, 190, 182), rgb(246, 236, 240)), 0.02f);
    pen.rect(0.06f, 0.88f, 0.06f, 0.12f, shade(frame, 0.8f));
    pen.rect(0.88f, 0.88f, 0.06f, 0.12f, shade(frame, 0.8f));
    pen.rect(0.12f, 0.02f, 0.76f, 0.74f, shade(frame, 0.85f), 0.12f);
    pen.rect(0.15f, 0.05f, 0.7f, 0.68f, frame, 0.1f);
    pen.rect(0.2f, 0.1f, 0.6f, 0.58f, look.tone(rgb(176, 198, 210), rgb(196, 226, 246)), 0.08f);
    pen.polygon({{0.3f, 0.16f}, {0.42f, 0.16f}, {0.26f, 0.5f}, {0.22f, 0.42f}}, rgb(255, 255, 255, 110));
    // Lights round the frame, and a crest over it on the richest looks.
    if (look.from(4))
        for (int i = 0; i < 4; ++i) {
            const float v = 0.14f + 0.16f * static_cast<float>(i);
            pen.disc(0.135f, v, 0.03f, rgb(255, 246, 200));
            pen.disc(0.865f, v, 0.03f, rgb(255, 246, 200));
        }
    if (look.from(5)) pen.polygon({{0.38f, 0.04f}, {0.5f, -0.06f}, {0.62f, 0.04f}}, frame);
    if (look.from(6)) pen.disc(0.5f, 0.0f, 0.035f, rgb(236, 96, 150));
    // Bottles and a comb on the counter.
    pen.rect(0.24f, 0.7f, 0.06f, 0.09f, look.tone(rgb(170, 170, 180), rgb(236, 96, 150)), 0.02f);
    pen.rect(0.7f, 0.73f, 0.12f, 0.05f, look.tone(rgb(120, 120, 130), rgb(80, 150, 230)), 0.01f);
}

void armchair(IconPen& pen, const Look& look) {
    const DrawColor cloth = look.tone(rgb(176, 160, 150), rgb(222, 80, 130)), dark = shade(cloth, 0.78f);
    const DrawColor legs = look.tone(rgb(100, 80, 64), kGold);
    pen.rect(0.16f, 0.86f, 0.06f, 0.14f, legs);
    pen.rect(0.78f, 0.86f, 0.06f, 0.14f, legs);
    pen.rect(0.16f, 0.0f, 0.68f, 0.62f, dark, 0.2f); // the back
    pen.rect(0.2f, 0.04f, 0.6f, 0.54f, cloth, 0.18f);
    pen.rect(0.06f, 0.56f, 0.88f, 0.32f, dark, 0.08f); // the seat's front
    pen.rect(0.14f, 0.52f, 0.72f, 0.16f, tint(cloth, 0.12f), 0.06f);
    pen.rect(0.0f, 0.36f, 0.18f, 0.52f, cloth, 0.09f); // the arms
    pen.rect(0.82f, 0.36f, 0.18f, 0.52f, cloth, 0.09f);
    // Six buttons on the back, in columns at 0.34, 0.5 and 0.66. At level 6 the cushion, drawn
    // later, covers the lower middle one.
    if (look.from(4))
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                pen.disc(0.34f + 0.16f * static_cast<float>(i), 0.18f + 0.18f * static_cast<float>(j), 0.02f, shade(cloth, 0.6f));
    if (look.from(6)) pen.rect(0.36f, 0.3f, 0.28f, 0.2f, rgb(250, 214, 90), 0.08f); // a cushion
}

void shelf(IconPen& pen, const Look& look) {
    const DrawColor board = look.tone(rgb(160, 130, 104), rgb(246, 240, 236));
    const DrawColor bottles[] = {rgb(236, 96, 150), rgb(80, 150, 230), rgb(250, 200, 70), rgb(120, 200, 150), rgb(186, 120, 226)};
    // More on the shelves with each level, in brighter colours.
    const int perShelf = std::clamp(look.level - 1, 2, 5);
    // perShelf is 2 at levels 2 and 3, then 3, 4 and 5 at levels 4 to 6.
    for (int s = 0; s < 2; ++s) {
        const float top = 0.06f + 0.48f * static_cast<float>(s);
        for (int i = 0; i < perShelf; ++i) {
            // The lower shelf starts two colours further on, so no bottle stands under one of its
            // own bright colour.
            const DrawColor c = look.tone(rgb(150, 150, 160), bottles[(i + s * 2) % 5]);
            const float x = 0.08f + 0.84f * static_cast<float>(i) / static_cast<float>(perShelf), h = i % 2 ? 0.3f : 0.36f;
            // Bottles are measured up from the board, so tall and short ones stand on the same
            // line.
            pen.rect(x + 0.02f, top + 0.38f - h, 0.1f, h, c, 0.03f);
            pen.rect(x + 0.045f, top + 0.38f - h - 0.05f, 0.05f, 0.06f, shade(c, 0.7f), 0.01f);
            pen.rect(x + 0.03f, top + 0.38f - h * 0.7f, 0.03f, h * 0.4f, rgb(255, 255, 255, 90), 0.01f);
        }
        pen.rect(0.0f, top + 0.38f, 1.0f, 0.07f, board, 0.02f);
        pen.rect(0.08f, top + 0.45f, 0.05f, 0.06f, shade(board, 0.7f));
        pen.rect(0.87f, top + 0.45f, 0.05f, 0.06f, shade(board, 0.7f));
    }
}

void plant(IconPen& pen, const Look& look) {
    const DrawColor leaf = look.tone(rgb(96, 140, 90), kLeaf), pot = look.tone(rgb(176, 110, 80), rgb(246, 240, 236));
    // Three leaves up to level 5, five at level 6. The lower bound also keeps the division by
    // leaves - 1 away from zero.
    const int leaves = std::clamp(3 + (look.level - 5) * 2, 3, 7);
    for (int i = 0; i < leaves; ++i) {
        // The fan runs from -2.7 to -0.44, negative angles pointing up: three leaves lean left,
        // stand straight (-1.57) and lean right.
        const float a = -2.7f + 2.26f * static_cast<float>(i) / static_cast<float>(leaves - 1);
        const float dx = std::cos(a), dy = std::sin(a);
        const Vec2 base{0.5f, 0.64f}, tip{0.5f + 0.46f * dx, 0.64f + 0.62f * dy};
        const Vec2 mid{(base.x + tip.x) * 0.5f, (base.y + tip.y) * 0.5f};
        // A leaf narrow at its stalk and its tip, widest a little past its middle, with its vein.
        const Vec2 side{-dy * 0.09f, dx * 0.09f};
        pen.polygon({base, {mid.x + side.x, mid.y + side.y}, tip, {mid.x - side.x, mid.y - side.y}}, i % 2 ? leaf : tint(leaf, 0.15f));
        pen.line(base, tip, 0.012f, shade(leaf, 0.7f));
    }
    if (look.from(6))
        for (float x : {0.3f, 0.62f}) pen.disc(x, 0.2f, 0.05f, rgb(240, 110, 150));
    // The pot comes after the leaves to hide their common base at 0.64.
    pen.polygon({{0.22f, 0.62f}, {0.78f, 0.62f}, {0.7f, 1.0f}, {0.3f, 1.0f}}, pot);
    pen.rect(0.18f, 0.6f, 0.64f, 0.08f, shade(pot, 0.85f), 0.02f);
    if (look.from(6)) pen.rect(0.26f, 0.76f, 0.48f, 0.04f, kGold);
}

void lamp(IconPen& pen, const Look& look) {
    const DrawColor shadeColour = look.tone(rgb(200, 190, 180), rgb(236, 96, 150));
    pen.line({0.5f, -0.2f}, {0.5f, 0.36f}, 0.03f, rgb(70, 66, 78));
    // Its glow, then the shade over the bulb.
    pen.disc(0.5f, 0.72f, 0.4f, rgb(255, 240, 190, static_cast<int>(40 + 50 * look.rich)));
    pen.polygon({{0.36f, 0.34f}, {0.64f, 0.34f}, {0.9f, 0.72f}, {0.1f, 0.72f}}, shadeColour);
    pen.rect(0.1f, 0.68f, 0.8f, 0.06f, shade(shadeColour, 0.8f), 0.02f);
    // Drawn after the shade and its rim, so the bulb shows in front of them and hangs below.
    pen.disc(0.5f, 0.76f, 0.08f, rgb(255, 248, 214));
    if (look.from(6)) pen.rect(0.34f, 0.32f, 0.32f, 0.04f, kGold);
}

} // namespace

int interiorPieceOf(const GameObject& object) {
    constexpr std::string_view kPrefix = "InteriorPiece";
    const std::string_view name = object.name();
    if (name.substr(0, kPrefix.size()) != kPrefix) return -1;
    int number = 0;
    const char* end = name.data() + name.size();
    // The digits must run to the end of the name: "InteriorPiece3" gives 2, "InteriorPiece3b"
    // gives -1. With no digits, or a number too large for an int, from_chars leaves number at 0,
    // which the range check turns away.
    if (std::from_chars(name.data() + kPrefix.size(), end, number).ptr != end || number < 1 || number > kInteriorPieces) return -1;
    return number - 1;
}

PiecePlacement interiorPlacement(int piece) {
    // Against the back wall, clear of the chair in the middle where the customer sits.
    constexpr PiecePlacement kPlaces[kInteriorPieces] = {
        {{-1.8f, 0.1f, 3.8f}, 1.3f, 1.7f}, // the mirror and its counter
        {{1.9f, -0.55f, 3.6f}, 1.3f, 1.2f},
        {{1.7f, 1.5f, 3.9f}, 1.4f, 1.1f},
        {{-1.75f, -0.6f, 2.4f}, 0.8f, 1.3f},
        {{0.0f, 2.4f, 3.7f}, 0.8f, 0.9f},
    };
    // An index out of range is pulled to the nearest piece, so -1 would come out as the mirror;
    // test for it before asking.
    return kPlaces[std::clamp(piece, 0, kInteriorPieces - 1)];
}

void addInteriorPiece(DrawList& list, int piece, int level, const DrawBox& box, int object) {
    // Written as a negated >= so that a NaN size is refused as well. The range check on piece
    // makes the cast to InteriorPiece below valid.
    if (!(box.w >= 2) || !(box.h >= 2) || piece < 0 || piece >= kInteriorPieces) return;
    IconPen pen{list, box, {255, 255, 255, 255}, object};
    // Level 2 gives 0, level 4 gives 0.5 and level 6 gives 1.
    const Look look{level, std::clamp(static_cast<float>(level - 2) / 4.0f, 0.0f, 1.0f)};
    switch (static_cast<InteriorPiece>(piece)) {
    case InteriorPiece::Mirror: mirror(pen, look); break;
    case InteriorPiece::Armchair: armchair(pen, look); break;
    case InteriorPiece::Shelf: shelf(pen, look); break;
    case InteriorPiece::Plant: plant(pen, look); break;
    case InteriorPiece::Lamp: lamp(pen, look); break;
    }
}

void addShowerSpray(DrawList& list, Vec2 from, Vec2 along, float length, float width, std::int64_t frame, int object) {
    if (!(length >= 2) || !std::isfinite(along.x) || !std::isfinite(along.y)) return;
    // A quarter turn of along; as along has length 1, offsets across it are in pixels, like width.
    const Vec2 across{-along.y, along.x};
    constexpr int kJets = 7;
    constexpr float kDropsPerJet = 3;
    auto line = [&](Vec2 a, Vec2 b, float w, DrawColor c) {
        DrawCommand cmd;
        cmd.kind = DrawKind::Line;
        cmd.from = a;
        cmd.to = b;
        cmd.radius = w;
        cmd.color = c;
        cmd.object = object;
        list.commands.push_back(cmd);
    };
    const float thick = std::clamp(length * 0.02f, 1.0f, 4.0f);
    for (int j = 0; j < kJets; ++j) {
        // Runs from -0.5 to 0.5, the fourth jet at 0. Jets start within 0.35 of the width and end
        // spread over all of it, which makes the fan.
        const float side = (static_cast<float>(j) / (kJets - 1) - 0.5f);
        const Vec2 start = from + across * (side * width * 0.35f);
        const Vec2 end = from + along * length + across * (side * width);
        line(start, end, thick, {150, 205, 250, 140});
        // Drops run down each jet a little each frame, the jets out of step with one another.
        for (int d = 0; d < kDropsPerJet; ++d) {
            // The drop's place in hundredths of the jet, 7 further each frame, so it runs down in
            // about 14 frames and starts again at the top. Steps of 33 space a jet's three drops
            // evenly. Frame 10, jet 2, drop 1 gives 70 + 22 + 33 = 125, so 25.
            const std::int64_t step = (frame * 7 + j * 11 + d * 33) % 100;
            const float t = static_cast<float>(step) / 100.0f;
            // A drop is a streak 0.08 of the jet long, cut off at the jet's end: from t = 0.96
            // only half of it is left.
            const Vec2 p = start + (end - start) * t, q = start + (end - start) * std::min(1.0f, t + 0.08f);
            // Blue-rimmed with a light core, so a drop shows on light and on dark hair alike.
            line(p, q, thick * 1.8f, {70, 150, 235, 230});
            line(p, q, thick * 0.8f, {240, 250, 255, 240});
        }
    }
}

} // namespace tressel
