#include "frontend/LayoutCheck.h"

#include <algorithm>

namespace tressel {

namespace {

// Texts this much larger than their box, or this far over another, are still read as meant:
// a rim and a glyph's overhang are not a layout fault.
constexpr float kSlack = 2.0f;
// Texts fainter than this are not seen.
constexpr std::uint8_t kFaint = 26;
// What is at least this opaque hides what lies beneath it.
constexpr std::uint8_t kOpaque = 230;

DrawBox ink(const DrawCommand& c, const DrawText& t) {
    return {c.box.x + (c.box.w - t.width) * 0.5f, c.box.y + (c.box.h - t.height) * 0.5f, t.width, t.height};
}

bool overlap(const DrawBox& a, const DrawBox& b) {
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
}

bool covers(const DrawBox& outer, const DrawBox& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w && outer.y + outer.h >= inner.y + inner.h;
}

std::string name(const DrawList& list, int object) {
    return object >= 0 && object < static_cast<int>(list.objects.size()) ? list.objects[static_cast<std::size_t>(object)]
                                                                        : std::string("?");
}

} // namespace

std::string LayoutProblem::describe() const {
    switch (kind) {
    case Kind::Overlap: return "texts overlap: \"" + text + "\" (" + first + " and " + second + ")";
    case Kind::TooBig: return "text larger than its box: \"" + text + "\" (" + first + ")";
    case Kind::OffScreen: return "text out of the screen: \"" + text + "\" (" + first + ")";
    case Kind::Unmarked: return "usable control with neither label nor icon (" + first + ")";
    }
    return {};
}

std::string LayoutProblem::key() const { return std::to_string(static_cast<int>(kind)) + "|" + first + "|" + second; }

// Whether the text this command shows stood elsewhere in the frame before.
bool moved(const DrawList& list, const DrawCommand& c, const DrawList* before) {
    if (!before) return false;
    const std::string object = name(list, c.object);
    const std::string& text = list.texts[static_cast<std::size_t>(c.text)].text;
    for (const DrawCommand& b : before->commands) {
        if (b.kind != DrawKind::Text || b.text < 0 || b.text >= static_cast<int>(before->texts.size())) continue;
        if (before->texts[static_cast<std::size_t>(b.text)].text != text || name(*before, b.object) != object) continue;
        if (b.box.x == c.box.x && b.box.y == c.box.y) return false;
    }
    return true;
}

std::vector<LayoutProblem> checkLayout(const DrawList& list, const DrawList* before) {
    std::vector<LayoutProblem> out;
    struct Shown {
        std::size_t index; // in the commands
        DrawBox box;
        const DrawCommand* command;
        const DrawText* text;
    };
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind != DrawKind::Text || c.text < 0 || c.text >= static_cast<int>(list.texts.size()) || c.color.a < kFaint) continue;
        const DrawText& t = list.texts[static_cast<std::size_t>(c.text)];
        shown.push_back({i, ink(c, t), &c, &t});
    }
    // Something opaque painted after a text over all of it hides it.
    auto hiddenAfter = [&](const Shown& s, std::size_t until) {
        for (std::size_t j = s.index + 1; j < until && j < list.commands.size(); ++j) {
            const DrawCommand& c = list.commands[j];
            if (c.kind == DrawKind::Fill && c.color.a >= kOpaque && covers(c.box, s.box)) return true;
        }
        return false;
    };
    // Wholly off the screen (a panel slid away) is not shown at all; partly off is cut.
    std::vector<bool> visible(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        visible[i] = overlap(shown[i].box, list.screen) && !hiddenAfter(shown[i], list.commands.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Shown& s = shown[i];
        if (!visible[i]) continue;
        const std::string object = name(list, s.command->object);
        if (s.text->width > s.command->box.w + kSlack || s.text->height > s.command->box.h + kSlack)
            out.push_back({LayoutProblem::Kind::TooBig, object, {}, s.text->text});
        const DrawBox& screen = list.screen;
        if (!covers({screen.x - kSlack, screen.y - kSlack, screen.w + 2 * kSlack, screen.h + 2 * kSlack}, s.box) &&
            !moved(list, *s.command, before))
            out.push_back({LayoutProblem::Kind::OffScreen, object, {}, s.text->text});
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& o = shown[j];
            if (!visible[j] || !overlap(s.box, o.box) || hiddenAfter(s, o.index)) continue;
            out.push_back({LayoutProblem::Kind::Overlap, object, name(list, o.command->object), s.text->text + " / " + o.text->text});
        }
    }
    for (const DrawControl& c : list.controls)
        if (c.usable && !c.labelled && !c.icon) out.push_back({LayoutProblem::Kind::Unmarked, name(list, c.object), {}, {}});
    return out;
}

} // namespace tressel
