#include "frontend/FrameDrawer.h"

#include "frontend/Hints.h"
#include "frontend/Icons.h"
#include "frontend/OfferArt.h"
#include "frontend/SalonArt.h"
#include "frontend/SceneArt.h"

#include "flow/GameFlow.h"
#include "phases/PlayPhasesControl.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "rewards/RewardPhasesControl.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

namespace tressel {

namespace {

constexpr Color kBackdrop{0.93f, 0.88f, 0.84f, 1};
constexpr Color kBars{0.12f, 0.12f, 0.14f, 1};
constexpr Color kButton{0.91f, 0.45f, 0.58f, 1};
constexpr Color kGauge{0.36f, 0.75f, 0.45f, 1};
constexpr Rect kRewardPicture{370, 1480, 340, 340};
// The caches of measured texts are let go when they grow past this many entries.
constexpr std::size_t kMaxCached = 4096;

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

bool hasRect(const Rect& r) { return r.width > 0 && r.height > 0; }

bool lowerHas(const std::string& s, const char* word) {
    std::string l(s);
    for (char& ch : l) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return l.find(word) != std::string::npos;
}

// An image that fills up: a progress bar or the like.
bool isGauge(const Image& img) {
    const std::string& n = img.gameObject()->name();
    return img.fillAmount < 1 || lowerHas(n, "progress") || lowerHas(n, "fill");
}

bool shownText(const Component* c) {
    if (auto* t = dynamic_cast<const Text*>(c); t && t->enabled() && !t->text.empty()) return true;
    if (auto* t = dynamic_cast<const TextEngineText*>(c); t && t->enabled() && !t->text.empty()) return true;
    return false;
}

// The texts a control shows: its own, or those of shown children.
bool hasShownText(const GameObject* o) {
    for (GameObject* ch : o->children()) {
        if (ch->destroyed() || !ch->activeInHierarchy()) continue;
        for (const auto& c : ch->components())
            if (shownText(c.get())) return true;
        if (hasShownText(ch)) return true;
    }
    return false;
}

// A picture on a control: a sprite of its own or of a shown child.
bool hasIcon(const GameObject* o, bool self = true) {
    if (self)
        for (const auto& c : o->components())
            if (auto* img = dynamic_cast<const Image*>(c.get()); img && img->enabled() && img->sprite) return true;
    for (GameObject* ch : o->children()) {
        if (ch->destroyed() || !ch->activeInHierarchy()) continue;
        if (hasIcon(ch)) return true;
    }
    return false;
}

// The colour a material shows: its base colour under the names the shaders use, else a neutral grey.
Color materialColor(const Material* m) {
    if (!m) return {0.7f, 0.7f, 0.7f, 1};
    for (const char* name : {"_BaseColor", "_Color", "_TintColor"})
        if (m->hasProperty(name)) return m->getColor(name);
    return {0.7f, 0.7f, 0.7f, 1};
}

// An object's name as a caption: "btn_tools" reads "tools", "TapToStart" reads "Tap To Start".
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

struct Entry {
    int order;
    std::size_t seq;
    const UiElement* element;
};

void collect(const GameObject* o, std::vector<Entry>& out) {
    if (o->destroyed() || !o->activeInHierarchy()) return;
    for (const auto& c : o->components()) {
        auto* e = c->asUiElement();
        if (!e || e->destroyed() || !e->enabled()) continue;
        if (auto* t = dynamic_cast<const TextEngineText*>(e); t && t->inScene) continue;
        out.push_back({e->sortingOrder, out.size(), e});
    }
    for (GameObject* ch : o->children()) collect(ch, out);
}

// A text without a rectangle of its own fills the nearest one above it, as a stretched label does.
Rect textRect(const UiElement& e) {
    if (hasRect(e.rect)) return e.rect;
    for (const GameObject* o = e.gameObject()->parent(); o; o = o->parent())
        for (const auto& c : o->components())
            if (const UiElement* u = c->asUiElement(); u && hasRect(u->rect)) return u->rect;
    return e.rect;
}

bool numeric(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == ',' || c == '.' || c == ' '; });
}

// "Parent/Name": enough to find the object in the content.
std::string objectName(const GameObject* o) {
    const GameObject* p = o->parent();
    return p ? p->name() + "/" + o->name() : o->name();
}

int addObject(DrawList& list, const GameObject* o) {
    list.objects.push_back(objectName(o));
    return static_cast<int>(list.objects.size()) - 1;
}

DrawCommand fillCommand(const DrawBox& box, Color c, int object, float radius = 0, Color outline = {0, 0, 0, 0}) {
    DrawCommand cmd;
    cmd.kind = DrawKind::Fill;
    cmd.box = box;
    cmd.color = DrawColor::of(c);
    cmd.color2 = DrawColor::of(outline);
    cmd.radius = radius;
    cmd.object = object;
    return cmd;
}

float controlRadius(const DrawBox& b) { return std::min(12.0f, std::min(b.w, b.h) * 0.25f); }

// Turned by more than ten degrees (an ellipse turned half a turn is itself): a lean or a turn
// about another axis seen at a slant is no turn in the picture.
bool turned(float roll) {
    const float r = std::fmod(std::abs(roll), 3.14159265f);
    return r > 0.1745f && r < 3.14159265f - 0.1745f;
}

// An ellipse turned in the picture's plane: its outline as a polygon, lit from above by a lighter
// one inside its upper part.
void addTurnedEllipse(DrawList& list, float cx, float cy, float rx, float ry, float roll, Color color, int object) {
    constexpr int kPoints = 24;
    const float cr = std::cos(roll), sr = std::sin(roll);
    auto ring = [&](float k, float dy, Color c) {
        DrawCommand cmd;
        cmd.kind = DrawKind::Polygon;
        cmd.first = static_cast<int>(list.points.size());
        cmd.count = kPoints;
        for (int i = 0; i < kPoints; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kPoints;
            const float x = rx * k * std::cos(a), y = ry * k * std::sin(a);
            list.points.push_back({cx + x * cr - y * sr, cy + dy + x * sr + y * cr});
        }
        cmd.color = DrawColor::of(c);
        cmd.object = object;
        list.commands.push_back(cmd);
    };
    ring(1, 0, darker(color, 0.8f));
    const Color lit{std::min(1.0f, color.r * 1.05f), std::min(1.0f, color.g * 1.05f), std::min(1.0f, color.b * 1.05f), color.a};
    ring(0.7f, -0.2f * std::min(rx, ry), lit);
}

// The shower's water while it runs, from under its head along the way its spray points, as far as
// the spray's drops carry; drawn before the head, so the head covers where the jets begin.
void addSpray(const Camera& camera, const ScreenMapping& m, const GameObject& head, float radius, DrawList& list) {
    const GameObject* spray = head.find("Spray");
    const ParticleSystem* water = spray ? spray->getComponent<ParticleSystem>() : nullptr;
    if (!water || !water->isEmitting() || !spray->activeInHierarchy()) return;
    auto onOutput = [&](Vec3 world) {
        const Vec3 s = camera.worldToScreenPoint(world);
        const auto b = m.toOutput({s.x, s.y, 0, 0});
        return Vec2{b.x, b.y};
    };
    const Vec3 from = spray->position();
    const float reach = std::max(0.05f, water->startSpeed * water->startLifetime);
    const Vec2 start = onOutput(from), end = onOutput(from + spray->rotation().rotate({0, 0, 1}) * reach);
    Vec2 along = end - start;
    float length = along.length();
    // Pointing at the camera or away from it, the water still falls down the picture.
    along = length > 1e-3f && std::isfinite(length) ? along * (1 / length) : Vec2{0, 1};
    length = std::clamp(std::isfinite(length) ? length : 0.0f, radius * 3, radius * 7);
    list.objects.push_back(objectName(spray));
    addShowerSpray(list, start + along * (radius * 0.3f), along, length, radius * 2.2f, Time::frameCount(),
                   static_cast<int>(list.objects.size()) - 1);
}

// What she wears on her face: the sunglasses, the earrings' and the gems' stones.
bool onHerFace(const GameObject& o) {
    const GameObject* parent = o.parent();
    return o.name().starts_with("Sunglasses") || (parent && (parent->name() == "Earings" || parent->name() == "Gems"));
}

// Colouring, washing and ironing work over the hair's whole surface, its middle included.
bool workingOverTheHair(Engine& engine) {
    const auto* flow = engine.findObjectOfType<GameFlow>();
    if (!flow || flow->CurrentStateId() != GameState::Play) return false;
    if (auto* rewards = engine.findObjectOfType<RewardPhasesControl>(true); rewards && rewards->CurrentPhase()) return false;
    const auto* phases = engine.findObjectOfType<PlayPhasesControl>(true);
    const std::optional<PlayPhase> phase = phases ? phases->CurrentPhase() : std::nullopt;
    return phase == PlayPhase::Coloring || phase == PlayPhase::Washing || phase == PlayPhase::Combing;
}

// The customer faces the camera: her hair hangs behind her face and neck (and what she wears at
// her neck), the hair a visit works on over her own, and her fringe lies over her face. Each
// moves only as far as that takes, keeping the order it had among the others it moves with
// (depths grow away from the camera). While a mini-game works over the hair's whole surface, the
// hair it works on stays in front of her face, where the content hangs it, so every stroke, every
// patch of foam and every straightened lock shows where it lands.
template <class Shape>
void stackFigure(std::vector<Shape>& shapes, bool surfaceWork) {
    constexpr float kStep = 1e-4f;
    auto overlaps = [](const Shape& a, const Shape& b) { return std::abs(a.x - b.x) < a.rx + b.rx && std::abs(a.y - b.y) < a.ry + b.ry; };
    auto hair = [](SceneArt a) { return a == SceneArt::Hair || a == SceneArt::MessyHair; };
    auto kept = [](float depth) { return kStep * depth / (depth + 1); }; // in [0, kStep), growing with depth
    for (Shape& head : shapes) {
        if (head.art != SceneArt::Head) continue;
        float at = head.depth;
        for (const Shape& o : shapes)
            if (o.art == SceneArt::Neck && overlaps(head, o)) at = std::max(at, o.depth);
        float nearestHair = 1e30f;
        bool fringe = false;
        for (Shape& o : shapes) {
            if (&o == &head || !overlaps(head, o)) continue;
            if (hair(o.art) && isFringe(*o.object)) {
                o.depth = std::min(o.depth, head.depth - 2 * kStep + kept(o.depth));
                fringe = true;
            } else if (surfaceWork && onHerFace(*o.object)) {
                // Under the hair that hangs in front of her face.
                o.depth = std::max(o.depth, head.depth - kStep / 2);
            } else if (hair(o.art)) {
                if (surfaceWork && !isWornHair(*o.object)) continue;
                if (o.depth < nearestHair) {
                    nearestHair = o.depth;
                    const Texture* t = o.texture;
                    head.crown = t && t->hasTexels() ? hairToneOf({t->texels.data(), t->width, t->height, t}, o.color) : o.color;
                }
                const float behind = at + (isWornHair(*o.object) ? 3 : 2) * kStep;
                if (o.depth <= behind) o.depth = behind + kept(o.depth);
            }
        }
        // A fringe is her crown already.
        if (fringe) head.crown = {0, 0, 0, 0};
    }
}

void hashMix(std::size_t& seed, std::size_t v) { seed ^= v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

} // namespace

std::size_t FrameDrawer::FitKeyHash::operator()(const FitKey& k) const {
    std::size_t h = std::hash<std::string>()(std::get<0>(k));
    hashMix(h, static_cast<std::size_t>(std::get<1>(k)));
    hashMix(h, static_cast<std::size_t>(std::get<2>(k)));
    hashMix(h, static_cast<std::size_t>(std::get<3>(k)));
    hashMix(h, static_cast<std::size_t>(std::get<4>(k)));
    hashMix(h, static_cast<std::size_t>(std::get<5>(k)));
    return h;
}

std::size_t FrameDrawer::MeasureKeyHash::operator()(const MeasureKey& k) const {
    std::size_t h = std::hash<std::string>()(k.first);
    hashMix(h, static_cast<std::size_t>(k.second));
    return h;
}

// ---- texts ----

FrameDrawer::Measured FrameDrawer::measure(const std::string& text, int pixelSize) {
    MeasureKey key{text, pixelSize};
    if (auto it = measures_.find(key); it != measures_.end()) return it->second;
    if (measures_.size() > kMaxCached) measures_.clear();
    const Measured out = measure_.measure(text, faceFor(text), pixelSize);
    return measures_[std::move(key)] = out;
}

// Sizes are tried as they are drawn, in the output's pixels, so what fits here fits on the screen.
FrameDrawer::Fitted FrameDrawer::fit(const std::string& text, int size, bool bestFit, int minSize, int maxSize, const Rect& rect,
                                     float scale) {
    if (!bestFit) return {std::max(1, size), true};
    auto pixels = [scale](int s) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(s) * scale))); };
    FitKey key{text,
               size,
               minSize,
               maxSize,
               static_cast<int>(std::lround(rect.width * scale)),
               static_cast<int>(std::lround(rect.height * scale)) * 4096 + static_cast<int>(std::lround(scale * 1000))};
    if (auto it = fits_.find(key); it != fits_.end()) return it->second;
    if (fits_.size() > kMaxCached) fits_.clear();
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    Fitted out{minSize, false};
    for (int s = maxSize; s >= minSize; --s) {
        const Measured m = measure(text, pixels(s));
        if (m.height <= 0) break;
        if (m.width <= rect.width * scale && m.height <= rect.height * scale) {
            out = {std::max(s, minSize), true};
            break;
        }
    }
    return fits_[std::move(key)] = out;
}

int FrameDrawer::fittedSize(const std::string& text, int size, bool bestFit, int minSize, int maxSize, const Rect& rect) {
    return fit(text, size, bestFit, minSize, maxSize, rect, 1).size;
}

// A control without a text of its own shows the picture of what it does, else its name.
void FrameDrawer::markControl(DrawList& list, const ScreenMapping& m, int object, const std::string& name, const Rect& rect,
                              const char* state) {
    DrawControl& control = list.controls.back();
    if (control.labelled) return;
    if (const Icon icon = iconForControl(name); icon != Icon::None) {
        addIcon(list, icon, m.toOutput(rect), {255, 255, 255, 255}, object);
        control.icon = true;
        return;
    }
    const std::string text = caption(name) + state;
    addText(list, m, object, text, fit(text, 44, true, 12, 44, rect, m.scale), Color::white(), rect);
}

void FrameDrawer::addText(DrawList& list, const ScreenMapping& m, int object, const std::string& text, Fitted size, Color color,
                          const Rect& rect) {
    if (text.empty()) return;
    DrawText t;
    t.text = text;
    t.face = faceFor(text);
    t.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size.size) * m.scale)));
    const Measured at = measure(text, t.pixelSize);
    t.width = at.width;
    t.height = at.height;
    list.texts.push_back(std::move(t));
    DrawCommand cmd;
    cmd.kind = DrawKind::Text;
    cmd.box = m.toOutput(rect);
    cmd.color = DrawColor::of(color);
    cmd.text = static_cast<int>(list.texts.size()) - 1;
    cmd.object = object;
    list.commands.push_back(cmd);
    // A count of coins has its coin beside it.
    const DrawText& shown = list.texts.back();
    if (object >= 0 && numeric(text) && lowerHas(list.objects[static_cast<std::size_t>(object)], "coin")) {
        const float side = shown.height * 0.9f;
        const float left = cmd.box.x + (cmd.box.w - shown.width) * 0.5f - side * 1.1f;
        addIcon(list, Icon::Coin, {left, cmd.box.y + (cmd.box.h - side) * 0.5f, side / 0.7f * 0.7f, side}, {255, 255, 255, 255},
                object);
    }
}

// ---- the scene ----

void FrameDrawer::addScene(Engine& engine, const ScreenMapping& m, DrawList& list) {
    const Camera* camera = Camera::main(engine);
    if (!camera) return;
    const Quat turn = camera->gameObject()->rotation();
    const Vec3 right = turn.rotate({1, 0, 0}), up = turn.rotate({0, 1, 0});
    // A point of the game's screen (pixels, y up) on the output.
    auto onOutput = [&](Vec3 screen) {
        const auto b = m.toOutput({screen.x, screen.y, 0, 0});
        return Vec2{b.x, b.y};
    };
    struct Shape {
        float depth;
        float x, y, rx, ry;
        Color color;
        const Texture* texture;
        float shown; // the part from the left still there (a cut clips the rest away)
        const GameObject* object;
        float roll; // turned in the picture's plane, radians
        const Material* material;
        int piece;      // an interior piece of the salon, or -1
        int pieceLevel; // the salon's interior level it is drawn at
        SceneArt art;
        Color crown; // a head's: the colour of the hair behind it (clear without)
    };
    std::vector<Shape> shapes;
    const GameObject* salonLook = nullptr;
    for (const Renderer* r : engine.findObjectsOfType<Renderer>()) {
        const GameObject* o = r->gameObject();
        if (!salonLook && o->parent() && o->parent()->name() == "SalonLook") salonLook = o->parent();
        const Vec3 at = o->position();
        const Vec3 s = camera->worldToScreenPoint(at);
        if (!(s.z > camera->nearClipPlane) || !std::isfinite(s.x) || !std::isfinite(s.y)) continue;
        const Vec3 size = o->lossyScale().scaled(r->meshSize);
        const Vec2 c = onOutput(s);
        const Vec2 side = onOutput(camera->worldToScreenPoint(at + right * (std::abs(size.x) * 0.5f)));
        const Vec2 top = onOutput(camera->worldToScreenPoint(at + up * (std::abs(size.y) * 0.5f)));
        const float rx = (side - c).length(), ry = (top - c).length();
        if (!(rx >= 0.5f || ry >= 0.5f) || !std::isfinite(rx) || !std::isfinite(ry)) continue;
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
        // How the object is turned in the picture's plane: where its own x axis points as the
        // camera sees it (turns about other axes only shorten it; the output's y runs down).
        float roll = 0;
        const Vec3 along = turn.inverse().rotate(o->rotation().rotate({1, 0, 0}));
        if (std::hypot(along.x, along.y) > 0.85f && std::isfinite(along.x) && std::isfinite(along.y))
            roll = -std::atan2(along.y, along.x);
        // A tool in the hair's plane (scissors among the strands) is drawn over the hair.
        const SceneArt art = sceneArtFor(*o);
        const float depth = isTool(art) ? s.z - 0.5f : s.z;
        shapes.push_back({depth, c.x, c.y, std::max(rx, 1.0f), std::max(ry, 1.0f), materialColor(material.get()), texture, shown, o, roll,
                          material.get(), -1, 0, art, {0, 0, 0, 0}});
    }
    // The salon's furniture has no mesh of its own: each piece built stands where its placement puts it.
    if (salonLook) {
        // The pieces built, each with its place in the upgrades' order; the salon's level is the
        // last one's.
        std::vector<std::pair<const GameObject*, int>> built;
        int level = 1;
        for (const GameObject* p : salonLook->children())
            if (const int k = interiorPieceOf(*p); k >= 0 && p->activeInHierarchy()) {
                built.emplace_back(p, k);
                level = std::max(level, k + 2);
            }
        const Vec3 scale = salonLook->lossyScale();
        for (const auto& [p, k] : built) {
            const PiecePlacement place = interiorPlacement(k);
            const Vec3 at = salonLook->transformPoint(place.at);
            const Vec3 s = camera->worldToScreenPoint(at);
            if (!(s.z > camera->nearClipPlane) || !std::isfinite(s.x) || !std::isfinite(s.y)) continue;
            const Vec2 c = onOutput(s);
            const float rx = (onOutput(camera->worldToScreenPoint(at + right * (std::abs(scale.x) * place.width * 0.5f))) - c).length();
            const float ry = (onOutput(camera->worldToScreenPoint(at + up * (std::abs(scale.y) * place.height * 0.5f))) - c).length();
            if (!(rx >= 1 && ry >= 1) || !std::isfinite(rx) || !std::isfinite(ry)) continue;
            shapes.push_back({s.z, c.x, c.y, rx, ry, Color::white(), nullptr, 1, p, 0, nullptr, k, level, SceneArt::None, {0, 0, 0, 0}});
        }
    }
    stackFigure(shapes, workingOverTheHair(engine));
    // Farthest first; at the same depth the larger first, so a tool on the hair shows over it.
    std::stable_sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.rx * a.ry > b.rx * b.ry;
    });
    std::vector<GuideLine> guides = guideLines(engine, m, list);
    auto guidesOn = [&](const GameObject* mesh) {
        for (GuideLine& g : guides)
            if (g.mesh == mesh) {
                list.commands.insert(list.commands.end(), g.dashes.begin(), g.dashes.end());
                g.dashes.clear();
            }
    };
    for (const Shape& sh : shapes) {
        DrawCommand cmd;
        cmd.box = {sh.x - sh.rx, sh.y - sh.ry, sh.rx * 2, sh.ry * 2};
        cmd.shown = sh.shown;
        cmd.object = addObject(list, sh.object);
        if (sh.piece >= 0) {
            addInteriorPiece(list, sh.piece, sh.pieceLevel, cmd.box, cmd.object);
            continue;
        }
        const Texture* t = sh.texture;
        const bool texels = t && t->texels.size() == static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4;
        const SceneArt art = turned(sh.roll) ? SceneArt::None : sh.art;
        if (art == SceneArt::Hair || art == SceneArt::MessyHair) {
            int texture = -1;
            if (texels) {
                list.textures.push_back({t->texels.data(), t->width, t->height, t});
                texture = static_cast<int>(list.textures.size()) - 1;
            }
            addHair(list, cmd.box, sh.shown, texture, sh.color, art == SceneArt::MessyHair, hairEndsOf(*sh.object), cmd.object);
            guidesOn(sh.object);
            continue;
        }
        // An accessory or a prop chosen for her shows as that item, on its way and where it sits.
        if (const Offer worn = offerWornBy(*sh.object); worn.kind != OfferKind::None && sh.shown >= 1 && !turned(sh.roll)) {
            addOfferPicture(list, worn, cmd.box, cmd.object, false);
            guidesOn(sh.object);
            continue;
        }
        const SceneArt tool = sh.art;
        if (tool == SceneArt::ShowerHead) addSpray(*camera, m, *sh.object, sh.rx, list);
        // The apron's skin is a texture of its colour: the cape wears the colour at its middle.
        Color partColor = sh.color;
        if (texels && art == SceneArt::Apron && t->width > 0 && t->height > 0) {
            const std::uint8_t* p = &t->texels[(static_cast<std::size_t>(t->height / 2) * static_cast<std::size_t>(t->width) +
                                                static_cast<std::size_t>(t->width / 2)) * 4];
            partColor = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
        }
        if ((!texels || art == SceneArt::Apron) && sh.shown >= 1 &&
            (addFigurePart(list, art, cmd.box, partColor, cmd.object) ||
             addSalonSurface(list, art, cmd.box, sh.material ? sh.material->name() : std::string_view(), cmd.object) ||
             addTool(list, tool, sh.x, sh.y, sh.rx, sh.ry, turned(sh.roll) ? sh.roll : 0, sh.color, cmd.object))) {
            if (art == SceneArt::Head && sh.crown.a > 0) addCrown(list, cmd.box, sh.crown, cmd.object);
            guidesOn(sh.object);
            continue;
        }
        if (texels) {
            // Painted meshes show their texels, row 0 at the top, over the mesh's extent.
            cmd.kind = DrawKind::Quad;
            list.textures.push_back({t->texels.data(), t->width, t->height, t});
            cmd.texture = static_cast<int>(list.textures.size()) - 1;
            cmd.source = {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
            cmd.color = {255, 255, 255, 255};
        } else if (turned(sh.roll) && sh.shown >= 1) {
            addTurnedEllipse(list, sh.x, sh.y, sh.rx, sh.ry, sh.roll, sh.color, cmd.object);
            guidesOn(sh.object);
            continue;
        } else {
            cmd.kind = DrawKind::Ellipse;
            cmd.color = DrawColor::of(sh.color);
        }
        list.commands.push_back(cmd);
        guidesOn(sh.object);
    }
    // A guide whose mesh is not drawn still shows, over the scene.
    for (GuideLine& g : guides) list.commands.insert(list.commands.end(), g.dashes.begin(), g.dashes.end());

    for (const ParticleSystem* ps : engine.findObjectsOfType<ParticleSystem>()) {
        int object = -1;
        for (const Particle& p : ps->particles()) {
            const Vec3 s = camera->worldToScreenPoint(p.position);
            if (!(s.z > camera->nearClipPlane) || !std::isfinite(s.x) || !std::isfinite(s.y)) continue;
            const Vec2 c = onOutput(s);
            const Vec2 edge = onOutput(camera->worldToScreenPoint(p.position + right * (p.size * 0.5f)));
            const float radius = std::clamp((edge - c).length(), 1.5f, 12.0f);
            if (object < 0) object = addObject(list, ps->gameObject());
            // Round: foam, drops and sparkles are round, and squares read as pixels left behind.
            list.commands.push_back(fillCommand({c.x - radius, c.y - radius, radius * 2, radius * 2}, p.color, object, radius));
        }
    }
}

// ---- the frame ----

void FrameDrawer::build(Engine& engine, int outWidth, int outHeight, DrawList& list) {
    list.clear();
    const ScreenMapping m = ScreenMapping::fit(Input::screenWidth(), Input::screenHeight(), outWidth, outHeight);
    list.width = m.outWidth;
    list.height = m.outHeight;
    list.screen = m.toOutput({0, 0, static_cast<float>(m.gameWidth), static_cast<float>(m.gameHeight)});
    list.commands.push_back(fillCommand({0, 0, static_cast<float>(m.outWidth), static_cast<float>(m.outHeight)}, kBars, -1));
    list.commands.push_back(fillCommand(list.screen, kBackdrop, -1));
    addScene(engine, m, list);

    std::vector<Entry> entries;
    for (GameObject* root : engine.roots()) collect(root, entries);
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });

    // An offer over a swatch (its advertisement button) shows as a play badge over the whole
    // swatch, once everything else of the swatch is drawn.
    struct Badge {
        const GameObject* swatch;
        DrawBox box;
        int object;
    };
    std::vector<Badge> badges;
    auto flushBadges = [&](const GameObject* next) {
        for (auto it = badges.begin(); it != badges.end();) {
            if (next && (next == it->swatch || next->isChildOf(it->swatch))) {
                ++it;
                continue;
            }
            const float side = std::min(it->box.w, it->box.h) * 0.45f;
            addIcon(list, Icon::Play, {it->box.x + it->box.w - side, it->box.y, side, side}, {255, 255, 255, 255}, it->object);
            it = badges.erase(it);
        }
    };
    for (const Entry& entry : entries) {
        const UiElement* e = entry.element;
        const bool isText = dynamic_cast<const Text*>(e) || dynamic_cast<const TextEngineText*>(e);
        // A picture without a rectangle of its own fills its control's, as a stretched image does.
        const auto* picture = dynamic_cast<const Image*>(e);
        const bool sprite = picture && picture->sprite;
        // What its sprite pictures: an item, or else an icon.
        const Offer offer = sprite ? offerForSprite(picture->sprite->name) : Offer{};
        const Icon spriteIcon = sprite ? iconForSprite(picture->sprite->name) : Icon::None;
        Rect own = isText || sprite ? textRect(*e) : e->rect;
        // A reward's picture of the tool or style it unlocks is given no place at all: it shows at
        // the top of the screen, over the customer. (The props step's own picture of its prop
        // repeats an offer and stays unshown.)
        if (!hasRect(own) && sprite &&
            (offer.kind == OfferKind::Glove || offer.kind == OfferKind::Apron || offer.kind == OfferKind::Shower ||
             spriteIcon == Icon::Bands))
            own = kRewardPicture;
        if (!hasRect(own)) continue;
        const auto box = m.toOutput(own);
        const GameObject* o = e->gameObject();
        flushBadges(o);
        auto control = [&](bool usable, int object) {
            list.controls.push_back({object, box, usable, hasShownText(o), hasIcon(o, false)});
        };
        if (auto* b = dynamic_cast<const Button*>(e); b && o->name() == "btn_rv" && o->parent()) {
            const int object = addObject(list, o);
            list.controls.push_back({object, box, b->interactable, false, true});
            badges.push_back({o->parent(), box, object});
        } else if (b) {
            const int object = addObject(list, o);
            const Color c = buttonColor(*b, b->interactable);
            list.commands.push_back(fillCommand(box, c, object, controlRadius(box), darker(c, 0.6f)));
            control(b->interactable, object);
            markControl(list, m, object, o->name(), b->rect, "");
        } else if (auto* t = dynamic_cast<const Toggle*>(e)) {
            const int object = addObject(list, o);
            const Color c = buttonColor(*t, t->interactable);
            list.commands.push_back(fillCommand(box, t->isOn ? c : darker(c, 0.55f), object, controlRadius(box), darker(c, 0.6f)));
            control(t->interactable, object);
            markControl(list, m, object, o->name(), t->rect, t->isOn ? ": on" : ": off");
        } else if (auto* s = dynamic_cast<const Slider*>(e)) {
            const int object = addObject(list, o);
            list.commands.push_back(fillCommand(box, darker(s->color, 0.5f), object));
            const float span = s->maxValue - s->minValue;
            const float k = span > 0 ? clamp01((s->value - s->minValue) / span) : 0.0f;
            list.commands.push_back(
                fillCommand({box.x, box.y, box.w * k, box.h}, s->interactable ? kButton : darker(kButton, 0.6f), object));
            // A slider is its own picture: the bar shows what it sets.
            list.controls.push_back({object, box, s->interactable, true, true});
        } else if (auto* img = dynamic_cast<const Image*>(e)) {
            // A tutorial sign is its hand (see the hints), not a panel.
            if (o->name() == "Tutorial" || o->name() == "TutorialSign") continue;
            const int object = addObject(list, o);
            // A locked offer: veiled, with its lock.
            if (o->name() == "lock") {
                list.commands.push_back(fillCommand(box, {0.1f, 0.08f, 0.12f, 0.35f}, object));
                continue;
            }
            if (o->name() == "lockIcon") {
                addIcon(list, Icon::Lock, box, {235, 235, 240, 255}, object);
                continue;
            }
            const float k = clamp01(img->fillAmount);
            if (isGauge(*img)) {
                // A gauge shows its track, so an empty or white one still reads as a gauge.
                list.commands.push_back(fillCommand(box, {0.2f, 0.15f, 0.2f, 0.45f}, object, controlRadius(box)));
                const Color fillColor = img->color == Color::white() ? kGauge : img->color;
                list.commands.push_back(fillCommand({box.x, box.y, box.w * k, box.h}, fillColor, object, controlRadius(box)));
            } else {
                list.commands.push_back(fillCommand({box.x, box.y, box.w * k, box.h}, img->color, object));
            }
            // A sprite shows as the picture its name stands for (at the left of a wide image,
            // where texts over it leave room); its name is no text to read.
            if (img->sprite) {
                const DrawBox square = box.w > box.h * 1.5f ? DrawBox{box.x, box.y, box.h, box.h} : box;
                if (offer.kind != OfferKind::None)
                    addOfferPicture(list, offer, square, object);
                else
                    addIcon(list, spriteIcon, square, {255, 255, 255, 255}, object);
            }
        } else if (auto* tx = dynamic_cast<const Text*>(e)) {
            if (tx->text.empty()) continue;
            const Rect r = textRect(*tx);
            addText(list, m, addObject(list, o), tx->text,
                    fit(tx->text, tx->fontSize, tx->resizeTextForBestFit, tx->resizeTextMinSize, tx->resizeTextMaxSize, r, m.scale), tx->color, r);
        } else if (auto* te = dynamic_cast<const TextEngineText*>(e)) {
            if (te->text.empty()) continue;
            const Rect r = textRect(*te);
            addText(list, m, addObject(list, o), te->text,
                    fit(te->text, static_cast<int>(std::lround(te->fontSize)), te->enableAutoSizing,
                        static_cast<int>(te->fontSizeMin), static_cast<int>(te->fontSizeMax), r, m.scale),
                    te->color, r);
        }
    }
    flushBadges(nullptr);
    addTutorialHands(engine, m, list);
}

} // namespace tressel
