/*
 * Draws one frame of the game straight onto an SDL renderer, back to front. It paints the bars and
 * the backdrop, then the scene as the main camera sees it, then the UI elements gathered from the
 * object tree in sorting order. Text and texel textures are cached between frames: each frame
 * clears the entries' used marks, drawing sets them again, and a final sweep destroys what stayed
 * unmarked. The same mark limits texel uploads to one a frame, so clearing, drawing and sweeping
 * must keep this order.
 */
#include "LegacyFrameDrawer.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace tressel::bench {

namespace {

constexpr Color kBackdrop{0.93f, 0.88f, 0.84f, 1};
constexpr Color kBars{0.12f, 0.12f, 0.14f, 1};
constexpr Color kButton{0.91f, 0.45f, 0.58f, 1};

// Clamping first lets callers pass shaded values above 1, which saturate instead of wrapping
// round. Rounding is to the nearest byte, so 0.5 gives 127.5 and then 128.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// Red goes in the top byte and alpha in the lowest. As part of the text cache key this makes
// colours that round to the same bytes share one texture.
std::uint32_t packed(Color c) {
    return (std::uint32_t{byte(c.r)} << 24) | (std::uint32_t{byte(c.g)} << 16) | (std::uint32_t{byte(c.b)} << 8) | byte(c.a);
}

// A translucent colour mixes with what is already there only because draw sets the renderer's
// blend mode beforehand.
void fill(SDL_Renderer* r, const ScreenMapping::Box& b, Color c) {
    SDL_SetRenderDrawColor(r, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    const SDL_FRect f{b.x, b.y, b.w, b.h};
    SDL_RenderFillRectF(r, &f);
}

void outline(SDL_Renderer* r, const ScreenMapping::Box& b, Color c) {
    SDL_SetRenderDrawColor(r, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    const SDL_FRect f{b.x, b.y, b.w, b.h};
    SDL_RenderDrawRectF(r, &f);
}

// The weights add up to 1, so the result stays between 0 and 1 for colours in that range.
float luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

Color darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Default-white buttons get the game's button colour, so they stand out from white panels.
Color buttonColor(const UiElement& e, bool usable) {
    Color c = e.color == Color::white() ? kButton : e.color;
    if (!usable) {
        // Unusable controls lose their hue and land between 0.3 and 0.9 grey, never black or
        // white. The default button colour has a luminance of about 0.60, which gives 0.60 * 0.6 +
        // 0.3 = 0.66.
        const float grey = luminance(c) * 0.6f + 0.3f;
        c = {grey, grey, grey, c.a * 0.8f};
    }
    return c;
}

bool hasRect(const Rect& r) { return r.width > 0 && r.height > 0; }

// The texts a control shows: its own, or those of shown children.
bool hasShownText(const GameObject* o) {
    // The search goes down through the children at any depth, and a child that is inactive hides
    // everything below it. One non-empty text is enough to keep the control from getting a caption
    // made from its name.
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

// The colour a material shows: its base colour under the names the shaders use, else a neutral grey.
Color materialColor(const Material* m) {
    if (!m) return {0.7f, 0.7f, 0.7f, 1};
    // The first name the material has wins, so the order matters for a material with several of
    // them.
    for (const char* name : {"_BaseColor", "_Color", "_TintColor"})
        if (m->hasProperty(name)) return m->getColor(name);
    return {0.7f, 0.7f, 0.7f, 1};
}

// The shade scales the colour channels only and leaves alpha alone. A channel of 0.95 at shade
// 1.15 comes to 1.09 and is held at 255.
SDL_Color vertexColor(Color c, float shade) {
    return {byte(c.r * shade), byte(c.g * shade), byte(c.b * shade), byte(c.a)};
}

// A filled ellipse, lit from above: lighter at the top, darker at the bottom.
void shadedEllipse(SDL_Renderer* r, float cx, float cy, float rx, float ry, Color c) {
    constexpr int kSegments = 28;
    SDL_Vertex v[kSegments + 1];
    // The hub of a triangle fan, raised by 0.3 of the vertical radius so that the brightest spot
    // sits above the middle.
    v[0] = {{cx, cy - ry * 0.3f}, vertexColor(c, 1.1f), {0, 0}};
    for (int i = 0; i < kSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSegments;
        const float y = std::sin(a);
        // Output y grows downwards, so the top of the rim has y = -1 and shade 1.15, and the
        // bottom has y = 1 and shade 0.55. SDL blends between these across each triangle.
        v[i + 1] = {{cx + rx * std::cos(a), cy + ry * y}, vertexColor(c, 0.85f - 0.3f * y), {0, 0}};
    }
    int indices[kSegments * 3];
    for (int i = 0; i < kSegments; ++i) {
        indices[i * 3] = 0;
        indices[i * 3 + 1] = 1 + i;
        // The modulo closes the fan: the last triangle, i = 27, joins vertex 28 back to vertex 1.
        indices[i * 3 + 2] = 1 + (i + 1) % kSegments;
    }
    SDL_RenderGeometry(r, nullptr, v, kSegments + 1, indices, kSegments * 3);
}

// An object's name as a caption: "btn_tools" reads "tools", "TapToStart" reads "Tap To Start".
std::string caption(const std::string& name) {
    std::string n = name.rfind("btn_", 0) == 0 ? name.substr(4) : name;
    std::string out;
    for (std::size_t i = 0; i < n.size(); ++i) {
        const char c = n[i] == '_' ? ' ' : n[i];
        // A space goes in only between a small letter and a capital, so a run of capitals stays
        // together: "HUDPanel" is left as it is.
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

// Walks the tree depth first, an object's own elements before those of its children, so with equal
// sorting orders a child is drawn over its parent. An inactive or destroyed object drops out with
// its whole subtree.
void collect(const GameObject* o, std::vector<Entry>& out) {
    if (o->destroyed() || !o->activeInHierarchy()) return;
    for (const auto& c : o->components()) {
        auto* e = dynamic_cast<const UiElement*>(c.get());
        if (!e || e->destroyed() || !e->enabled()) continue;
        if (auto* t = dynamic_cast<const TextEngineText*>(e); t && t->inScene) continue;
        out.push_back({e->sortingOrder, out.size(), e});
    }
    for (GameObject* ch : o->children()) collect(ch, out);
}

// Splits at newlines and returns at least one line, so the height computed from the count is never
// zero. A newline at the very end adds no extra line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    if (out.empty()) out.emplace_back();
    return out;
}

} // namespace

// ---- texts ----

OldFrameDrawer::~OldFrameDrawer() { releaseTextures(); }

void OldFrameDrawer::releaseTextures() {
    for (auto& [k, c] : cache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    cache_.clear();
    // An entry here can hold a null texture, because texelTexture adds it to the map before trying
    // to create the texture.
    for (auto& [k, c] : texels_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    texels_.clear();
}

// Works in the game's own units, measuring against the unscaled rect; drawText applies the output
// scale afterwards. Sizes are tried from the largest down and the minimum is returned unmeasured:
// with limits 12 and 44 it measures 44 to 13, then settles for 12 even if the text overflows.
int OldFrameDrawer::fittedSize(const std::string& text, int size, bool bestFit, int minSize, int maxSize, const Rect& rect) {
    if (!bestFit) return std::max(1, size);
    minSize = std::max(1, minSize);
    // Keeps the limits in order when the maximum given is below the minimum; the loop then does
    // not run and the minimum is returned.
    maxSize = std::max(minSize, maxSize);
    const auto face = FontLibrary::faceFor(text);
    const auto all = lines(text);
    for (int s = maxSize; s > minSize; --s) {
        TTF_Font* f = fonts_.font(face, s);
        if (!f) return minSize;
        int widest = 0;
        for (const auto& l : all) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(f, l.empty() ? " " : l.c_str(), &w, &h) != 0) return minSize;
            widest = std::max(widest, w);
        }
        const int height = TTF_FontLineSkip(f) * static_cast<int>(all.size());
        if (static_cast<float>(widest) <= rect.width && static_cast<float>(height) <= rect.height) return s;
    }
    return minSize;
}

// Returns the cached texture for this exact text, pixel size, colour and wrap width, making it on
// a miss. A null return means the text cannot be drawn now; failures are not cached, so the next
// call tries again.
OldFrameDrawer::Cached* OldFrameDrawer::textTexture(SDL_Renderer* renderer, const std::string& text, int pixelSize, Color color,
                                              int wrapWidth) {
    const TextKey key{text, pixelSize, packed(color), wrapWidth};
    if (auto it = cache_.find(key); it != cache_.end()) {
        // Marking a hit is what keeps the entry through the sweep at the end of the frame.
        it->second.used = true;
        return &it->second;
    }
    TTF_Font* font = fonts_.font(FontLibrary::faceFor(text), pixelSize);
    if (!font) return nullptr;
    // Light text gets a dark rim and dark text a light one, so it reads on any panel.
    const bool light = luminance(color) > 0.5f;
    // The ink is opaque here whatever the text's alpha. The alpha is put on the finished texture
    // instead, so ink and rim fade together and the rim does not show through the letters.
    const SDL_Color ink{byte(color.r), byte(color.g), byte(color.b), 255};
    const SDL_Color rim = light ? SDL_Color{40, 30, 35, 255} : SDL_Color{255, 255, 255, 255};
    // About a fourteenth of the text size but at least one pixel: size 44 gives 3, size 10 gives
    // 1.
    const int rimWidth = std::max(1, pixelSize / 14);
    TTF_SetFontOutline(font, rimWidth);
    SDL_Surface* back = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), rim, static_cast<Uint32>(wrapWidth));
    // The outline is a setting of the font itself, which the library hands out again for later
    // texts. Left on, it would thicken the ink below and enlarge what fittedSize measures.
    TTF_SetFontOutline(font, 0);
    SDL_Surface* front = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ink, static_cast<Uint32>(wrapWidth));
    Cached c;
    if (back && front) {
        // The outlined surface has an extra rim width on every side, so the ink is shifted by that
        // much to sit in the middle of its rim.
        SDL_Rect at{rimWidth, rimWidth, front->w, front->h};
        SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(front, nullptr, back, &at);
        c.texture = SDL_CreateTextureFromSurface(renderer, back);
        c.w = back->w;
        c.h = back->h;
        if (c.texture) SDL_SetTextureAlphaMod(c.texture, byte(color.a));
    }
    if (back) SDL_FreeSurface(back);
    if (front) SDL_FreeSurface(front);
    if (!c.texture) return nullptr;
    c.used = true;
    return &(cache_[key] = c);
}

void OldFrameDrawer::drawText(SDL_Renderer* renderer, const ScreenMapping& m, const std::string& text, int size, Color color,
                           const Rect& rect) {
    if (text.empty()) return;
    // The text is rendered at its final output size rather than stretched, which keeps it sharp:
    // size 44 at scale 0.5 is rendered at 22 pixels.
    const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * m.scale)));
    // A wrap width of 0 breaks lines only at newlines, which matches how fittedSize counts them.
    Cached* c = textTexture(renderer, text, pixels, color, 0);
    if (!c) return;
    const auto box = m.toOutput(rect);
    // Centred on the rect at the texture's own size; a text too large for it spills over equally
    // on both sides.
    const SDL_FRect to{box.x + (box.w - static_cast<float>(c->w)) * 0.5f, box.y + (box.h - static_cast<float>(c->h)) * 0.5f,
                       static_cast<float>(c->w), static_cast<float>(c->h)};
    SDL_RenderCopyF(renderer, c->texture, nullptr, &to);
}

// ---- the scene ----

OldFrameDrawer::Cached* OldFrameDrawer::texelTexture(SDL_Renderer* renderer, const Texture& t) {
    // Requires exactly four bytes for each texel, since the upload below reads width * 4 bytes for
    // every row.
    if (!t.hasTexels() || t.texels.size() != static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4)
        return nullptr;
    Cached& c = texels_[&t];
    // A texture's size is fixed once created, so a source that changed its dimensions needs a new
    // one.
    if (c.texture && (c.w != t.width || c.h != t.height)) {
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
    }
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, t.width, t.height);
        if (!c.texture) return nullptr;
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.w = t.width;
        c.h = t.height;
    }
    // The mark is cleared when a frame begins, so texels are uploaded at their first use in each
    // frame. Changes painted since the last frame show up, and several meshes sharing one texture
    // cost a single upload.
    if (!c.used) SDL_UpdateTexture(c.texture, nullptr, t.texels.data(), t.width * 4);
    c.used = true;
    return &c;
}

void OldFrameDrawer::drawScene(Engine& engine, SDL_Renderer* renderer, const ScreenMapping& m) {
    const Camera* camera = Camera::main(engine);
    // Without a main camera only the backdrop and the UI are drawn.
    if (!camera) return;
    const Quat turn = camera->gameObject()->rotation();
    // The camera's own right and up directions in the world, used to step from an object's centre
    // to its edges as seen on screen.
    const Vec3 right = turn.rotate({1, 0, 0}), up = turn.rotate({0, 1, 0});
    // A point of the game's screen (pixels, y up) on the output.
    auto onOutput = [&](Vec3 screen) {
        // With a size of zero the mapped box shrinks to the point itself, so its corner can be
        // taken as the position.
        const auto b = m.toOutput({screen.x, screen.y, 0, 0});
        return Vec2{b.x, b.y};
    };
    struct Shape {
        float depth;
        float x, y, rx, ry;
        Color color;
        const Texture* texture;
        float shown; // the part from the left still there (a cut clips the rest away)
    };
    std::vector<Shape> shapes;
    for (const Renderer* r : engine.findObjectsOfType<Renderer>()) {
        const GameObject* o = r->gameObject();
        const Vec3 at = o->position();
        const Vec3 s = camera->worldToScreenPoint(at);
        // Written as a negated comparison so that a depth that is not a number is rejected along
        // with points at or before the near plane, where projection gives no usable position.
        if (!(s.z > camera->nearClipPlane) || !std::isfinite(s.x) || !std::isfinite(s.y)) continue;
        const Vec3 size = o->lossyScale().scaled(r->meshSize);
        const Vec2 c = onOutput(s);
        // Half the size is laid along the camera's axes and projected, so the radius shrinks with
        // distance. The object's own rotation plays no part, and the absolute value copes with
        // mirrored scales.
        const Vec2 side = onOutput(camera->worldToScreenPoint(at + right * (std::abs(size.x) * 0.5f)));
        const Vec2 top = onOutput(camera->worldToScreenPoint(at + up * (std::abs(size.y) * 0.5f)));
        const float rx = (side - c).length(), ry = (top - c).length();
        // Drops a shape only when both radii are under half a pixel. A thin one, say 0.2 by 5, is
        // kept and widened to at least 1 when stored.
        if (!(rx >= 0.5f || ry >= 0.5f) || !std::isfinite(rx) || !std::isfinite(ry)) continue;
        const auto material = r->sharedMaterial();
        const Texture* texture = nullptr;
        if (material)
            for (const char* name : {"_MainTex", "_BaseMap"})
                if (const Texture* t = material->getTexture(name); t && t->hasTexels()) {
                    texture = t;
                    break;
                }
        // 1 means whole and 0 entirely cut away; materials without the property count as whole.
        const float shown = material && material->hasProperty("_clipHorizontal")
                                ? clamp01(material->getFloat("_clipHorizontal"))
                                : 1.0f;
        if (shown <= 0) continue;
        // Foam shows only once it has built up on the hair (and until it is washed off).
        if (material && material->hasProperty("_FoamOp") && !(material->getFloat("_FoamOp") > 0)) continue;
        shapes.push_back({s.z, c.x, c.y, std::max(rx, 1.0f), std::max(ry, 1.0f), materialColor(material.get()), texture, shown});
    }
    // Farthest first; at the same depth the larger first, so a tool on the hair shows over it.
    std::stable_sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) {
        // The size rule applies only to exactly equal depths. Shapes equal in both keep the order
        // in which the engine returned them, so overlaps do not flicker between frames.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.rx * a.ry > b.rx * b.ry;
    });
    for (const Shape& sh : shapes) {
        // Painted meshes show their texels, row 0 at the top, over the mesh's extent.
        if (Cached* tex = sh.texture ? texelTexture(renderer, *sh.texture) : nullptr) {
            const SDL_FRect to{sh.x - sh.rx, sh.y - sh.ry, sh.rx * 2 * sh.shown, sh.ry * 2};
            // Source and target are cut by the same share, so the texels keep their scale: at
            // 0.25, a texture 200 wide gives its left 50 columns to the left quarter of the mesh.
            // At least one column is read.
            const SDL_Rect from{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(tex->w) * sh.shown))), tex->h};
            SDL_RenderCopyF(renderer, tex->texture, &from, &to);
        } else if (sh.shown < 1) {
            // The whole ellipse is drawn and clipped, so its outline is cut rather than squeezed.
            // The extra row above and below makes up for the fractions lost in the conversion to
            // whole pixels.
            const SDL_Rect clip{static_cast<int>(sh.x - sh.rx), static_cast<int>(sh.y - sh.ry) - 1,
                                static_cast<int>(sh.rx * 2 * sh.shown), static_cast<int>(sh.ry * 2) + 2};
            SDL_RenderSetClipRect(renderer, &clip);
            shadedEllipse(renderer, sh.x, sh.y, sh.rx, sh.ry, sh.color);
            // The clip stays on the renderer until lifted, and would cut everything drawn after
            // this shape.
            SDL_RenderSetClipRect(renderer, nullptr);
        } else {
            shadedEllipse(renderer, sh.x, sh.y, sh.rx, sh.ry, sh.color);
        }
    }

    // Particles come after all the meshes whatever their depth, so they are never hidden behind
    // one.
    for (const ParticleSystem* ps : engine.findObjectsOfType<ParticleSystem>()) {
        for (const Particle& p : ps->particles()) {
            const Vec3 s = camera->worldToScreenPoint(p.position);
            if (!(s.z > camera->nearClipPlane) || !std::isfinite(s.x) || !std::isfinite(s.y)) continue;
            const Vec2 c = onOutput(s);
            const Vec2 edge = onOutput(camera->worldToScreenPoint(p.position + right * (p.size * 0.5f)));
            // Keeps each square between 3 and 24 pixels wide, so distant particles stay visible
            // and near ones do not cover the view.
            const float radius = std::clamp((edge - c).length(), 1.5f, 12.0f);
            fill(renderer, {c.x - radius, c.y - radius, radius * 2, radius * 2}, p.color);
        }
    }
}

// ---- the frame ----

void OldFrameDrawer::draw(Engine& engine, SDL_Renderer* renderer, int outWidth, int outHeight) {
    // A texture works only with the renderer that created it, so a change of renderer empties both
    // caches.
    if (renderer != cacheOwner_) {
        releaseTextures();
        cacheOwner_ = renderer;
    }
    for (auto& [k, c] : cache_) c.used = false;
    for (auto& [k, c] : texels_) c.used = false;

    const ScreenMapping m = ScreenMapping::fit(Input::screenWidth(), Input::screenHeight(), outWidth, outHeight);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, byte(kBars.r), byte(kBars.g), byte(kBars.b), 255);
    // The clear covers the whole output in the bar colour; filling the game's area next leaves the
    // bars only where its shape differs from the output's.
    SDL_RenderClear(renderer);
    fill(renderer, m.toOutput({0, 0, static_cast<float>(m.gameWidth), static_cast<float>(m.gameHeight)}), kBackdrop);
    drawScene(engine, renderer, m);

    std::vector<Entry> entries;
    for (GameObject* root : engine.roots()) collect(root, entries);
    // The sort must be stable: elements with the same order keep their place from the tree walk,
    // which puts parents beneath their children.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });

    for (const Entry& entry : entries) {
        const UiElement* e = entry.element;
        if (!hasRect(e->rect)) continue;
        const auto box = m.toOutput(e->rect);
        if (auto* b = dynamic_cast<const Button*>(e)) {
            const Color c = buttonColor(*b, b->interactable);
            fill(renderer, box, c);
            outline(renderer, box, darker(c, 0.6f));
            if (!hasShownText(b->gameObject())) {
                const std::string text = caption(b->gameObject()->name());
                drawText(renderer, m, text, fittedSize(text, 44, true, 12, 44, b->rect), Color::white(), b->rect);
            }
        } else if (auto* t = dynamic_cast<const Toggle*>(e)) {
            const Color c = buttonColor(*t, t->interactable);
            fill(renderer, box, t->isOn ? c : darker(c, 0.55f));
            outline(renderer, box, darker(c, 0.6f));
            if (!hasShownText(t->gameObject())) {
                const std::string text = caption(t->gameObject()->name()) + (t->isOn ? ": on" : ": off");
                drawText(renderer, m, text, fittedSize(text, 40, true, 12, 40, t->rect), Color::white(), t->rect);
            }
        } else if (auto* s = dynamic_cast<const Slider*>(e)) {
            fill(renderer, box, darker(s->color, 0.5f));
            const float span = s->maxValue - s->minValue;
            // An empty or reversed range shows an empty bar instead of dividing by zero. With a
            // range of 0 to 10, a value of 2.5 fills a quarter of the width from the left.
            const float k = span > 0 ? clamp01((s->value - s->minValue) / span) : 0.0f;
            fill(renderer, {box.x, box.y, box.w * k, box.h}, s->interactable ? kButton : darker(kButton, 0.6f));
        } else if (auto* img = dynamic_cast<const Image*>(e)) {
            const float k = clamp01(img->fillAmount);
            fill(renderer, {box.x, box.y, box.w * k, box.h}, img->color);
            // Sprites are shown by their name, written over the filled part and fitted to the full
            // rect.
            if (img->sprite && !img->sprite->name.empty()) {
                const int size = fittedSize(img->sprite->name, 32, true, 10, 32, img->rect);
                drawText(renderer, m, img->sprite->name, size, Color{0.2f, 0.15f, 0.2f, 1}, img->rect);
            }
        } else if (auto* tx = dynamic_cast<const Text*>(e)) {
            const int size = fittedSize(tx->text, tx->fontSize, tx->resizeTextForBestFit, tx->resizeTextMinSize,
                                        tx->resizeTextMaxSize, tx->rect);
            drawText(renderer, m, tx->text, size, tx->color, tx->rect);
        } else if (auto* te = dynamic_cast<const TextEngineText*>(e)) {
            // The size is rounded to the nearest whole number while the limits are cut down to
            // one: 18.6 becomes 19 as a size but 18 as a limit.
            const int size = fittedSize(te->text, static_cast<int>(std::lround(te->fontSize)), te->enableAutoSizing,
                                        static_cast<int>(te->fontSizeMin), static_cast<int>(te->fontSizeMax), te->rect);
            drawText(renderer, m, te->text, size, te->color, te->rect);
        }
    }

    // Texts and textures not drawn this frame let theirs go.
    auto sweep = [](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (!it->second.used) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                // Erasing returns the next entry, so the loop advances by itself only when it
                // keeps one.
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(cache_);
    sweep(texels_);
}

} // namespace tressel::bench
