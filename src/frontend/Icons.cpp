/*
 * Picks an icon from an object's or sprite's name and draws it as simple shapes through an
 * IconPen. The two lookups lower the name's case and test words in a fixed order, where the first
 * match wins; addIcon then fits a square into the given box and appends that icon's shapes. Some
 * icons follow the caller's ink, while others, such as the coin, the gift, the bands and the hair
 * cuts, use fixed colours.
 */
#include "frontend/Icons.h"

#include "frontend/IconPen.h"

#include "progression/CatalogueEnums.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>

namespace tressel {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// True when at least one word occurs anywhere in s. The words must be lower case, since callers
// pass a lowered name.
bool has(const std::string& s, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (s.find(w) != std::string::npos) return true;
    return false;
}

constexpr DrawColor kHair{120, 72, 40, 255};
constexpr DrawColor kSkin{245, 204, 176, 255};
constexpr DrawColor kGold{250, 199, 64, 255};
constexpr DrawColor kGoldDark{196, 140, 30, 255};

void hairCut(IconPen& pen, Icon cut) {
    // The crown, the hair falling to the cut's line, and the face in front.
    pen.disc(0.5f, 0.38f, 0.3f, kHair);
    // The hair ends at 0.38 + 0.3 = 0.68, and each cut's shape starts on that line so that it
    // joins without a gap.
    pen.rect(0.2f, 0.38f, 0.6f, 0.3f, kHair);
    if (cut == Icon::StraightCut) pen.rect(0.2f, 0.68f, 0.6f, 0.14f, kHair);
    if (cut == Icon::UCut) {
        pen.polygon({{0.2f, 0.68f}, {0.8f, 0.68f}, {0.75f, 0.8f}, {0.62f, 0.88f}, {0.38f, 0.88f}, {0.25f, 0.8f}}, kHair);
    }
    if (cut == Icon::VCut) pen.polygon({{0.2f, 0.68f}, {0.8f, 0.68f}, {0.5f, 0.96f}}, kHair);
    if (cut == Icon::LayeredCut) { // longer at the sides than in the middle
        pen.rect(0.2f, 0.68f, 0.6f, 0.08f, kHair);
        pen.rect(0.2f, 0.68f, 0.14f, 0.24f, kHair);
        pen.rect(0.66f, 0.68f, 0.14f, 0.24f, kHair);
    }
    // The lower edge slopes from 0.74 at the left to 0.94 at the right.
    if (cut == Icon::SlantCut) pen.polygon({{0.2f, 0.68f}, {0.8f, 0.68f}, {0.8f, 0.94f}, {0.2f, 0.74f}}, kHair);
    if (cut == Icon::PointedCut) {
        pen.polygon({{0.2f, 0.68f}, {0.5f, 0.68f}, {0.35f, 0.94f}}, kHair);
        pen.polygon({{0.5f, 0.68f}, {0.8f, 0.68f}, {0.65f, 0.94f}}, kHair);
    }
    pen.disc(0.5f, 0.46f, 0.17f, kSkin);
}

} // namespace

Icon iconForControl(std::string_view objectName) {
    const std::string n = lower(objectName);
    // These short names are compared whole; as substrings, btn_sc would also match a name such as
    // btn_screen.
    if (n == "btn_sc") return Icon::StraightCut;
    if (n == "btn_uc") return Icon::UCut;
    if (n == "btn_vc") return Icon::VCut;
    if (has(n, {"hairstyle"})) return Icon::StraightCut;
    if (has(n, {"haircolor", "btn_normal"})) return Icon::Bands;
    if (has(n, {"freepaint"})) return Icon::Brush;
    if (has(n, {"snaps", "photo"})) return Icon::Photo;
    if (has(n, {"watchad", "btn_rv", "video"})) return Icon::Play;
    if (has(n, {"taptostart", "btn_play"})) return Icon::Play;
    if (has(n, {"taptoopen", "taparea"})) return Icon::Tap;
    if (has(n, {"next", "continue"})) return Icon::Next;
    if (has(n, {"back"})) return Icon::Back;
    if (has(n, {"skip", "nothanks", "no_thanks"})) return Icon::Skip;
    // Must stay ahead of the Done test, whose word "collect" is also found inside "collection".
    if (has(n, {"collection"})) return Icon::Collection;
    if (has(n, {"done", "claim", "collect", "btn_ok", "confirm"})) return Icon::Done;
    if (has(n, {"close", "exit", "cancel"})) return Icon::Close;
    if (has(n, {"settings"})) return Icon::Settings;
    if (has(n, {"salon"})) return Icon::Salon;
    if (has(n, {"tools"})) return Icon::Tools;
    if (has(n, {"collection"})) return Icon::Collection;
    if (has(n, {"items"})) return Icon::Items;
    return Icon::None;
}

Icon iconForSprite(std::string_view spriteName) {
    const std::string n = lower(spriteName);
    if (has(n, {"coin"})) return Icon::Coin;
    if (has(n, {"upgrade"})) return Icon::Salon;
    if (has(n, {"lock"})) return Icon::Lock;
    if (has(n, {"mystery"})) return Icon::Gift;
    // Style names are matched whole and with their case, against the name as given rather than the
    // lowered copy. The loop relies on the enum's values running from 0 without gaps.
    for (int i = 0; i < EnumCount<HairStyle>; ++i)
        if (spriteName == EnumName(static_cast<HairStyle>(i))) return Icon::Bands;
    return Icon::None;
}

void addIcon(DrawList& list, Icon icon, const DrawBox& box, DrawColor ink, int object) {
    if (icon == Icon::None) return;
    // The icon takes 70% of the shorter side and is centred: a box of 200 x 100 gives a side of
    // 70, set in by 65 and 15.
    const float side = std::min(box.w, box.h) * 0.7f;
    // Drops icons under two pixels, and a NaN side too, because the comparison is negated.
    if (!(side >= 2)) return;
    IconPen pen{list, {box.x + (box.w - side) * 0.5f, box.y + (box.h - side) * 0.5f, side, side}, ink, object};
    switch (icon) {
    case Icon::None: break;
    case Icon::Play:
        pen.disc(0.5f, 0.5f, 0.45f);
        // Inner details are painted over the ink in a fixed colour; they are not holes, so what
        // lies behind the icon does not show through.
        pen.polygon({{0.38f, 0.27f}, {0.38f, 0.73f}, {0.76f, 0.5f}}, {233, 115, 148, 255});
        break;
    case Icon::Next: pen.stroke({{0.35f, 0.18f}, {0.68f, 0.5f}, {0.35f, 0.82f}}, 0.14f); break;
    case Icon::Back: pen.stroke({{0.65f, 0.18f}, {0.32f, 0.5f}, {0.65f, 0.82f}}, 0.14f); break;
    case Icon::Skip:
        pen.stroke({{0.18f, 0.22f}, {0.45f, 0.5f}, {0.18f, 0.78f}}, 0.12f);
        // The same chevron again, shifted right by 0.34.
        pen.stroke({{0.52f, 0.22f}, {0.79f, 0.5f}, {0.52f, 0.78f}}, 0.12f);
        break;
    case Icon::Done: pen.stroke({{0.18f, 0.52f}, {0.42f, 0.76f}, {0.84f, 0.28f}}, 0.14f); break;
    case Icon::Close:
        pen.stroke({{0.22f, 0.22f}, {0.78f, 0.78f}}, 0.13f);
        pen.stroke({{0.78f, 0.22f}, {0.22f, 0.78f}}, 0.13f);
        break;
    case Icon::Settings:
        for (int i = 0; i < 8; ++i) {
            // The angle step is a quarter of pi, so eight spokes are spaced evenly around the
            // centre. The discs come after them and cover their inner ends.
            const float a = 0.785398f * static_cast<float>(i);
            pen.stroke({{0.5f, 0.5f}, {0.5f + 0.4f * std::cos(a), 0.5f + 0.4f * std::sin(a)}}, 0.16f);
        }
        pen.disc(0.5f, 0.5f, 0.3f);
        pen.disc(0.5f, 0.5f, 0.12f, {233, 115, 148, 255});
        break;
    case Icon::Salon:
        pen.polygon({{0.5f, 0.1f}, {0.92f, 0.46f}, {0.08f, 0.46f}});
        pen.rect(0.18f, 0.45f, 0.64f, 0.45f, ink);
        pen.rect(0.42f, 0.6f, 0.16f, 0.3f, {233, 115, 148, 255});
        break;
    case Icon::Tools:
        // The two strokes mirror each other about x = 0.5 and cross near y = 0.41. Each ring is a
        // disc with a smaller one painted on it.
        pen.stroke({{0.3f, 0.1f}, {0.66f, 0.66f}}, 0.1f);
        pen.stroke({{0.7f, 0.1f}, {0.34f, 0.66f}}, 0.1f);
        pen.disc(0.28f, 0.76f, 0.15f);
        pen.disc(0.72f, 0.76f, 0.15f);
        pen.disc(0.28f, 0.76f, 0.07f, {233, 115, 148, 255});
        pen.disc(0.72f, 0.76f, 0.07f, {233, 115, 148, 255});
        break;
    case Icon::Collection:
        pen.rect(0.12f, 0.12f, 0.34f, 0.34f);
        pen.rect(0.54f, 0.12f, 0.34f, 0.34f);
        pen.rect(0.12f, 0.54f, 0.34f, 0.34f);
        pen.rect(0.54f, 0.54f, 0.34f, 0.34f);
        break;
    case Icon::Items:
        for (int i = 0; i < 3; ++i) {
            const float y = 0.22f + 0.28f * static_cast<float>(i);
            pen.disc(0.16f, y, 0.07f);
            // The bar is 0.12 high, so starting 0.06 above y centres it on its dot. The rows fall
            // at 0.22, 0.5 and 0.78.
            pen.rect(0.3f, y - 0.06f, 0.6f, 0.12f);
        }
        break;
    case Icon::Coin:
        pen.disc(0.5f, 0.5f, 0.45f, kGoldDark);
        // Smaller and raised by 0.03, so the dark rim is 0.02 wide at the top and 0.08 at the
        // bottom, which gives the coin some thickness.
        pen.disc(0.5f, 0.47f, 0.4f, kGold);
        pen.rect(0.45f, 0.25f, 0.1f, 0.44f, kGoldDark);
        break;
    case Icon::Gift: {
        // A wrapped box with a ribbon and a bow, and a question mark on it.
        constexpr DrawColor kWrap{150, 110, 220, 255}, kRibbon{250, 199, 64, 255};
        pen.rect(0.16f, 0.4f, 0.68f, 0.5f, kWrap, 0.04f);
        // The lid is wider than the box and overlaps its top edge, so it has to come after it; the
        // ribbon then crosses both.
        pen.rect(0.1f, 0.3f, 0.8f, 0.14f, {170, 130, 235, 255}, 0.03f);
        pen.rect(0.45f, 0.3f, 0.1f, 0.6f, kRibbon);
        pen.disc(0.38f, 0.24f, 0.09f, kRibbon);
        pen.disc(0.62f, 0.24f, 0.09f, kRibbon);
        // The mark stays left of the ribbon: its right edge reaches 0.39 + 0.025 = 0.415 and the
        // ribbon starts at 0.45.
        pen.stroke({{0.27f, 0.56f}, {0.31f, 0.5f}, {0.37f, 0.5f}, {0.39f, 0.57f}, {0.33f, 0.64f}, {0.33f, 0.7f}}, 0.05f, {255, 255, 255, 255});
        pen.disc(0.33f, 0.8f, 0.035f, {255, 255, 255, 255});
        break;
    }
    case Icon::Lock:
        pen.disc(0.5f, 0.36f, 0.24f);
        pen.disc(0.5f, 0.36f, 0.13f, {90, 90, 100, 255});
        // The body comes last to cover the lower part of the ring, leaving only the arch above
        // 0.42.
        pen.rect(0.2f, 0.42f, 0.6f, 0.46f);
        break;
    case Icon::Tap:
        // The outer discs have their own alpha in place of the ink's. They overlap, so the colour
        // builds up towards the centre.
        pen.disc(0.5f, 0.5f, 0.45f, {ink.r, ink.g, ink.b, 90});
        pen.disc(0.5f, 0.5f, 0.3f, {ink.r, ink.g, ink.b, 150});
        pen.disc(0.5f, 0.5f, 0.15f);
        break;
    case Icon::Hand: {
        // The outline shares the ink's alpha, so a fading hand fades as a whole.
        const DrawColor outline{90, 60, 50, ink.a};
        // Outline first, then the hand: the finger up, the palm, the thumb to the left.
        IconPen rim{list, pen.square, outline, object};
        // Each outline shape is wider than its partner below, by 0.035 a side for the finger (0.22
        // against 0.15). The whole rim goes first, or the palm's outline would cut across the
        // finger.
        rim.stroke({{0.5f, 0.12f}, {0.5f, 0.55f}}, 0.22f);
        rim.disc(0.52f, 0.68f, 0.26f);
        rim.stroke({{0.28f, 0.62f}, {0.2f, 0.5f}}, 0.18f);
        pen.stroke({{0.5f, 0.12f}, {0.5f, 0.55f}}, 0.15f);
        pen.disc(0.52f, 0.68f, 0.22f);
        pen.stroke({{0.28f, 0.62f}, {0.2f, 0.5f}}, 0.11f);
        break;
    }
    case Icon::Brush:
        pen.stroke({{0.78f, 0.12f}, {0.45f, 0.52f}}, 0.1f);
        pen.polygon({{0.4f, 0.45f}, {0.55f, 0.58f}, {0.3f, 0.88f}, {0.12f, 0.88f}, {0.2f, 0.65f}}, kHair);
        break;
    case Icon::Bands:
        // Each band starts where the one before ends (0.15 + 0.24 = 0.39, then 0.62), so no gap
        // shows between them.
        pen.rect(0.15f, 0.15f, 0.7f, 0.24f, {233, 80, 120, 255});
        pen.rect(0.15f, 0.39f, 0.7f, 0.23f, {250, 199, 64, 255});
        pen.rect(0.15f, 0.62f, 0.7f, 0.23f, {80, 140, 230, 255});
        break;
    case Icon::Photo:
        pen.rect(0.1f, 0.3f, 0.8f, 0.55f);
        pen.rect(0.3f, 0.18f, 0.3f, 0.14f);
        // The lens sits at the middle of the camera's body: 0.3 + 0.55 / 2 = 0.575.
        pen.disc(0.5f, 0.575f, 0.18f, {90, 90, 100, 255});
        pen.disc(0.5f, 0.575f, 0.1f);
        break;
    case Icon::StraightCut:
    case Icon::UCut:
    case Icon::VCut:
    case Icon::LayeredCut:
    case Icon::SlantCut:
    case Icon::PointedCut: hairCut(pen, icon); break;
    }
}

} // namespace tressel
