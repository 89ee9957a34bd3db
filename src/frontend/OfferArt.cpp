/*
 * Turns a name from the catalogue or the scene into a small picture of the item, built from flat
 * shapes on a draw list. Two lookups, one for a sprite's name and one for a scene object, give an
 * Offer of kind and index; addOfferPicture then sets a pen over a square in the caller's box and
 * hands it to the drawing routine for that kind. The routines work in parts of that square, 0 to 1
 * with y down, so the same numbers serve any size. Shapes cover those drawn before them, so the
 * order of the calls decides what hides what.
 */
#include "frontend/OfferArt.h"

#include "frontend/DrawColors.h"
#include "frontend/IconPen.h"
#include "frontend/Icons.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "progression/CatalogueEnums.h"
#include "progression/Progress.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace tressel {

namespace {

// A full turn in radians, so angles read as parts of a turn. As y grows downwards, -kTau / 4
// points straight up, and going from 0.5 to 1 turn passes over the top from left to right.
constexpr float kTau = 6.2831853f;

// Walks the values from 0 to EnumCount - 1 and compares names exactly, case included. The enum
// must therefore count up from 0 without gaps; -1 means the name is not in this catalogue.
template <class E>
int catalogueIndex(std::string_view name) {
    for (int i = 0; i < EnumCount<E>; ++i)
        if (name == EnumName(static_cast<E>(i))) return i;
    return -1;
}

// A tool's skin is the colour its texture wears at its middle (the salon's tools are painted in it).
DrawColor skinColour(const char* folder, int index, DrawColor fallback) {
    // The texture files count from 1 and the catalogue from 0, so index 0 loads the one ending in
    // "/1".
    const Texture* t = Resources::load<Texture>(folder + std::to_string(index + 1));
    // Without texels to read, the caller's fallback colour keeps the tool drawable.
    if (!t || !t->hasTexels()) return fallback;
    const Rgba8 c = t->texel(t->width / 2, t->height / 2);
    // A partly clear texel still gives a solid colour, since alpha is set to 255; a wholly clear
    // one has no colour worth showing and gives the fallback.
    return c.a > 0 ? DrawColor{c.r, c.g, c.b, 255} : fallback;
}

// A star of five points about (x, y): its middle and each point as a triangle, all convex.
void star(IconPen& pen, float x, float y, float outer, float inner, DrawColor c) {
    // The five inner corners, each half a step past its point: point 0 is at -90 degrees, corner 0
    // at -54.
    std::array<Vec2, 5> in{};
    for (int i = 0; i < 5; ++i) {
        const float a = -kTau / 4 + kTau * (static_cast<float>(i) + 0.5f) / 5;
        in[static_cast<std::size_t>(i)] = {x + inner * std::cos(a), y + inner * std::sin(a)};
    }
    // The star is split because the painter fills a polygon from its leftmost to its rightmost
    // crossing in each row; drawn as one outline, the notches between the points would be filled
    // in.
    pen.polygon(in.data(), 5, c);
    for (int i = 0; i < 5; ++i) {
        const float a = -kTau / 4 + kTau * static_cast<float>(i) / 5;
        const Vec2 tip{x + outer * std::cos(a), y + outer * std::sin(a)};
        // Point i stands on the side between corners i - 1 and i. Adding 4 modulo 5 steps back one
        // without going negative, so point 0 uses corners 4 and 0.
        pen.polygon({in[static_cast<std::size_t>((i + 4) % 5)], tip, in[static_cast<std::size_t>(i)]}, c);
    }
}

// A band along the arc about (x, y) of radius r from angle a0 to a1 (radians, y down).
void arc(IconPen& pen, float x, float y, float r, float a0, float a1, float width, DrawColor c) {
    // The curve is made of eight straight pieces. Discs of the band's width at each joint fill the
    // wedges between the square-ended pieces and round both ends. The pieces overlap, so a
    // translucent colour would come out stronger at the joints.
    constexpr int kSteps = 8;
    Vec2 prev{x + r * std::cos(a0), y + r * std::sin(a0)};
    pen.disc(prev.x, prev.y, width * 0.5f, c);
    for (int i = 1; i <= kSteps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / kSteps;
        const Vec2 p{x + r * std::cos(a), y + r * std::sin(a)};
        pen.line(prev, p, width, c);
        pen.disc(p.x, p.y, width * 0.5f, c);
        prev = p;
    }
}

// Two discs for the lobes and a triangle for the point, all scaled by s. At height y the discs
// reach about 1.01 s to each side, so the triangle's corners at 1.03 s meet their outline without
// a step. With y = 0.42 and s = 0.3 the tip is at 0.765.
void heart(IconPen& pen, float x, float y, float s, DrawColor c) {
    pen.disc(x - s * 0.5f, y - s * 0.2f, s * 0.55f, c);
    pen.disc(x + s * 0.5f, y - s * 0.2f, s * 0.55f, c);
    pen.polygon({{x - s * 1.03f, y}, {x + s * 1.03f, y}, {x, y + s * 1.15f}}, c);
}

// ---- accessories: what each one is and the colour it comes in ----

enum class Trinket : std::uint8_t { Hairband, Bow, Clip, Crown, Flower, StarClip, Pearls, Tiara, Scrunchie, HeartClip };

// The shape picks the drawing; the one colour also yields its darker and lighter tones.
struct AccessoryLook {
    Trinket shape;
    DrawColor colour;
};

// Indexed by the Accessory value, so the rows must keep the enum's order. A value added to the
// enum without a row here would still compile and be drawn as a Hairband, the zero value of
// Trinket.
constexpr AccessoryLook kAccessories[EnumCount<Accessory>] = {
    {Trinket::Hairband, rgb(236, 96, 150)}, {Trinket::Bow, rgb(226, 54, 72)},        {Trinket::Clip, rgb(70, 140, 230)},
    {Trinket::Crown, rgb(246, 190, 48)},    {Trinket::Flower, rgb(186, 120, 226)},   {Trinket::StarClip, rgb(250, 206, 60)},
    {Trinket::Pearls, rgb(246, 240, 230)},  {Trinket::Tiara, rgb(200, 206, 222)},    {Trinket::Scrunchie, rgb(40, 180, 170)},
    {Trinket::HeartClip, rgb(240, 80, 120)},
};

// Draws the accessory of that index; an index outside the table is clamped to the nearest row.
// Several shapes are drawn twice, first larger in the dark tone and then smaller in the item's
// colour, which leaves a rim.
void accessory(IconPen& pen, int index) {
    const AccessoryLook& look = kAccessories[std::clamp(index, 0, EnumCount<Accessory> - 1)];
    const DrawColor c = look.colour, dark = shade(c, 0.72f), light = tint(c, 0.55f);
    switch (look.shape) {
    case Trinket::Hairband:
        // Both arcs share one middle line, so the widths 0.13 and 0.08 leave a dark rim of 0.025
        // along each side. The thin light arc covers only a stretch left of the top.
        arc(pen, 0.5f, 0.66f, 0.34f, kTau * 0.5f, kTau, 0.13f, dark);
        arc(pen, 0.5f, 0.66f, 0.34f, kTau * 0.5f, kTau, 0.08f, c);
        arc(pen, 0.5f, 0.66f, 0.34f, kTau * 0.6f, kTau * 0.72f, 0.025f, light);
        break;
    case Trinket::Bow:
        // Both loops and both tails run to the middle, where the knot, drawn last, hides their
        // meeting ends.
        pen.polygon({{0.5f, 0.5f}, {0.12f, 0.22f}, {0.08f, 0.5f}, {0.12f, 0.76f}}, c);
        pen.polygon({{0.5f, 0.5f}, {0.88f, 0.22f}, {0.92f, 0.5f}, {0.88f, 0.76f}}, c);
        pen.polygon({{0.44f, 0.54f}, {0.3f, 0.9f}, {0.4f, 0.86f}, {0.5f, 0.56f}}, dark);
        pen.polygon({{0.56f, 0.54f}, {0.7f, 0.9f}, {0.6f, 0.86f}, {0.5f, 0.56f}}, dark);
        pen.polygon({{0.5f, 0.5f}, {0.16f, 0.3f}, {0.16f, 0.4f}}, light);
        pen.disc(0.5f, 0.5f, 0.1f, dark);
        break;
    case Trinket::Clip:
        // The coloured bar starts 0.01 below the dark one's top but ends 0.05 above its bottom, so
        // the dark edge looks like thickness underneath.
        pen.rect(0.1f, 0.4f, 0.8f, 0.2f, dark, 0.1f);
        pen.rect(0.12f, 0.41f, 0.76f, 0.14f, c, 0.07f);
        pen.rect(0.2f, 0.43f, 0.4f, 0.04f, light, 0.02f);
        pen.disc(0.8f, 0.5f, 0.05f, light);
        break;
    case Trinket::Crown:
        // The three points come before the band, which starts at 0.56 and covers their uneven feet
        // at 0.58 to 0.62.
        pen.polygon({{0.16f, 0.36f}, {0.3f, 0.58f}, {0.16f, 0.62f}}, c);
        pen.polygon({{0.5f, 0.22f}, {0.62f, 0.58f}, {0.38f, 0.58f}}, c);
        pen.polygon({{0.84f, 0.36f}, {0.84f, 0.62f}, {0.7f, 0.58f}}, c);
        pen.rect(0.16f, 0.56f, 0.68f, 0.22f, c, 0.03f);
        pen.rect(0.16f, 0.72f, 0.68f, 0.06f, dark, 0.02f);
        // The gems use the same coordinates as the points' tips; moving a point means moving its
        // gem.
        pen.disc(0.5f, 0.22f, 0.05f, rgb(230, 60, 90));
        pen.disc(0.16f, 0.36f, 0.04f, rgb(80, 150, 230));
        pen.disc(0.84f, 0.36f, 0.04f, rgb(80, 150, 230));
        pen.disc(0.5f, 0.66f, 0.06f, rgb(230, 60, 90));
        break;
    case Trinket::Flower:
        for (int i = 0; i < 5; ++i) {
            const float a = -kTau / 4 + kTau * static_cast<float>(i) / 5;
            // Petal centres lie about 0.26 apart with a radius of 0.17, so neighbours overlap;
            // petals 0, 2 and 4 are darker to help tell them apart.
            pen.disc(0.5f + 0.22f * std::cos(a), 0.5f + 0.22f * std::sin(a), 0.17f, i % 2 ? c : shade(c, 0.9f));
        }
        pen.disc(0.5f, 0.5f, 0.12f, rgb(250, 210, 70));
        pen.disc(0.47f, 0.47f, 0.04f, rgb(255, 240, 180));
        break;
    case Trinket::StarClip:
        pen.rect(0.2f, 0.7f, 0.6f, 0.1f, rgb(150, 150, 165), 0.05f);
        // The same star twice, the dark one larger, gives an outline all round.
        star(pen, 0.5f, 0.46f, 0.34f, 0.15f, dark);
        star(pen, 0.5f, 0.46f, 0.28f, 0.12f, c);
        pen.disc(0.45f, 0.4f, 0.04f, light);
        break;
    case Trinket::Pearls:
        for (int i = 0; i < 3; ++i) {
            // Three pins at x = 0.28, 0.5 and 0.72, the middle one set 0.1 higher.
            const float x = 0.28f + 0.22f * static_cast<float>(i), top = i == 1 ? 0.22f : 0.32f;
            pen.line({x, top}, {x + 0.08f, 0.86f}, 0.035f, rgb(170, 160, 150));
            // The darker disc below shows as a ring 0.02 wide, which sets the pale pearl off from
            // a pale ground.
            pen.disc(x, top, 0.12f, shade(c, 0.62f));
            pen.disc(x, top, 0.1f, c);
            pen.disc(x - 0.035f, top - 0.035f, 0.03f, rgb(255, 255, 255));
        }
        break;
    case Trinket::Tiara:
        arc(pen, 0.5f, 0.9f, 0.4f, kTau * 0.56f, kTau * 0.94f, 0.07f, dark);
        // The points come after the band here, so their feet lie on top of it.
        pen.polygon({{0.5f, 0.18f}, {0.62f, 0.52f}, {0.38f, 0.52f}}, c);
        pen.polygon({{0.26f, 0.36f}, {0.34f, 0.58f}, {0.2f, 0.6f}}, c);
        pen.polygon({{0.74f, 0.36f}, {0.8f, 0.6f}, {0.66f, 0.58f}}, c);
        pen.disc(0.5f, 0.44f, 0.07f, rgb(236, 96, 170));
        pen.disc(0.48f, 0.42f, 0.02f, rgb(255, 255, 255));
        break;
    case Trinket::Scrunchie:
        // Nine overlapping discs on a ring make the gathered cloth. They leave a hole of radius
        // 0.12, which the pale disc of 0.13 drawn afterwards fills to its edge.
        for (int i = 0; i < 9; ++i) {
            const float a = kTau * static_cast<float>(i) / 9;
            pen.disc(0.5f + 0.27f * std::cos(a), 0.5f + 0.27f * std::sin(a), 0.15f, i % 2 ? c : dark);
        }
        pen.disc(0.5f, 0.5f, 0.13f, tint(c, 0.8f));
        break;
    case Trinket::HeartClip:
        pen.rect(0.2f, 0.74f, 0.6f, 0.09f, rgb(150, 150, 165), 0.045f);
        // Drawn over the metal bar, whose top is at 0.74, so the dark heart's tip at 0.765
        // overlaps it and the two look joined.
        heart(pen, 0.5f, 0.42f, 0.3f, dark);
        heart(pen, 0.5f, 0.42f, 0.25f, c);
        pen.disc(0.38f, 0.34f, 0.05f, light);
        break;
    }
}

// ---- extensions: a clip-in lock in its colour, straight or waved, some fading to a second colour ----

struct ExtensionLook {
    // Equal colours give a plain lock, different ones a fade from top to bottom.
    DrawColor root, tip;
    bool waved;
};

// Indexed by the HairExtension value, so the rows must stay in the enum's order. The last two rows
// are the ones that fade.
constexpr ExtensionLook kExtensions[EnumCount<HairExtension>] = {
    {rgb(240, 120, 170), rgb(240, 120, 170), false}, {rgb(170, 120, 230), rgb(170, 120, 230), true},
    {rgb(80, 160, 240), rgb(80, 160, 240), false},   {rgb(90, 210, 170), rgb(90, 210, 170), true},
    {rgb(246, 226, 160), rgb(246, 226, 160), false}, {rgb(214, 110, 60), rgb(214, 110, 60), true},
    {rgb(70, 50, 110), rgb(240, 110, 190), false},   {rgb(80, 160, 240), rgb(250, 200, 90), true},
};

// Stacks six bands from top to bottom, each with its own width, sideways shift and colour, then
// lays the clip over the top edge: the lock starts at 0.2 and the clip reaches down to 0.23. An
// index outside the table is clamped.
void extension(IconPen& pen, int index) {
    const ExtensionLook& look = kExtensions[std::clamp(index, 0, EnumCount<HairExtension> - 1)];
    constexpr int kBands = 6;
    constexpr float kWidths[kBands] = {0.3f, 0.32f, 0.31f, 0.28f, 0.22f, 0.12f};
    // Used for waved locks alone. The first shift is 0, which keeps the top band centred under the
    // clip.
    constexpr float kWave[kBands] = {0, 0.05f, -0.04f, 0.06f, -0.05f, 0.06f};
    const float top = 0.2f, bandH = 0.12f;
    for (int k = 0; k < kBands; ++k) {
        // Dividing by kBands - 1 makes the first band exactly the root colour and the last exactly
        // the tip; band 2 is 0.4 of the way.
        const DrawColor c = mix(look.root, look.tip, static_cast<float>(k) / (kBands - 1));
        const float w = kWidths[k], x = 0.5f - w * 0.5f + (look.waved ? kWave[k] : 0);
        // Each band reaches 0.01 into the next, so rounding to pixels cannot open a seam. The last
        // band is darker and rounded by half its width, which closes the lock in a soft end.
        pen.rect(x, top + bandH * static_cast<float>(k), w, bandH + 0.01f, k + 1 == kBands ? shade(c, 0.9f) : c,
                 k + 1 == kBands ? w * 0.5f : 0);
        // A strand's shine down the lock's lit side and its shade along the other.
        pen.rect(x + w * 0.2f, top + bandH * static_cast<float>(k), w * 0.12f, bandH, tint(c, 0.35f));
        pen.rect(x + w * 0.78f, top + bandH * static_cast<float>(k), w * 0.14f, bandH, shade(c, 0.78f));
    }
    // The clip it fastens with.
    pen.rect(0.3f, 0.1f, 0.4f, 0.13f, rgb(150, 152, 166), 0.04f);
    pen.rect(0.34f, 0.13f, 0.32f, 0.04f, rgb(220, 222, 232), 0.02f);
}

// ---- props: what each one is ----

void prop(IconPen& pen, int index) {
    // The clamp leaves 0 to 7, so the default below stands for 7.
    switch (std::clamp(index, 0, 7)) {
    case 0: { // a crown of flowers
        const DrawColor petals[] = {rgb(240, 110, 150), rgb(250, 200, 70), rgb(170, 120, 230), rgb(250, 140, 90), rgb(240, 110, 150)};
        arc(pen, 0.5f, 0.86f, 0.38f, kTau * 0.55f, kTau * 0.95f, 0.06f, rgb(90, 160, 80));
        for (int i = 0; i < 5; ++i) {
            // The flowers use the stem's centre and radius, so they sit on it. Their angles run
            // from 0.58 to 0.92 of a turn, inside the stem's 0.55 to 0.95. The loop takes one
            // colour per flower, so its count must match the petals array.
            const float a = kTau * (0.58f + 0.085f * static_cast<float>(i));
            const float x = 0.5f + 0.38f * std::cos(a), y = 0.86f + 0.38f * std::sin(a);
            pen.disc(x, y, 0.1f, petals[i]);
            pen.disc(x, y, 0.035f, rgb(255, 240, 170));
        }
        break;
    }
    case 1: // a sun hat with its ribbon
        pen.oval(0.5f, 0.66f, 0.44f, 0.14f, rgb(214, 170, 100));
        pen.oval(0.5f, 0.5f, 0.22f, 0.2f, rgb(232, 194, 120));
        // As wide as the oval above it, this squares off the oval's lower half so the hat's sides
        // run straight down to the brim.
        pen.rect(0.28f, 0.5f, 0.44f, 0.16f, rgb(232, 194, 120));
        pen.rect(0.28f, 0.54f, 0.44f, 0.07f, rgb(226, 70, 110));
        pen.disc(0.7f, 0.58f, 0.06f, rgb(226, 70, 110));
        break;
    case 2: // a headband with a bunny's ears
        pen.oval(0.34f, 0.38f, 0.1f, 0.28f, rgb(245, 245, 250));
        pen.oval(0.66f, 0.38f, 0.1f, 0.28f, rgb(245, 245, 250));
        pen.oval(0.34f, 0.4f, 0.05f, 0.2f, rgb(246, 170, 196));
        pen.oval(0.66f, 0.4f, 0.05f, 0.2f, rgb(246, 170, 196));
        // Drawn last, so the band covers the feet of the ears, which end at 0.66.
        arc(pen, 0.5f, 0.98f, 0.36f, kTau * 0.6f, kTau * 0.9f, 0.08f, rgb(236, 96, 150));
        break;
    case 3: // a headband with a cat's ears
        pen.polygon({{0.16f, 0.7f}, {0.24f, 0.2f}, {0.46f, 0.56f}}, rgb(60, 52, 64));
        // The left ear mirrored, with its last two corners swapped so both outlines run the same
        // way round.
        pen.polygon({{0.84f, 0.7f}, {0.54f, 0.56f}, {0.76f, 0.2f}}, rgb(60, 52, 64));
        pen.polygon({{0.24f, 0.6f}, {0.26f, 0.34f}, {0.38f, 0.54f}}, rgb(246, 170, 196));
        pen.polygon({{0.76f, 0.6f}, {0.62f, 0.54f}, {0.74f, 0.34f}}, rgb(246, 170, 196));
        arc(pen, 0.5f, 1.06f, 0.42f, kTau * 0.6f, kTau * 0.9f, 0.08f, rgb(60, 52, 64));
        break;
    case 4: // sunglasses pushed up on the hair
        // The bridge goes first and runs under both frames, so its ends stay hidden. The lenses
        // are set 0.03 inside the frames, which leaves the rims.
        pen.line({0.3f, 0.46f}, {0.7f, 0.46f}, 0.05f, rgb(40, 36, 44));
        pen.rect(0.08f, 0.4f, 0.36f, 0.26f, rgb(40, 36, 44), 0.1f);
        pen.rect(0.56f, 0.4f, 0.36f, 0.26f, rgb(40, 36, 44), 0.1f);
        pen.rect(0.11f, 0.43f, 0.3f, 0.2f, rgb(236, 96, 150), 0.08f);
        pen.rect(0.59f, 0.43f, 0.3f, 0.2f, rgb(236, 96, 150), 0.08f);
        pen.rect(0.14f, 0.45f, 0.1f, 0.05f, rgb(255, 210, 230), 0.02f);
        pen.rect(0.62f, 0.45f, 0.1f, 0.05f, rgb(255, 210, 230), 0.02f);
        break;
    case 5: // a butterfly
        pen.oval(0.3f, 0.38f, 0.2f, 0.18f, rgb(80, 160, 240));
        pen.oval(0.7f, 0.38f, 0.2f, 0.18f, rgb(80, 160, 240));
        pen.oval(0.33f, 0.64f, 0.15f, 0.13f, rgb(170, 120, 230));
        pen.oval(0.67f, 0.64f, 0.15f, 0.13f, rgb(170, 120, 230));
        pen.disc(0.3f, 0.38f, 0.06f, rgb(250, 220, 110));
        pen.disc(0.7f, 0.38f, 0.06f, rgb(250, 220, 110));
        // The upper wings meet at 0.5 and the lower ones stop 0.02 short of it; the body, drawn
        // over them from 0.47 to 0.53, covers the join.
        pen.rect(0.47f, 0.3f, 0.06f, 0.46f, rgb(60, 52, 64), 0.03f);
        pen.line({0.5f, 0.3f}, {0.4f, 0.14f}, 0.025f, rgb(60, 52, 64));
        pen.line({0.5f, 0.3f}, {0.6f, 0.14f}, 0.025f, rgb(60, 52, 64));
        break;
    case 6: // a beret
        pen.oval(0.5f, 0.56f, 0.4f, 0.2f, rgb(200, 40, 60));
        pen.oval(0.46f, 0.5f, 0.3f, 0.12f, rgb(226, 70, 86));
        pen.rect(0.47f, 0.28f, 0.06f, 0.12f, rgb(160, 30, 50), 0.03f);
        pen.rect(0.2f, 0.68f, 0.6f, 0.06f, rgb(150, 26, 44), 0.03f);
        break;
    default: // a little top hat
        // Reached for index 7.
        pen.rect(0.34f, 0.22f, 0.32f, 0.46f, rgb(50, 44, 60), 0.03f);
        pen.oval(0.5f, 0.7f, 0.36f, 0.08f, rgb(50, 44, 60));
        pen.rect(0.34f, 0.56f, 0.32f, 0.07f, rgb(250, 200, 70));
        pen.rect(0.38f, 0.26f, 0.06f, 0.26f, rgb(110, 100, 130), 0.03f);
        break;
    }
}

// ---- the salon's tools, in the colours the salon paints them ----

void glove(IconPen& pen, int index, DrawColor c) {
    // Fingers and thumb are drawn before the palm, which covers their lower ends. The outer two
    // fingers start 0.1 lower than the middle ones, and alternate tones keep neighbours apart.
    const DrawColor crease = shade(c, 0.82f);
    for (int i = 0; i < 4; ++i) {
        const float x = 0.22f + 0.13f * static_cast<float>(i);
        pen.rect(x, i == 0 || i == 3 ? 0.24f : 0.14f, 0.11f, 0.4f, i % 2 ? c : crease, 0.055f);
    }
    pen.rect(0.74f, 0.44f, 0.12f, 0.26f, crease, 0.06f);
    pen.rect(0.2f, 0.4f, 0.56f, 0.36f, c, 0.12f);
    // Its cuff; the later gloves have a band of dots on it.
    pen.rect(0.22f, 0.72f, 0.52f, 0.16f, shade(c, 0.7f), 0.04f);
    // The index counts from 0, so the dots begin with the third glove.
    if (index >= 2)
        for (int i = 0; i < 4; ++i) pen.disc(0.3f + 0.12f * static_cast<float>(i), 0.8f, 0.03f, tint(c, 0.7f));
}

void apron(IconPen& pen, int index, DrawColor c) {
    pen.polygon({{0.36f, 0.14f}, {0.64f, 0.14f}, {0.86f, 0.34f}, {0.92f, 0.88f}, {0.08f, 0.88f}, {0.14f, 0.34f}}, c);
    // The folds fan out downwards: the one ending at x = 0.3 starts at 0.42, while the middle one
    // stays at 0.5.
    for (float u : {0.3f, 0.5f, 0.7f}) pen.line({0.5f + (u - 0.5f) * 0.4f, 0.26f}, {u, 0.86f}, 0.02f, shade(c, 0.84f));
    pen.rect(0.34f, 0.12f, 0.32f, 0.08f, shade(c, 0.7f), 0.04f);
    // The later capes carry a pattern of stars.
    if (index >= 3)
        for (int i = 0; i < 3; ++i) star(pen, 0.3f + 0.2f * static_cast<float>(i), 0.6f + (i == 1 ? -0.1f : 0.0f), 0.06f, 0.025f, tint(c, 0.7f));
}

void shower(IconPen& pen, int index) {
    // One finish for each Sprinker value, in the enum's order.
    constexpr DrawColor kFinishes[EnumCount<Sprinker>] = {rgb(196, 204, 216), rgb(232, 190, 80), rgb(230, 160, 150),
                                                          rgb(90, 190, 220),  rgb(70, 66, 78),   rgb(186, 130, 226)};
    const DrawColor c = kFinishes[std::clamp(index, 0, EnumCount<Sprinker> - 1)];
    // Handle and water come before the head, which then covers their upper ends.
    pen.stroke({{0.74f, 0.86f}, {0.62f, 0.5f}}, 0.12f, shade(c, 0.8f));
    for (int i = 0; i < 3; ++i) {
        const float x = 0.24f + 0.12f * static_cast<float>(i);
        pen.line({x + 0.08f, 0.52f}, {x - 0.04f, 0.8f}, 0.025f, rgb(90, 170, 240));
    }
    pen.oval(0.44f, 0.4f, 0.26f, 0.2f, shade(c, 0.8f));
    // The lighter face is smaller and 0.03 higher, so the darker oval shows mostly below it as the
    // head's depth.
    pen.oval(0.44f, 0.37f, 0.22f, 0.16f, c);
    pen.oval(0.36f, 0.32f, 0.06f, 0.03f, tint(c, 0.7f));
}

} // namespace

// Tries the catalogues one after another, and the first match wins; a name found in two of them
// goes to the one asked earlier. Plain numbers are tried last.
Offer offerForSprite(std::string_view name) {
    if (const int i = catalogueIndex<Accessory>(name); i >= 0) return {OfferKind::Accessory, i};
    if (const int i = catalogueIndex<HairExtension>(name); i >= 0) return {OfferKind::Extension, i};
    if (const int i = catalogueIndex<HandGlove>(name); i >= 0) return {OfferKind::Glove, i};
    if (const int i = catalogueIndex<Apron>(name); i >= 0) return {OfferKind::Apron, i};
    if (const int i = catalogueIndex<Sprinker>(name); i >= 0) return {OfferKind::Shower, i};
    if (const int i = catalogueIndex<HairCut>(name); i >= 0) return {OfferKind::Cut, i};
    if (const int i = catalogueIndex<HairColor>(name); i >= 0) return {OfferKind::Colour, i};
    // A prop's offer shows it by its number alone.
    int number = 0;
    const char* end = name.data() + name.size();
    // The whole name must be digits: "3" gives index 2, while "3a" stops before the end and is
    // refused. A number too large for int also reads to the end but leaves number at 0, which the
    // range refuses.
    if (!name.empty() && std::from_chars(name.data(), end, number).ptr == end && number >= 1 && number <= 8)
        return {OfferKind::Prop, number - 1};
    return {};
}

// Tells the item by the object's name and its direct parent's name, since the same name elsewhere
// in the scene does not mean a worn item. An object without a parent gives none.
Offer offerWornBy(const GameObject& object) {
    const GameObject* parent = object.parent();
    if (!parent) return {};
    if (parent->name() == "AccessoryHolder") {
        const int i = catalogueIndex<Accessory>(object.name());
        return i >= 0 ? Offer{OfferKind::Accessory, i} : Offer{};
    }
    constexpr std::string_view kProp = "Prop";
    const std::string_view name = object.name();
    // Taking substr from 0 is allowed for names shorter than the prefix too; they simply do not
    // match.
    if (parent->name() == "CustomerHead" && name.substr(0, kProp.size()) == kProp) {
        // "Prop3" leaves "3", which gives index 2. The kind is checked because the rest of the
        // name could match another catalogue, which would not be a prop.
        const Offer prop = offerForSprite(name.substr(kProp.size()));
        return prop.kind == OfferKind::Prop ? prop : Offer{};
    }
    return {};
}

// Draws into a square of 0.8 times the shorter side, centred in the box: a box of 100 by 60 gets a
// square of 48, set in by 26 and 6. Kind None adds nothing.
void addOfferPicture(DrawList& list, Offer offer, const DrawBox& box, int object, bool ground) {
    if (offer.kind == OfferKind::None) return;
    const float side = std::min(box.w, box.h) * 0.8f;
    // Too small to read as a picture. Put this way round, the test also stops a side that is not a
    // number.
    if (!(side >= 2)) return;
    IconPen pen{list, {box.x + (box.w - side) * 0.5f, box.y + (box.h - side) * 0.5f, side, side}, {255, 255, 255, 255}, object};
    // A soft round ground, so a light item reads on a white tile and a dark one on a dark button.
    if (ground) pen.disc(0.5f, 0.5f, 0.5f, rgb(250, 232, 238));
    switch (offer.kind) {
    case OfferKind::None: break;
    case OfferKind::Accessory: accessory(pen, offer.index); break;
    case OfferKind::Extension: extension(pen, offer.index); break;
    case OfferKind::Prop: prop(pen, offer.index); break;
    // Gloves and aprons take their colour from the tool's own texture, with a fixed colour if it
    // cannot be read.
    case OfferKind::Glove: glove(pen, offer.index, skinColour("Prefab/Tools/GloveTextures/", offer.index, rgb(90, 190, 220))); break;
    case OfferKind::Apron: apron(pen, offer.index, skinColour("Prefab/Tools/ApronTextures/", offer.index, rgb(216, 216, 234))); break;
    case OfferKind::Shower: shower(pen, offer.index); break;
    case OfferKind::Cut: {
        // In the order of the HairCut values. The icon is given the whole box, not the pen's
        // smaller square.
        constexpr Icon kCuts[] = {Icon::StraightCut, Icon::UCut, Icon::VCut, Icon::LayeredCut, Icon::SlantCut, Icon::PointedCut};
        addIcon(list, kCuts[static_cast<std::size_t>(std::clamp(offer.index, 0, 5))], box, pen.ink, object);
        break;
    }
    case OfferKind::Colour: {
        // A dab of the colour with a gleam, ringed darker so a pale one shows on a white tile.
        const DrawColor paint = DrawColor::of(Progress::GetHairHexColor(static_cast<HairColor>(offer.index)));
        pen.disc(0.5f, 0.5f, 0.4f, shade(paint, 0.72f));
        pen.disc(0.5f, 0.5f, 0.36f, paint);
        // Translucent white, so the paint shows through the gleam.
        pen.disc(0.38f, 0.36f, 0.08f, {255, 255, 255, 150});
        break;
    }
    }
}

} // namespace tressel
