/*
 * Finds the game's tutorial objects by name in the scene and turns them into drawing hints in
 * output pixels. guideLines returns dashes grouped by mesh, for the caller to place in depth,
 * while addTutorialHands appends its icons to the list directly. Both put object names into the
 * list, and both take blinking, movement and fading from the object's Animator.
 */
#include "frontend/Hints.h"

#include "frontend/Icons.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tressel {

namespace {

constexpr float kTwoPi = 6.2831853f;

void shownNamed(GameObject* o, const std::string& name, std::vector<GameObject*>& out) {
    // An inactive or destroyed object ends the search of its whole branch. Matches come out
    // parents first.
    if (o->destroyed() || !o->activeInHierarchy()) return;
    if (o->name() == name) out.push_back(o);
    for (GameObject* ch : o->children()) shownNamed(ch, name, out);
}

std::vector<GameObject*> shownNamed(Engine& engine, const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* root : engine.roots()) shownNamed(root, name, out);
    return out;
}

// How visible an animated hint is now: 1 while it loops, fading out over its fade-out state.
float fade(const Animator* a) {
    if (!a || a->currentState() != "fadeOut") return 1;
    // The floor avoids dividing by a zero clip length. With a clip of 0.5 s, 0.2 s into the state
    // gives 1 - 0.4 = 0.6.
    const float length = std::max(0.01f, a->currentClipLength());
    return std::clamp(1 - a->stateTime() / length, 0.0f, 1.0f);
}

// Without an animator the time stays 0, so the hint is drawn still.
float loopTime(const Animator* a) { return a ? a->stateTime() : 0.0f; }

Vec2 onOutput(const Camera& camera, const ScreenMapping& m, Vec3 world, bool& seen) {
    const Vec3 s = camera.worldToScreenPoint(world);
    // A point at or before the near plane has no usable projection, so callers must check seen
    // before using the result.
    seen = s.z > camera.nearClipPlane && std::isfinite(s.x) && std::isfinite(s.y);
    const auto b = m.toOutput({s.x, s.y, 0, 0});
    return {b.x, b.y};
}

int nameOf(DrawList& list, const GameObject* o) {
    // Commands refer to objects by index into this array, so names are only ever appended here.
    list.objects.push_back(o->name());
    return static_cast<int>(list.objects.size()) - 1;
}

std::uint8_t alpha(float k) { return static_cast<std::uint8_t>(std::lround(std::clamp(k, 0.0f, 1.0f) * 255)); }

} // namespace

std::vector<GuideLine> guideLines(Engine& engine, const ScreenMapping& m, DrawList& list) {
    std::vector<GuideLine> out;
    const Camera* camera = Camera::main(engine);
    if (!camera) return out;
    for (GameObject* line : shownNamed(engine, "BlinkingLine")) {
        GameObject* hair = line->parent();
        if (!hair) continue;
        // The cut runs through the trimming mesh's waypoints, in their order.
        std::vector<std::pair<int, Vec3>> points;
        GuideLine guide;
        // The first active child that has waypoints is taken as the mesh, and the search stops
        // there.
        for (GameObject* ch : hair->children()) {
            if (ch->destroyed() || !ch->activeInHierarchy()) continue;
            for (GameObject* w : ch->children())
                if (w->name().rfind("Waypoint", 0) == 0) points.emplace_back(std::atoi(w->name().c_str() + 8), w->position());
            if (!points.empty()) {
                guide.mesh = ch;
                break;
            }
        }
        if (points.size() < 2) continue;
        // Sorted by number rather than by name, so Waypoint10 comes after Waypoint9 and not after
        // Waypoint1.
        std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const Animator* anim = line->getComponent<Animator>();
        // Blinks once a second, never quite gone, so the cut is always findable.
        const float blink = 0.55f + 0.45f * std::cos(kTwoPi * loopTime(anim));
        const DrawColor ink{255, 255, 255, alpha(fade(anim) * blink)};
        const int object = nameOf(list, line);
        const float width = std::max(2.0f, 8 * m.scale);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            bool seenA = false, seenB = false;
            const Vec2 a = onOutput(*camera, m, points[i].second, seenA), b = onOutput(*camera, m, points[i + 1].second, seenB);
            // A segment with either end out of view is dropped whole; the others are still drawn.
            if (!seenA || !seenB) continue;
            // Dashes along the segment.
            const Vec2 d = b - a;
            const float len = d.length();
            const float dash = std::max(4.0f, 24 * m.scale);
            // Each step covers a dash and an equal gap, and the last dash is cut at the segment's
            // end: with len 100 and dash 24 they run 0-24, 48-72 and 96-100. A zero length never
            // enters the loop, so t / len is not reached.
            for (float t = 0; t < len; t += dash * 2) {
                DrawCommand c;
                c.kind = DrawKind::Line;
                c.from = a + d * (t / len);
                c.to = a + d * (std::min(len, t + dash) / len);
                c.radius = width;
                c.color = ink;
                c.object = object;
                guide.dashes.push_back(c);
            }
        }
        out.push_back(std::move(guide));
    }
    return out;
}

void addTutorialHands(Engine& engine, const ScreenMapping& m, DrawList& list) {
    const Camera* camera = Camera::main(engine);
    const DrawColor skin{255, 236, 220, 255};
    // The signs on the screen: the hand presses on them.
    for (const char* name : {"TutorialSign", "Tutorial"})
        for (GameObject* sign : shownNamed(engine, name)) {
            const Image* img = sign->getComponent<Image>();
            // Written as a negated comparison so that a NaN width is skipped too.
            if (!img || !img->enabled() || !(img->rect.width > 0)) continue;
            const Animator* anim = sign->getComponent<Animator>();
            const float press = 0.5f + 0.5f * std::sin(kTwoPi * loopTime(anim));
            DrawBox box = m.toOutput(img->rect);
            // The hand moves by up to 12% of the box's height, once a second: 0 to 24 pixels for a
            // box 200 high.
            box.y += box.h * 0.12f * press;
            DrawColor ink = skin;
            ink.a = alpha(fade(anim));
            addIcon(list, Icon::Hand, box, ink, nameOf(list, sign));
        }
    // The signs above have screen rectangles and need no camera; the hands below stand in the
    // world and do.
    if (!camera) return;
    // The tutorial hands in the scene: circling over where to press.
    for (GameObject* hand : shownNamed(engine, "TutorialHand")) {
        bool seen = false;
        const Vec2 at = onOutput(*camera, m, hand->position(), seen);
        if (!seen) continue;
        const Animator* anim = hand->getComponent<Animator>();
        const float t = loopTime(anim);
        const float side = 120 * m.scale * 2;
        const float r = side * 0.2f;
        DrawColor ink = skin;
        ink.a = alpha(fade(anim));
        // The box is centred across the circling point but raised by only 0.2 of its side, because
        // the fingertip is not at the box's top: addIcon leaves a 0.15 margin and the finger's end
        // lies 0.12 down the remaining 0.7, about 0.23 in all.
        addIcon(list, Icon::Hand,
                {at.x - side * 0.5f + r * std::cos(kTwoPi * t), at.y - side * 0.2f + r * std::sin(kTwoPi * t), side, side}, ink,
                nameOf(list, hand));
    }
}

} // namespace tressel
