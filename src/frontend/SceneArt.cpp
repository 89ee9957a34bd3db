#include "frontend/SceneArt.h"

#include "platform/GameObject.h"
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tressel {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool has(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

DrawColor scaled(Color c, float k, float alpha = 1) {
    return DrawColor::of({std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a * alpha});
}

DrawCommand shape(DrawKind kind, const DrawBox& box, DrawColor color, int object, float radius = 0) {
    DrawCommand cmd;
    cmd.kind = kind;
    cmd.box = box;
    cmd.color = color;
    cmd.radius = radius;
    cmd.object = object;
    return cmd;
}

// An ellipse in one flat colour (the ellipse command is lit from above), as a polygon.
void flatOval(DrawList& list, const DrawBox& b, DrawColor c, int object) {
    constexpr int kPoints = 24;
    DrawCommand cmd = shape(DrawKind::Polygon, {}, c, object);
    cmd.first = static_cast<int>(list.points.size());
    cmd.count = kPoints;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kPoints;
        list.points.push_back({b.x + b.w * 0.5f * (1 + std::cos(a)), b.y + b.h * 0.5f * (1 + std::sin(a))});
    }
    list.commands.push_back(cmd);
}

// A box cut at the output's x where a cut ends; false when nothing of it is left.
bool clipAt(DrawBox& b, float cutX) {
    if (b.x >= cutX) return false;
    b.w = std::min(b.w, cutX - b.x);
    return b.w > 0.25f;
}

// Along a lock, root (0) to tip (1): where the tip begins to round off, and how lit the lock is
// there (the roots in the shade of the hair above, the lengths in the light).
constexpr float kTipFrom = 0.8f, kFringeFrom = 0.7f;
// The sheen is the lengths' brightest stretch a quarter of the way down, a band across the whole mass.
float lightAlong(float t) {
    const float sheen = (t - 0.24f) / 0.1f;
    return 0.8f + 0.1f * std::min(1.0f, t / 0.3f) - 0.06f * std::max(0.0f, t - 0.35f) + 0.12f * std::exp(-sheen * sheen);
}

// A lock is a little wider than its share of the mesh, so neighbours overlap instead of leaving gaps.
constexpr float kLockWidth = 1.08f;

// The number at the end of a name ("Strand3", "Group5"), or 0.
int trailingNumber(std::string_view name) {
    int n = 0, scale = 1;
    for (std::size_t i = name.size(); i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9' && scale < 100000; --i, scale *= 10)
        n += (name[i - 1] - '0') * scale;
    return n;
}

// The visit's hair goes on into its trimming mesh while the scissors may still come, and keeps
// the edge they cut once they have: either way its own lengths end straight across.
bool endsAtACut(const GameObject& hairRoot) {
    for (const GameObject* c : hairRoot.children()) {
        if (c->destroyed() || !startsWith(c->name(), "TrimHair")) continue;
        if (c->activeInHierarchy()) return true;
        const Renderer* r = c->getComponent<Renderer>();
        const MaterialPtr m = r ? r->sharedMaterial() : nullptr;
        if (m && m->hasProperty("_clipHorizontal") && m->getFloat("_clipHorizontal") < 1) return true;
    }
    return false;
}

void pushLine(DrawList& list, Vec2 from, Vec2 to, float width, DrawColor c, float cutX, int object) {
    // Only what is left of the cut shows.
    if (from.x > to.x) std::swap(from, to);
    if (from.x >= cutX) return;
    if (to.x > cutX) to = from + (to - from) * ((cutX - from.x) / (to.x - from.x));
    DrawCommand cmd = shape(DrawKind::Line, {}, c, object, width);
    cmd.from = from;
    cmd.to = to;
    list.commands.push_back(cmd);
}

} // namespace

SceneArt sceneArtFor(const GameObject& object) {
    const std::string& name = object.name();
    const GameObject* parent = object.parent();
    const std::string_view above = parent ? std::string_view(parent->name()) : std::string_view();
    if (startsWith(name, "Strand")) return has(above, "Messy") ? SceneArt::MessyHair : SceneArt::Hair;
    if (startsWith(name, "TrimHair") || startsWith(name, "MessyHair")) return has(name, "Messy") ? SceneArt::MessyHair : SceneArt::Hair;
    // The washing's models of freely painted hair, before and after the rinse.
    if (startsWith(name, "SHAMPOO_") || startsWith(name, "WASHING_")) return SceneArt::Hair;
    // Freely painted hair and its straightened looks, and the lengths an extension adds.
    if (name == "StaticPatch" || startsWith(name, "FreePaint") || has(name, "_freePaint") || startsWith(name, "Forehead") ||
        startsWith(name, "extension"))
        return SceneArt::Hair;
    // The finished hair's groups hold its meshes.
    if (startsWith(name, "Mesh") && startsWith(above, "Group")) return SceneArt::Hair;
    if (name == "Head") return SceneArt::Head;
    if (name == "Neck") return SceneArt::Neck;
    if (startsWith(name, "Dress")) return SceneArt::Dress;
    if (name == "Apron") return SceneArt::Apron;
    if (startsWith(name, "Wall_")) return SceneArt::Wall;
    if (has(name, "Floor") && startsWith(above, "SalonLook")) return SceneArt::Floor;
    if (name == "InGameFloor" || name == "WashingFloor") return SceneArt::Floor;
    if (name == "Scissors") return SceneArt::Scissors;
    if (name == "BrushHandle") return SceneArt::BrushHandle;
    if (name == "Tip" && above == "Brush") return SceneArt::Bristles;
    if (name == "ShowerHand") return SceneArt::ShowerHead;
    if (name == "Grip") return SceneArt::ShowerGrip;
    if (name == "Iron") return SceneArt::Iron;
    if ((startsWith(name, "Hand") && name.size() == 5) || startsWith(name, "Finger") ||
        ((name == "Left" || name == "Right") && !above.empty()))
        return SceneArt::Glove;
    return SceneArt::None;
}

HairEnds hairEndsOf(const GameObject& object) {
    const std::string& name = object.name();
    const GameObject* parent = object.parent();
    HairEnds ends;
    ends.lock = trailingNumber(name);
    if (!parent) return ends;
    // The finished hair's upper mesh goes on into the lower one, which starts where it ends.
    if (startsWith(parent->name(), "Group")) {
        ends.lock = trailingNumber(parent->name());
        if (name == "Mesh0") ends.tip = false;
        if (name == "Mesh1") ends.root = false;
        return ends;
    }
    if (startsWith(name, "Forehead")) {
        ends.crown = true;
        return ends;
    }
    // The lengths the scissors cut hang on from the hair above them.
    if (startsWith(name, "TrimHair")) {
        ends.root = false;
        ends.locks = 6; // as many as the strands it hangs from
        return ends;
    }
    const GameObject* hairRoot = startsWith(name, "Strand") ? parent->parent() : parent;
    if (hairRoot && (startsWith(name, "Strand") || name == "StaticPatch") && endsAtACut(*hairRoot)) ends.tip = false;
    return ends;
}

Color hairToneOf(const DrawTexture& t, Color fallback) {
    if (!t.texels || t.width < 1 || t.height < 1) return fallback;
    float sum[3] = {0, 0, 0};
    int n = 0;
    const std::size_t row = static_cast<std::size_t>(t.height / 3) * static_cast<std::size_t>(t.width);
    for (int i = 1; i < 8; ++i) {
        const std::uint8_t* p = t.texels + (row + static_cast<std::size_t>(t.width * i / 8)) * 4;
        if (p[3] == 0) continue;
        for (int c = 0; c < 3; ++c) sum[c] += p[c];
        ++n;
    }
    const float k = 1 / (255.0f * static_cast<float>(std::max(n, 1)));
    return n ? Color{sum[0] * k, sum[1] * k, sum[2] * k, 1} : fallback;
}

bool isFringe(const GameObject& object) { return startsWith(object.name(), "Forehead"); }

bool isWornHair(const GameObject& object) {
    const GameObject* parent = object.parent();
    const std::string& name = object.name();
    return (parent && startsWith(parent->name(), "Group")) || (startsWith(name, "MessyHair") && name.size() > 9) ||
           has(name, "_freePaint") || startsWith(name, "extension");
}

void addHair(DrawList& list, const DrawBox& box, float shown, int texture, Color color, bool messy, HairEnds ends, int object) {
    if (!(box.w > 0) || !(box.h > 0)) return;
    const float cutX = box.x + box.w * std::clamp(shown, 0.0f, 1.0f);
    // Which stretch of the whole lock, root (0) to tip (1), this mesh is.
    const float tBegin = ends.crown || ends.root ? 0.0f : 0.5f, tEnd = ends.crown || ends.tip ? 1.0f : 0.5f;
    const float tipFrom = ends.crown ? kFringeFrom : kTipFrom;
    const bool tip = ends.crown || ends.tip;
    const float lockLength = box.h / (tEnd - tBegin);
    // Locks about a sixth as wide as they are long; a strand's mesh is one lock. The crown parts
    // into a few broad locks.
    const int locks = ends.locks > 0 ? std::min(ends.locks, 12) : ends.crown ? std::clamp(static_cast<int>(std::lround(box.w / (box.h * 0.28f))), 3, 12)
                                 : std::clamp(static_cast<int>(std::lround(box.w / (lockLength * 0.16f))), 1, 12);
    const float lockW = box.w / static_cast<float>(locks);
    const DrawTexture* tex = texture >= 0 ? &list.textures[static_cast<std::size_t>(texture)] : nullptr;
    const float texW = tex ? static_cast<float>(tex->width) : 0;
    // Where a mesh goes on into another, its texels' clear rows past the hair's end would show as a
    // seam: the rows of hair there are drawn over the whole mesh.
    float rowFrom = 0, texH = tex ? static_cast<float>(tex->height) : 0;
    if (tex && tex->texels && tex->width > 0) {
        auto opaque = [&](int y) { return tex->texels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(tex->width) + static_cast<std::size_t>(tex->width / 2)) * 4 + 3] > 0; };
        int first = 0, last = tex->height - 1;
        while (!ends.root && !ends.crown && first < last && !opaque(first)) ++first;
        while (!tip && last > first && !opaque(last)) --last;
        rowFrom = static_cast<float>(first);
        texH = static_cast<float>(last + 1 - first);
    }

    // The bands' edges along the lock: even bands over its lengths, finer ones where the tip rounds off.
    float edges[16];
    int bands = 0;
    const float bodyEnd = tip ? std::max(tBegin, tipFrom) : tEnd;
    const int bodyBands = std::clamp(static_cast<int>(std::lround((bodyEnd - tBegin) * 11)), 1, 11);
    for (int j = 0; j <= bodyBands; ++j) edges[bands++] = tBegin + (bodyEnd - tBegin) * static_cast<float>(j) / static_cast<float>(bodyBands);
    if (tip)
        for (int j = 1; j <= 4; ++j) edges[bands++] = tipFrom + (1 - tipFrom) * static_cast<float>(j) / 4;
    --bands;

    if (ends.crown) {
        // The crown's dome behind its locks, so its outline is round where the locks step.
        const Color tone = tex ? hairToneOf(*tex, color) : color;
        constexpr int kPoints = 12;
        DrawCommand dome = shape(DrawKind::Polygon, {}, scaled(tone, 0.82f), object);
        dome.first = static_cast<int>(list.points.size());
        dome.count = kPoints + 1;
        for (int j = 0; j <= kPoints; ++j) {
            const float a = 3.14159265f * (1 + static_cast<float>(j) / kPoints);
            list.points.push_back({std::min(cutX, box.x + box.w * 0.5f * (1 + std::cos(a))), box.y + box.h * 0.8f * (1 + std::sin(a))});
        }
        list.commands.push_back(dome);
    }
    const float lineW = std::max(1.0f, lockW * 0.03f);
    const DrawColor frizz = scaled(tex ? hairToneOf(*tex, color) : color, 1.05f, 0.85f);
    const DrawColor strandDark = scaled(color, 0.5f, 0.3f), strandLight{255, 246, 228, 44}, between{40, 22, 12, 64};
    for (int i = 0; i < locks; ++i) {
        const float left = box.x + lockW * static_cast<float>(i);
        if (left >= cutX) break;
        const float centre = left + lockW * 0.5f;
        const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(locks) * 2 - 1;
        const int lock = ends.lock + i;
        const float phase = static_cast<float>(lock % 7) * 0.37f;
        // The crown's locks start along a dome over the head; the others where their mesh starts.
        const float top = ends.crown ? box.y + box.h * 0.8f * (1 - std::sqrt(std::max(0.0f, 1 - u * u))) : box.y;
        const float bottom = box.y + box.h;
        auto yAt = [&](float t) { return top + (bottom - top) * (t - tBegin) / (tEnd - tBegin); };
        // A messy lock waves more the farther it hangs from its root, and its width wobbles.
        auto waveAt = [&](float t) { return messy ? lockW * 0.16f * t * std::sin(6.2832f * (t * 1.4f + phase)) : 0.0f; };
        auto widthAt = [&](float t) {
            float w = kLockWidth;
            if (tip && t > tipFrom) {
                const float s = (t - tipFrom) / (1 - tipFrom);
                w *= std::sqrt(std::max(0.04f, 1 - s * s));
            }
            if (messy) w *= 1 + 0.07f * std::sin(6.2832f * (t * 2.3f + phase * 1.7f));
            return w * lockW;
        };
        // The mass is rounded: its outer locks and every other one a little darker.
        const float side = (1 - 0.12f * u * u) * (lock % 2 ? 0.95f : 1.0f);
        for (int k = 0; k < bands; ++k) {
            const float a = edges[k], b = edges[k + 1], t = (a + b) * 0.5f;
            const float w = widthAt(t), x = centre - w * 0.5f + waveAt(t);
            const float y0 = yAt(a), y1 = yAt(b);
            DrawCommand cmd;
            // Bands overlap by a pixel, and a mesh that goes on from another reaches into it, so no seam shows.
            const float up = k == 0 && !ends.crown && !ends.root ? 1.5f : 0.0f;
            const float down = k + 1 < bands || !tip ? 1.0f : 0.0f;
            cmd.box = {x, y0 - up, w, y1 - y0 + up + down};
            cmd.object = object;
            const float light = std::min(1.0f, (ends.crown ? std::max(0.9f, lightAlong(t)) : lightAlong(t)) * side);
            if (tex) {
                const float fa = (a - tBegin) / (tEnd - tBegin), fb = (b - tBegin) / (tEnd - tBegin);
                cmd.kind = DrawKind::Quad;
                cmd.texture = texture;
                cmd.source = {texW * static_cast<float>(i) / static_cast<float>(locks), rowFrom + texH * fa, texW / static_cast<float>(locks),
                              texH * fb - texH * fa};
                cmd.color = DrawColor::of({light, light, light, 1});
                cmd.shown = std::clamp((cutX - x) / w, 0.0f, 1.0f);
                if (cmd.shown <= 0) continue;
            } else {
                cmd.kind = DrawKind::Fill;
                cmd.color = scaled(color, light);
                if (k + 1 == bands && tip) cmd.radius = w * 0.45f;
                if (!clipAt(cmd.box, cutX)) continue;
            }
            list.commands.push_back(cmd);
        }
        // Lines along the lock, following its wave: where it meets its neighbour, and a few of its strands.
        auto along = [&](float offset, float from, float to, float width, DrawColor c) {
            const int steps = messy ? 4 : 1;
            Vec2 p{centre + offset * widthAt(from) + waveAt(from), yAt(from)};
            for (int j = 1; j <= steps; ++j) {
                const float t = from + (to - from) * static_cast<float>(j) / static_cast<float>(steps);
                const Vec2 q{centre + offset * widthAt(t) + waveAt(t), yAt(t)};
                pushLine(list, p, q, width, c, cutX, object);
                p = q;
            }
        };
        const float lineEnd = tip ? tipFrom + (1 - tipFrom) * 0.7f : tEnd;
        if (locks > 1 || !ends.crown) along(-0.44f, tBegin, tip ? tipFrom : tEnd, std::max(1.0f, lockW * 0.07f), between);
        along(-0.12f, tBegin, lineEnd, lineW, strandDark);
        along(0.2f, tBegin, lineEnd, lineW, strandDark);
        along(0.05f, tBegin, std::min(lineEnd, tEnd), lineW, strandLight);
        // Hair not yet ironed frizzes: a few strands stray from its sides.
        if (messy)
            for (float sideOf : {-1.0f, 1.0f}) {
                const float t = std::clamp(tBegin + (tEnd - tBegin) * (sideOf < 0 ? 0.35f : 0.6f) + 0.1f * static_cast<float>(lock % 3), tBegin, tEnd);
                const Vec2 from{centre + sideOf * 0.45f * widthAt(t) + waveAt(t), yAt(t)};
                pushLine(list, from, from + Vec2{sideOf * lockW * 0.2f, -lockW * 0.14f}, lineW, frizz, cutX, object);
            }
    }
    if (!ends.crown) return;
    // The crown's sheen follows its dome round.
    constexpr int kArcs = 10;
    auto on = [&](int j) {
        const float a = 3.14159265f * (1.15f + 0.7f * static_cast<float>(j) / kArcs);
        return Vec2{box.x + box.w * 0.5f * (1 + 0.8f * std::cos(a)), box.y + box.h * 0.8f * (1 + 0.72f * std::sin(a))};
    };
    for (int j = 0; j < kArcs; ++j) pushLine(list, on(j), on(j + 1), box.h * 0.1f, {255, 250, 238, 46}, cutX, object);
}

bool addFigurePart(DrawList& list, SceneArt art, const DrawBox& b, Color color, int object) {
    auto at = [&](float u, float v) { return Vec2{b.x + b.w * u, b.y + b.h * v}; };
    auto oval = [&](float u, float v, float ru, float rv, DrawColor c) {
        list.commands.push_back(shape(DrawKind::Ellipse, {b.x + b.w * (u - ru), b.y + b.h * (v - rv), b.w * ru * 2, b.h * rv * 2}, c, object));
    };
    auto line = [&](Vec2 from, Vec2 to, float width, DrawColor c) {
        DrawCommand cmd = shape(DrawKind::Line, {}, c, object, width);
        cmd.from = from;
        cmd.to = to;
        list.commands.push_back(cmd);
    };
    switch (art) {
    case SceneArt::Head: {
        // The face a little narrower than the head's mesh, so the hair behind it frames it.
        flatOval(list, {b.x + b.w * 0.07f, b.y, b.w * 0.86f, b.h}, DrawColor::of(color), object);
        const float stroke = std::max(1.0f, b.w * 0.025f);
        for (float side : {-1.0f, 1.0f}) {
            const float u = 0.5f + 0.17f * side;
            oval(0.5f + 0.26f * side, 0.64f, 0.08f, 0.04f, {240, 120, 130, 70}); // a cheek's blush
            oval(u, 0.52f, 0.085f, 0.045f, {252, 252, 250, 255});               // the eye's white
            oval(u, 0.525f, 0.048f, 0.04f, {92, 62, 44, 255});                  // the iris
            oval(u, 0.527f, 0.024f, 0.02f, {24, 16, 14, 255});                  // the pupil
            oval(u + 0.02f, 0.51f, 0.012f, 0.01f, {255, 255, 255, 230});        // its gleam
            // The brow, a soft arch over the eye.
            line(at(u - 0.08f * side, 0.44f), at(u + 0.01f * side, 0.42f), stroke, {96, 62, 40, 255});
            line(at(u + 0.01f * side, 0.42f), at(u + 0.09f * side, 0.445f), stroke, {96, 62, 40, 255});
        }
        line(at(0.5f, 0.56f), at(0.48f, 0.65f), stroke * 0.8f, scaled(color, 0.8f)); // the nose
        // A smile.
        const DrawColor lips{200, 84, 100, 255};
        line(at(0.39f, 0.735f), at(0.45f, 0.77f), stroke * 1.3f, lips);
        line(at(0.45f, 0.77f), at(0.55f, 0.77f), stroke * 1.3f, lips);
        line(at(0.55f, 0.77f), at(0.61f, 0.735f), stroke * 1.3f, lips);
        return true;
    }
    case SceneArt::Neck:
        list.commands.push_back(shape(DrawKind::Fill, b, DrawColor::of(color), object, b.w * 0.3f));
        // The chin's shadow on the neck.
        list.commands.push_back(shape(DrawKind::Fill, {b.x, b.y, b.w, b.h * 0.35f}, {90, 40, 30, 50}, object, b.w * 0.3f));
        return true;
    case SceneArt::Dress: {
        // Shoulders rounded off, the neckline cut in the colour's shade, a light across the shoulders.
        list.commands.push_back(shape(DrawKind::Fill, b, DrawColor::of(color), object, std::min(b.w, b.h) * 0.3f));
        list.commands.back().color2 = scaled(color, 0.7f);
        DrawCommand neckline = shape(DrawKind::Polygon, {}, scaled(color, 0.75f), object);
        neckline.first = static_cast<int>(list.points.size());
        neckline.count = 3;
        list.points.push_back(at(0.38f, 0.0f));
        list.points.push_back(at(0.62f, 0.0f));
        list.points.push_back(at(0.5f, 0.22f));
        list.commands.push_back(neckline);
        list.commands.push_back(shape(DrawKind::Fill, {b.x + b.w * 0.08f, b.y + b.h * 0.06f, b.w * 0.84f, b.h * 0.08f},
                                      {255, 255, 255, 40}, object, b.h * 0.04f));
        return true;
    }
    case SceneArt::Apron: {
        // A cape closed at the neck, falling over the shoulders in folds, its collar a band of its shade.
        DrawCommand cape = shape(DrawKind::Polygon, {}, DrawColor::of(color), object);
        cape.first = static_cast<int>(list.points.size());
        for (const Vec2& p : {at(0.36f, 0), at(0.64f, 0), at(0.92f, 0.22f), at(1, 0.45f), at(1, 1), at(0, 1), at(0, 0.45f), at(0.08f, 0.22f)})
            list.points.push_back(p);
        cape.count = 8;
        list.commands.push_back(cape);
        for (float u : {0.22f, 0.4f, 0.6f, 0.78f}) line(at(0.5f + (u - 0.5f) * 0.5f, 0.12f), at(u, 1), std::max(1.0f, b.w * 0.008f), scaled(color, 0.86f));
        list.commands.push_back(shape(DrawKind::Fill, {b.x + b.w * 0.34f, b.y, b.w * 0.32f, b.h * 0.06f}, scaled(color, 0.75f), object, b.h * 0.03f));
        return true;
    }
    default: return false;
    }
}

void addCrown(DrawList& list, const DrawBox& b, Color hair, int object) {
    // A dome over the top of the head, its hairline over the forehead, lit along its top, parted in the middle.
    flatOval(list, {b.x + b.w * 0.04f, b.y - b.h * 0.05f, b.w * 0.92f, b.h * 0.42f}, scaled(hair, 0.92f), object);
    list.commands.push_back(shape(DrawKind::Fill, {b.x + b.w * 0.2f, b.y + b.h * 0.02f, b.w * 0.6f, b.h * 0.06f}, {255, 250, 238, 56},
                                  object, b.h * 0.03f));
    const float width = std::max(1.0f, b.w * 0.012f);
    for (float u : {-0.3f, -0.12f, 0.12f, 0.3f}) {
        DrawCommand strand = shape(DrawKind::Line, {}, scaled(hair, 0.6f, 0.5f), object, width);
        strand.from = {b.x + b.w * (0.5f + u * 0.3f), b.y + b.h * 0.01f};
        strand.to = {b.x + b.w * (0.5f + u), b.y + b.h * 0.3f};
        list.commands.push_back(strand);
    }
}

bool addSalonSurface(DrawList& list, SceneArt art, const DrawBox& b, std::string_view material, int object) {
    if (art != SceneArt::Wall && art != SceneArt::Floor) return false;
    const std::string_view prefix = art == SceneArt::Wall ? "Wall" : "Floor";
    int look = 0;
    material = material.substr(0, material.find(' ')); // "WallC (Instance)" wears WallC's look
    if (startsWith(material, prefix) && material.size() == prefix.size() + 1)
        look = std::clamp(material.back() - 'A', 0, 5);
    constexpr Color kWalls[] = {{0.93f, 0.85f, 0.80f, 1}, {0.80f, 0.88f, 0.92f, 1}, {0.95f, 0.82f, 0.86f, 1},
                                {0.84f, 0.90f, 0.80f, 1}, {0.90f, 0.84f, 0.94f, 1}, {0.97f, 0.92f, 0.78f, 1}};
    constexpr Color kFloors[] = {{0.72f, 0.56f, 0.42f, 1}, {0.85f, 0.85f, 0.88f, 1}, {0.58f, 0.42f, 0.33f, 1},
                                 {0.88f, 0.80f, 0.70f, 1}, {0.52f, 0.54f, 0.60f, 1}, {0.93f, 0.89f, 0.84f, 1}};
    const Color c = (art == SceneArt::Wall ? kWalls : kFloors)[look];
    list.commands.push_back(shape(DrawKind::Fill, b, DrawColor::of(c), object));
    if (art == SceneArt::Wall) {
        // Wallpaper stripes, finer with each look, over a panelled lower part and its skirting.
        const int stripes = 6 + 4 * look;
        const float step = b.w / static_cast<float>(stripes);
        for (int i = 0; i < stripes; i += 2)
            list.commands.push_back(
                shape(DrawKind::Fill, {b.x + step * static_cast<float>(i), b.y, step * (look % 2 ? 0.35f : 1.0f), b.h * 0.62f},
                      scaled(c, 0.93f), object));
        list.commands.push_back(shape(DrawKind::Fill, {b.x, b.y + b.h * 0.62f, b.w, b.h * 0.38f}, scaled(c, 0.82f), object));
        list.commands.push_back(shape(DrawKind::Fill, {b.x, b.y + b.h * 0.6f, b.w, std::max(2.0f, b.h * 0.025f)}, {255, 255, 255, 170}, object));
        list.commands.push_back(shape(DrawKind::Fill, {b.x, b.y + b.h * 0.95f, b.w, b.h * 0.05f}, scaled(c, 0.55f), object));
        return true;
    }
    // Planks on the even looks, tiles on the odd ones; the floor darkens towards the back.
    list.commands.push_back(shape(DrawKind::Fill, {b.x, b.y, b.w, b.h * 0.3f}, {0, 0, 0, 28}, object));
    const int rows = 4;
    for (int r = 1; r < rows; ++r)
        list.commands.push_back(shape(DrawKind::Fill, {b.x, b.y + b.h * static_cast<float>(r) / rows, b.w, std::max(1.0f, b.h * 0.012f)},
                                      scaled(c, 0.75f), object));
    const int columns = look % 2 ? 10 : 5;
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < columns; ++i) {
            const float x = b.x + b.w * (static_cast<float>(i) + (look % 2 || r % 2 == 0 ? 0.0f : 0.5f)) / static_cast<float>(columns);
            const DrawBox cell{x, b.y + b.h * static_cast<float>(r) / rows, b.w / static_cast<float>(columns), b.h / rows};
            if (look % 2 && (i + r) % 2) {
                list.commands.push_back(shape(DrawKind::Fill, cell, scaled(c, 0.86f), object));
            } else if (look % 2 == 0) {
                list.commands.push_back(shape(DrawKind::Fill, {cell.x, cell.y, std::max(1.0f, b.h * 0.012f), cell.h}, scaled(c, 0.78f), object));
            }
        }
    return true;
}

namespace {

// The tool's commands from first to last again, grown about (cx, cy) from size to size + grow
// pixels and moved by offset, all in one colour: its outline, or its shadow on what is below it.
// Lights and glints (drawn see-through) have none.
std::vector<DrawCommand> halo(DrawList& list, std::size_t first, std::size_t last, Vec2 centre, float size, float grow, Vec2 offset,
                              DrawColor colour) {
    const float k = (size + grow) / size;
    auto move = [&](Vec2 p) { return Vec2{centre.x + (p.x - centre.x) * k + offset.x, centre.y + (p.y - centre.y) * k + offset.y}; };
    std::vector<DrawCommand> out;
    out.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) {
        DrawCommand c = list.commands[i];
        if (c.color.a < 200) continue;
        c.color = colour;
        c.color2 = {0, 0, 0, 0};
        switch (c.kind) {
        case DrawKind::Polygon: {
            const int from = c.first;
            c.first = static_cast<int>(list.points.size());
            for (int j = 0; j < c.count; ++j) {
                const Vec2 p = list.points[static_cast<std::size_t>(from + j)];
                list.points.push_back(move(p));
            }
            break;
        }
        case DrawKind::Line:
            c.from = move(c.from);
            c.to = move(c.to);
            c.radius += grow * 2;
            break;
        case DrawKind::Fill:
        case DrawKind::Ellipse: {
            const Vec2 a = move({c.box.x, c.box.y}), b = move({c.box.x + c.box.w, c.box.y + c.box.h});
            c.box = {a.x, a.y, b.x - a.x, b.y - a.y};
            c.radius *= k;
            break;
        }
        default: continue;
        }
        out.push_back(c);
    }
    return out;
}

bool drawTool(DrawList& list, SceneArt art, float cx, float cy, float rx, float ry, float roll, Color color, int object) {
    const float cr = std::cos(roll), sr = std::sin(roll);
    // A point given in the shape's own half extents (x along it, y down) on the output.
    auto at = [&](float u, float v) {
        const float x = u * rx, y = v * ry;
        return Vec2{cx + x * cr - y * sr, cy + x * sr + y * cr};
    };
    auto polygon = [&](std::initializer_list<Vec2> local, DrawColor c) {
        DrawCommand cmd = shape(DrawKind::Polygon, {}, c, object);
        cmd.first = static_cast<int>(list.points.size());
        cmd.count = static_cast<int>(local.size());
        for (const Vec2& p : local) list.points.push_back(at(p.x, p.y));
        list.commands.push_back(cmd);
    };
    // An ellipse of the shape's own space, as a polygon so it turns with the shape.
    auto oval = [&](float u, float v, float ru, float rv, DrawColor c) {
        constexpr int kPoints = 16;
        DrawCommand cmd = shape(DrawKind::Polygon, {}, c, object);
        cmd.first = static_cast<int>(list.points.size());
        cmd.count = kPoints;
        for (int i = 0; i < kPoints; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kPoints;
            list.points.push_back(at(u + ru * std::cos(a), v + rv * std::sin(a)));
        }
        list.commands.push_back(cmd);
    };
    auto box = [&](float u0, float v0, float u1, float v1, DrawColor c, float round = 0) {
        list.commands.push_back(shape(DrawKind::Fill, {cx + u0 * rx, cy + v0 * ry, (u1 - u0) * rx, (v1 - v0) * ry}, c, object, round));
    };
    const bool upright = std::abs(roll) < 1e-3f;
    switch (art) {
    case SceneArt::Scissors: {
        // Two blades crossing at the pivot, each with its finger ring behind it.
        const DrawColor steel = DrawColor::of(color), edge = scaled(color, 0.72f), ring{226, 92, 128, 255};
        oval(-0.72f, -0.5f, 0.3f, 0.5f, ring);
        oval(-0.72f, 0.5f, 0.3f, 0.5f, ring);
        oval(-0.72f, -0.5f, 0.15f, 0.26f, scaled(color, 0.5f, 0.5f));
        oval(-0.72f, 0.5f, 0.15f, 0.26f, scaled(color, 0.5f, 0.5f));
        polygon({{-0.5f, -0.62f}, {-0.35f, -0.32f}, {1.0f, 0.3f}, {0.9f, 0.36f}, {-0.5f, -0.2f}}, edge);
        polygon({{-0.5f, 0.62f}, {-0.5f, 0.2f}, {0.9f, -0.36f}, {1.0f, -0.3f}, {-0.35f, 0.32f}}, steel);
        polygon({{-0.3f, -0.12f}, {0.3f, -0.12f}, {0.3f, 0.12f}, {-0.3f, 0.12f}}, steel);
        oval(0, 0, 0.07f, 0.16f, scaled(color, 0.8f));
        return true;
    }
    case SceneArt::BrushHandle:
        if (!upright) return false;
        box(-1, -1, 1, 0.7f, DrawColor::of(color), rx);
        box(-0.45f, -0.92f, -0.1f, 0.5f, {255, 240, 220, 60}, rx * 0.3f); // the varnish's light
        box(-1.1f, 0.62f, 1.1f, 1.0f, {198, 202, 210, 255}, 1);            // the ferrule
        return true;
    case SceneArt::Bristles: {
        // A tuft narrowing to its tip, in the colour it holds, strands of it lit and shaded.
        polygon({{-0.8f, -1.0f}, {0.8f, -1.0f}, {0.85f, -0.2f}, {0.3f, 0.85f}, {0, 1.0f}, {-0.3f, 0.85f}, {-0.85f, -0.2f}},
                DrawColor::of(color));
        for (float u : {-0.45f, 0.0f, 0.45f}) {
            DrawCommand l = shape(DrawKind::Line, {}, scaled(color, 0.75f), object, std::max(1.0f, rx * 0.08f));
            l.from = at(u, -0.9f);
            l.to = at(u * 0.4f, 0.75f);
            list.commands.push_back(l);
        }
        return true;
    }
    case SceneArt::ShowerHead:
        // A chrome rose, its face dark with the holes the water comes from.
        oval(0, 0, 1, 1, scaled(color, 0.82f));
        oval(0, -0.08f, 0.86f, 0.84f, DrawColor::of(color));
        oval(0, 0.08f, 0.62f, 0.6f, scaled(color, 0.62f));
        for (int i = 0; i < 7; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 7;
            oval(i == 0 ? 0 : 0.38f * std::cos(a), 0.08f + (i == 0 ? 0 : 0.36f * std::sin(a)), 0.07f, 0.07f, {235, 245, 255, 255});
        }
        return true;
    case SceneArt::ShowerGrip:
        if (!upright) return false;
        box(-1, -1, 1, 1, DrawColor::of(color), rx);
        box(-0.5f, -0.9f, -0.1f, 0.9f, {255, 255, 255, 50}, rx * 0.2f);
        return true;
    case SceneArt::Iron: {
        // Two plates along it, closed on the hair, with the hinge's seam between them and a grip at its back.
        polygon({{-1, -1}, {0.85f, -1}, {1, -0.6f}, {1, 0.6f}, {0.85f, 1}, {-1, 1}}, scaled(color, 0.8f));
        polygon({{-0.95f, -0.85f}, {0.82f, -0.85f}, {0.92f, -0.5f}, {0.92f, -0.06f}, {-0.95f, -0.06f}}, DrawColor::of(color));
        polygon({{-0.95f, 0.06f}, {0.92f, 0.06f}, {0.92f, 0.5f}, {0.82f, 0.85f}, {-0.95f, 0.85f}}, scaled(color, 0.9f));
        polygon({{0.2f, -0.06f}, {0.92f, -0.06f}, {0.92f, 0.06f}, {0.2f, 0.06f}}, {200, 200, 210, 255}); // the hot plates' edge
        polygon({{-1.4f, -0.55f}, {-1, -0.55f}, {-1, 0.55f}, {-1.4f, 0.55f}}, {40, 36, 44, 255});
        return true;
    }
    case SceneArt::Glove: {
        if (!upright) return false;
        // A palm, four fingers up and a thumb at the side.
        const DrawColor c = DrawColor::of(color), crease = scaled(color, 0.82f);
        const float fw = 0.42f;
        for (int i = 0; i < 4; ++i) {
            const float u0 = -0.84f + fw * static_cast<float>(i);
            box(u0, i == 0 || i == 3 ? -0.78f : -1.0f, u0 + fw * 0.9f, 0.0f, i % 2 ? c : crease, rx * fw * 0.45f);
        }
        box(-0.9f, -0.35f, 0.9f, 1.0f, c, rx * 0.45f);
        box(0.55f, -0.1f, 1.15f, 0.45f, crease, rx * 0.28f);
        box(-0.7f, -0.3f, 0.7f, -0.22f, {255, 255, 255, 40}, 1);
        return true;
    }
    default: return false;
    }
}

} // namespace

bool isTool(SceneArt art) {
    switch (art) {
    case SceneArt::Scissors:
    case SceneArt::BrushHandle:
    case SceneArt::Bristles:
    case SceneArt::ShowerHead:
    case SceneArt::ShowerGrip:
    case SceneArt::Iron:
    case SceneArt::Glove: return true;
    default: return false;
    }
}

bool addTool(DrawList& list, SceneArt art, float cx, float cy, float rx, float ry, float roll, Color color, int object) {
    // Scissors are small and thin on the hair: drawn at least a little larger than a fingertip, to be found.
    if (art == SceneArt::Scissors && list.width > 0) {
        rx = std::max(rx, 0.05f * static_cast<float>(list.width));
        ry = std::max(ry, rx * 0.7f); // open enough for both blades and rings to show
    }
    const std::size_t first = list.commands.size();
    if (!drawTool(list, art, cx, cy, rx, ry, roll, color, object)) return false;
    // A dark outline and a soft shadow keep the tool clear of the hair and the cape under it.
    const std::size_t last = list.commands.size();
    const float size = std::max(1.0f, std::max(rx, ry)), grow = std::clamp(size * 0.06f, 1.0f, 2.5f);
    std::vector<DrawCommand> under = halo(list, first, last, {cx, cy}, size, grow, {grow * 1.5f, grow * 2.5f}, {20, 10, 20, 70});
    const std::vector<DrawCommand> outline = halo(list, first, last, {cx, cy}, size, grow, {0, 0}, {44, 32, 44, 255});
    under.insert(under.end(), outline.begin(), outline.end());
    list.commands.insert(list.commands.begin() + static_cast<std::ptrdiff_t>(first), under.begin(), under.end());
    return true;
}

} // namespace tressel
