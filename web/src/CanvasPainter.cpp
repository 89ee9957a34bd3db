#include "CanvasPainter.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Ui.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tressel {

namespace {

using json = nlohmann::json;

constexpr Color kBackdrop{0.93f, 0.88f, 0.84f, 1};
constexpr Color kButton{0.91f, 0.45f, 0.58f, 1};

json rgba(Color c) { return json::array({clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}); }

float luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
Color darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Default-white buttons get the game's button colour, so they stand out from white panels.
Color buttonColor(const UiElement& e, bool usable) {
    Color c = e.color == Color::white() ? kButton : e.color;
    if (!usable) {
        const float grey = luminance(c) * 0.6f + 0.3f;
        c = {grey, grey, grey, c.a * 0.8f};
    }
    return c;
}

bool hasShownText(const GameObject* o) {
    for (GameObject* ch : o->children()) {
        if (ch->destroyed() || !ch->activeInHierarchy()) continue;
        for (const auto& c : ch->components()) {
            if (auto* t = dynamic_cast<const Text*>(c.get()); t && t->enabled() && !t->text.empty()) return true;
            if (auto* t = dynamic_cast<const TextEngineText*>(c.get()); t && t->enabled() && !t->text.empty()) return true;
        }
        if (hasShownText(ch)) return true;
    }
    return false;
}

Color materialColor(const Material* m) {
    if (!m) return {0.7f, 0.7f, 0.7f, 1};
    for (const char* name : {"_BaseColor", "_Color", "_TintColor"})
        if (m->hasProperty(name)) return m->getColor(name);
    return {0.7f, 0.7f, 0.7f, 1};
}

// "btn_tools" reads "tools", "TapToStart" reads "Tap To Start".
std::string caption(const std::string& name) {
    std::string n = name.rfind("btn_", 0) == 0 ? name.substr(4) : name;
    std::string out;
    for (std::size_t i = 0; i < n.size(); ++i) {
        const char c = n[i] == '_' ? ' ' : n[i];
        if (i > 0 && c >= 'A' && c <= 'Z' && n[i - 1] >= 'a' && n[i - 1] <= 'z') out.push_back(' ');
        out.push_back(c);
    }
    return out;
}

void collect(const GameObject* o, std::vector<const UiElement*>& out) {
    if (o->destroyed() || !o->activeInHierarchy()) return;
    for (const auto& c : o->components()) {
        auto* e = dynamic_cast<const UiElement*>(c.get());
        if (!e || e->destroyed() || !e->enabled()) continue;
        if (auto* t = dynamic_cast<const TextEngineText*>(e); t && t->inScene) continue;
        out.push_back(e);
    }
    for (GameObject* ch : o->children()) collect(ch, out);
}

class Commands {
public:
    explicit Commands(int h) : height_(static_cast<float>(h)) {}
    json list = json::array();

    // A rectangle of the game's screen (y up) as x, y, w, h with y down.
    void box(json& cmd, const Rect& r) const {
        cmd.push_back(r.x);
        cmd.push_back(height_ - (r.y + r.height));
        cmd.push_back(r.width);
        cmd.push_back(r.height);
    }
    void rect(const Rect& r, Color c, const char* op = "rect") {
        json cmd = json::array({op});
        box(cmd, r);
        cmd.push_back(rgba(c));
        list.push_back(std::move(cmd));
    }
    void text(const Rect& r, const std::string& t, int size, bool bestFit, int minSize, int maxSize, Color c) {
        if (t.empty()) return;
        json cmd = json::array({"text"});
        box(cmd, r);
        cmd.push_back(t);
        cmd.push_back(size);
        cmd.push_back(bestFit);
        cmd.push_back(minSize);
        cmd.push_back(maxSize);
        cmd.push_back(rgba(c));
        list.push_back(std::move(cmd));
    }
    float height_;
};

void scene(Engine& engine, Commands& out) {
    const Camera* camera = Camera::main(engine);
    if (!camera) return;
    const float h = out.height_;
    const Quat turn = camera->gameObject()->rotation();
    const Vec3 right = turn.rotate({1, 0, 0}), up = turn.rotate({0, 1, 0});
    auto onScreen = [&](Vec3 s) { return Vec2{s.x, h - s.y}; };
    struct Shape {
        float depth;
        float x, y, rx, ry;
        Color color;
        const Texture* texture;
        float shown;
    };
    std::vector<Shape> shapes;
    for (const Renderer* r : engine.findObjectsOfType<Renderer>()) {
        const GameObject* o = r->gameObject();
        const Vec3 at = o->position();
        const Vec3 s = camera->worldToScreenPoint(at);
        if (!(s.z > camera->nearClipPlane) || !std::isfinite(s.x) || !std::isfinite(s.y)) continue;
        const Vec3 size = o->lossyScale().scaled(r->meshSize);
        const Vec2 c = onScreen(s);
        const Vec2 side = onScreen(camera->worldToScreenPoint(at + right * (std::abs(size.x) * 0.5f)));
        const Vec2 top = onScreen(camera->worldToScreenPoint(at + up * (std::abs(size.y) * 0.5f)));
        const float rx = (side - c).length(), ry = (top - c).length();
        if (!(rx >= 1.0f || ry >= 1.0f) || !std::isfinite(rx) || !std::isfinite(ry)) continue;
        const auto material = r->sharedMaterial();
        const Texture* texture = nullptr;
        if (material)
            for (const char* name : {"_MainTex", "_BaseMap"})
                if (const Texture* t = material->getTexture(name); t && t->hasTexels()) {
                    texture = t;
                    break;
                }
        const float shown = material && material->hasProperty("_clipHorizontal")
                                ? clamp01(material->getFloat("_clipHorizontal"))
                                : 1.0f;
        if (shown <= 0) continue;
        // Foam shows only once it has built up on the hair (and until it is washed off).
        if (material && material->hasProperty("_FoamOp") && !(material->getFloat("_FoamOp") > 0)) continue;
        shapes.push_back({s.z, c.x, c.y, std::max(rx, 2.0f), std::max(ry, 2.0f), materialColor(material.get()), texture, shown});
    }
    // Farthest first; at the same depth the larger first, so a tool on the hair shows over it.
    std::stable_sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.rx * a.ry > b.rx * b.ry;
    });
    for (const Shape& sh : shapes) {
        const Texture* t = sh.texture;
        if (t && t->texels.size() == static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4) {
            out.list.push_back(json::array({"texels", sh.x - sh.rx, sh.y - sh.ry, sh.rx * 2, sh.ry * 2, sh.shown,
                                            reinterpret_cast<std::uintptr_t>(t->texels.data()), t->width, t->height}));
        } else {
            out.list.push_back(json::array({"shape", sh.x, sh.y, sh.rx, sh.ry, rgba(sh.color), sh.shown}));
        }
    }
    for (const ParticleSystem* ps : engine.findObjectsOfType<ParticleSystem>()) {
        for (const Particle& p : ps->particles()) {
            const Vec3 s = camera->worldToScreenPoint(p.position);
            if (!(s.z > camera->nearClipPlane) || !std::isfinite(s.x) || !std::isfinite(s.y)) continue;
            const Vec2 c = onScreen(s);
            const Vec2 edge = onScreen(camera->worldToScreenPoint(p.position + right * (p.size * 0.5f)));
            const float radius = std::clamp((edge - c).length(), 3.0f, 24.0f);
            out.list.push_back(json::array({"dot", c.x, c.y, radius, rgba(p.color)}));
        }
    }
}

} // namespace

std::string CanvasPainter::frame(Engine& engine) {
    const int w = Input::screenWidth(), h = Input::screenHeight();
    Commands out(h);
    out.list.push_back({{"w", w}, {"h", h}});
    out.rect({0, 0, static_cast<float>(w), static_cast<float>(h)}, kBackdrop);
    scene(engine, out);

    std::vector<const UiElement*> elements;
    for (GameObject* root : engine.roots()) collect(root, elements);
    std::stable_sort(elements.begin(), elements.end(),
                     [](const UiElement* a, const UiElement* b) { return a->sortingOrder < b->sortingOrder; });
    for (const UiElement* e : elements) {
        if (!(e->rect.width > 0 && e->rect.height > 0)) continue;
        if (auto* b = dynamic_cast<const Button*>(e)) {
            const Color c = buttonColor(*b, b->interactable);
            out.rect(b->rect, c);
            out.rect(b->rect, darker(c, 0.6f), "outline");
            if (!hasShownText(b->gameObject())) out.text(b->rect, caption(b->gameObject()->name()), 44, true, 12, 44, Color::white());
        } else if (auto* t = dynamic_cast<const Toggle*>(e)) {
            const Color c = buttonColor(*t, t->interactable);
            out.rect(t->rect, t->isOn ? c : darker(c, 0.55f));
            out.rect(t->rect, darker(c, 0.6f), "outline");
            if (!hasShownText(t->gameObject()))
                out.text(t->rect, caption(t->gameObject()->name()) + (t->isOn ? ": on" : ": off"), 40, true, 12, 40,
                         Color::white());
        } else if (auto* s = dynamic_cast<const Slider*>(e)) {
            out.rect(s->rect, darker(s->color, 0.5f));
            const float span = s->maxValue - s->minValue;
            const float k = span > 0 ? clamp01((s->value - s->minValue) / span) : 0.0f;
            Rect part = s->rect;
            part.width *= k;
            out.rect(part, s->interactable ? kButton : darker(kButton, 0.6f));
        } else if (auto* img = dynamic_cast<const Image*>(e)) {
            Rect part = img->rect;
            part.width *= clamp01(img->fillAmount);
            out.rect(part, img->color);
            if (img->sprite && !img->sprite->name.empty())
                out.text(img->rect, img->sprite->name, 32, true, 10, 32, Color{0.2f, 0.15f, 0.2f, 1});
        } else if (auto* tx = dynamic_cast<const Text*>(e)) {
            out.text(tx->rect, tx->text, tx->fontSize, tx->resizeTextForBestFit, tx->resizeTextMinSize,
                     tx->resizeTextMaxSize, tx->color);
        } else if (auto* te = dynamic_cast<const TextEngineText*>(e)) {
            out.text(te->rect, te->text, static_cast<int>(std::lround(te->fontSize)), te->enableAutoSizing,
                     static_cast<int>(te->fontSizeMin), static_cast<int>(te->fontSizeMax), te->color);
        }
    }
    return out.list.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace tressel
