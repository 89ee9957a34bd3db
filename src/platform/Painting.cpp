#include "platform/Painting.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Geometry.h"
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tressel {

namespace {

std::uint32_t keyOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}
std::uint32_t keyOf(Rgba8 c) { return keyOf(c.r, c.g, c.b); }

std::uint8_t channel(float v) {
    if (!(v > 0)) return 0; // NaN too
    if (v >= 1) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

// Every histogram of visible texels, counted from the texels.
void countInto(const Texture& t, std::unordered_map<std::uint32_t, int>& out) {
    const std::uint8_t* p = t.texels.data();
    const std::size_t n = t.texels.size();
    for (std::size_t i = 0; i < n; i += 4)
        if (p[i + 3] > 0) ++out[keyOf(p[i], p[i + 1], p[i + 2])];
}

// Texels taken from their colours' counts, gathered by colour: a stamp crosses few colours, so
// the counts are looked up once per colour rather than once per texel.
struct Losses {
    std::unordered_map<std::uint32_t, int>& counts;
    std::uint32_t keys[8]{};
    int lost[8]{};
    int used = 0;

    void add(std::uint32_t key) {
        for (int i = 0; i < used; ++i)
            if (keys[i] == key) {
                ++lost[i];
                return;
            }
        if (used == 8) flush();
        keys[used] = key;
        lost[used++] = 1;
    }
    void flush() {
        for (int i = 0; i < used; ++i) {
            auto it = counts.find(keys[i]);
            if (it == counts.end()) continue;
            it->second -= lost[i];
            if (it->second <= 0) counts.erase(it);
        }
        used = 0;
    }
};

std::vector<Paintable*>& liveList() {
    static std::vector<Paintable*> list;
    return list;
}

} // namespace

Rgba8 toRgba8(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// ---- PaintableTexture ----

void PaintableTexture::prepare() {
    prepared_ = true;
    preparedFrom_ = startingTexture;
    counts_.clear();
    if (!startingTexture) {
        texels_.reset();
        return;
    }
    auto copy = std::make_shared<Texture>();
    copy->name = startingTexture->name;
    if (startingTexture->hasTexels()) {
        copy->width = startingTexture->width;
        copy->height = startingTexture->height;
        copy->texels = startingTexture->texels;
    } else {
        copy->allocate(startingTexture->width, startingTexture->height);
    }
    texels_ = std::move(copy);
    if (texels_->hasTexels()) countInto(*texels_, counts_);
    bindToMaterial();
}

bool PaintableTexture::ready() {
    if (!prepared_ || preparedFrom_ != startingTexture) prepare();
    return texels_ && texels_->hasTexels();
}

void PaintableTexture::bindToMaterial() {
    if (!texels_ || !gameObject()) return;
    Renderer* r = gameObject()->getComponent<Renderer>();
    if (!r || materialSlot < 0) return;
    MaterialPtr m = r->sharedMaterialAt(static_cast<std::size_t>(materialSlot));
    if (m && m->getTexture(textureProperty) != texels_.get()) m->setHeldTexture(textureProperty, texels_);
}

const Texture* PaintableTexture::texture() {
    ready();
    return texels_.get();
}

void PaintableTexture::resetPainting() { prepare(); }

int PaintableTexture::count(Rgba8 color) {
    if (!ready()) return 0;
    auto it = counts_.find(keyOf(color));
    return it == counts_.end() ? 0 : it->second;
}

int PaintableTexture::recount(Rgba8 color) {
    if (!ready()) return 0;
    const std::uint8_t* p = texels_->texels.data();
    const std::size_t n = texels_->texels.size();
    int found = 0;
    for (std::size_t i = 0; i < n; i += 4)
        found += (p[i + 3] > 0 && p[i] == color.r && p[i + 1] == color.g && p[i + 2] == color.b) ? 1 : 0;
    return found;
}

const std::unordered_map<std::uint32_t, int>& PaintableTexture::counts() {
    ready();
    return counts_;
}

std::unordered_map<std::uint32_t, int> PaintableTexture::recountAll() {
    std::unordered_map<std::uint32_t, int> out;
    if (ready()) countInto(*texels_, out);
    return out;
}

const PaintableTexture::MaskRuns& PaintableTexture::maskRuns(int maskWidth, int width) {
    MaskRuns& r = maskRuns_;
    if (r.maskWidth != maskWidth || r.width != width) {
        const auto n = static_cast<std::size_t>(std::max(0, width));
        r.columns.resize(n);
        r.ends.resize(n);
        for (int x = 0; x < width; ++x)
            r.columns[static_cast<std::size_t>(x)] = maskWidth == width ? x : static_cast<int>(static_cast<long long>(x) * maskWidth / width);
        // The columns never fall from left to right, so each run ends where the next begins.
        for (int x = width - 1; x >= 0; --x) {
            const auto at = static_cast<std::size_t>(x);
            r.ends[at] = x + 1 < width && r.columns[at + 1] == r.columns[at] ? r.ends[at + 1] : x;
        }
        r.maskWidth = maskWidth;
        r.width = width;
    }
    return r;
}

// ---- Paintable ----

void Paintable::onEnable() {
    auto& list = liveList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Paintable::onDisable() {
    auto& list = liveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<Paintable*> Paintable::live(const Engine& engine) {
    std::vector<Paintable*> out;
    for (Paintable* p : liveList())
        if (&p->gameObject()->engine() == &engine && p->isActiveAndEnabled()) out.push_back(p);
    return out;
}

Paintable::Sheet Paintable::worldSheet() const {
    Sheet local{origin, axisU, axisV};
    if (!shapes.empty()) {
        if (const auto* skin = gameObject()->getComponent<SkinnedMeshRenderer>()) {
            for (const SurfaceShape& s : shapes) {
                const float w = skin->getBlendShapeWeight(s.blendShape) / 100.0f;
                if (w == 0) continue;
                local.origin = local.origin + s.origin * w;
                local.axisU = local.axisU + s.axisU * w;
                local.axisV = local.axisV + s.axisV * w;
            }
        }
    }
    const GameObject* o = gameObject();
    const Vec3 wo = o->transformPoint(local.origin);
    return {wo, o->transformPoint(local.origin + local.axisU) - wo, o->transformPoint(local.origin + local.axisV) - wo};
}

Vec3 Paintable::surfacePoint(float u, float v) const {
    const Sheet s = worldSheet();
    return s.origin + s.axisU * u + s.axisV * v;
}

int Paintable::paintSphere(Vec3 center, float radius, Rgba8 color, Vec3* nearest) {
    if (!(radius > 0) || !std::isfinite(radius) || !isFinite(center)) return 0;
    const Sheet s = worldSheet();
    const Vec3 A = s.axisU, B = s.axisV;
    const float gaa = dot(A, A), gab = dot(A, B), gbb = dot(B, B);
    const float det = gaa * gbb - gab * gab;
    if (!(det > 1e-12f * gaa * gbb) || !std::isfinite(det)) return 0; // a sheet folded flat has no texels to reach
    const Vec3 e = s.origin - center;
    const float ae = dot(A, e), be = dot(B, e);
    // The point of the sheet's plane nearest the centre, and how far the sphere reaches past it.
    const float u0 = (-ae * gbb + be * gab) / det;
    const float v0 = (-be * gaa + ae * gab) / det;
    const Vec3 p = e + A * u0 + B * v0;
    const float r2 = radius * radius;
    const float slack = r2 - dot(p, p);
    if (slack < 0) return 0;
    // The sphere meets the plane in a disc: an ellipse in (u, v), bounded by these half-widths.
    const float vHalf = std::sqrt(slack * gaa / det);
    const float ku = std::max(0.0f, std::min(1.0f, u0)), kv = std::max(0.0f, std::min(1.0f, v0));

    int reached = 0;
    // Walked in place rather than gathered into a list: a stamp is many times a frame.
    for (const auto& component : gameObject()->components()) {
        auto* pt = dynamic_cast<PaintableTexture*>(component.get());
        if (!pt || pt->destroyed() || !pt->ready()) continue;
        pt->bindToMaterial();
        Texture& t = *pt->texels_;
        const int W = t.width, H = t.height;
        const float fw = static_cast<float>(W), fh = static_cast<float>(H);
        const int yLo = std::max(0, static_cast<int>(std::ceil((v0 - vHalf) * fh - 0.5f)));
        const int yHi = std::min(H - 1, static_cast<int>(std::floor((v0 + vHalf) * fh - 0.5f)));
        const Texture* mask = pt->localMask && pt->localMask->hasTexels() ? pt->localMask : nullptr;
        const std::uint32_t newKey = keyOf(color);
        // Visible texels that changed colour, settled into the counts once the texture is done.
        Losses lost{pt->counts_};
        int gained = 0;
        // The colour as a texel's first three bytes, compared a whole texel at a time.
        const std::uint8_t bits[4] = {255, 255, 255, 0}, paint[4] = {color.r, color.g, color.b, 0};
        std::uint32_t rgbBits, newWord;
        std::memcpy(&rgbBits, bits, 4);
        std::memcpy(&newWord, paint, 4);
        auto paintTexel = [&](std::uint8_t* px) {
            std::uint32_t word;
            std::memcpy(&word, px, 4);
            if ((word & rgbBits) == newWord) return;
            if (px[3] > 0) {
                lost.add(keyOf(px[0], px[1], px[2]));
                ++gained;
            }
            px[0] = color.r;
            px[1] = color.g;
            px[2] = color.b;
        };
        // Most texels under a dragged brush show its colour already: eight at a time are checked
        // together and only a block with a change is visited texel by texel. Where the blocks
        // start changes nothing: a texel showing the colour is passed over either way.
        auto paintSpan = [&](std::uint8_t* row, int xFrom, int xTo) {
            int x = xFrom;
            for (; x + 8 <= xTo + 1; x += 8) {
                std::uint8_t* block = row + static_cast<std::size_t>(x) * 4;
                std::uint32_t words[8];
                std::memcpy(words, block, sizeof words);
                std::uint32_t diff = 0;
                for (std::uint32_t w : words) diff |= (w & rgbBits) ^ newWord;
                if (diff == 0) continue;
                for (int k = 0; k < 8; ++k) paintTexel(block + k * 4);
            }
            for (; x <= xTo; ++x) paintTexel(row + static_cast<std::size_t>(x) * 4);
        };
        // The mask's column over each texel column and where each column's run of texel columns
        // ends, kept from the stamp before: a mask texel covers a run of texels, which it lets
        // through or not as a whole, and a mask narrower than the texture (a half mask is one
        // texel wide) covers whole rows.
        const PaintableTexture::MaskRuns* runs = mask ? &pt->maskRuns(mask->width, W) : nullptr;
        for (int y = yLo; y <= yHi; ++y) {
            const float v = (static_cast<float>(y) + 0.5f) / fh;
            const Vec3 f = e + B * v;
            const float af = dot(A, f);
            const float disc = af * af - gaa * (dot(f, f) - r2);
            if (disc < 0) continue;
            const float root = std::sqrt(disc);
            const int xLo = std::max(0, static_cast<int>(std::ceil((-af - root) / gaa * fw - 0.5f)));
            const int xHi = std::min(W - 1, static_cast<int>(std::floor((-af + root) / gaa * fw - 0.5f)));
            if (xLo > xHi) continue;
            std::uint8_t* row = t.texels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(W) * 4;
            if (!runs) {
                reached += xHi - xLo + 1;
                paintSpan(row, xLo, xHi);
                continue;
            }
            const int my = static_cast<int>(static_cast<long long>(y) * mask->height / H);
            const std::uint8_t* maskRow = mask->texels.data() + static_cast<std::size_t>(my) * static_cast<std::size_t>(mask->width) * 4;
            for (int x = xLo; x <= xHi;) {
                const auto at = static_cast<std::size_t>(x);
                const int to = std::min(xHi, runs->ends[at]);
                if (maskRow[static_cast<std::size_t>(runs->columns[at]) * 4 + 3] >= 128) {
                    reached += to - x + 1;
                    paintSpan(row, x, to);
                }
                x = to + 1;
            }
        }
        lost.flush();
        if (gained > 0) pt->counts_[newKey] += gained;
    }
    if (reached > 0 && nearest) *nearest = s.origin + A * ku + B * kv;
    return reached;
}

// ---- tools ----

Event<Vec3> SpherePaintTool::onScreenHit;

bool SpherePaintTool::paintAt(Vec3 worldPoint) {
    const Rgba8 c = toRgba8(color);
    bool landed = false;
    Vec3 hit{};
    // The live list in place (painting neither switches paintables on nor off), not a copy.
    const Engine& engine = gameObject()->engine();
    for (Paintable* p : liveList()) {
        if (&p->gameObject()->engine() != &engine || !p->isActiveAndEnabled()) continue;
        Vec3 nearest{};
        if (p->paintSphere(worldPoint, radius, c, &nearest) > 0 && !landed) {
            landed = true;
            hit = nearest;
        }
    }
    if (landed) onScreenHit.raise(hit);
    return landed;
}

void NearbyPainter::lateUpdate() {
    if (!tool) return;
    const Vec3 now = tool->gameObject()->position();
    const float radius = tool->radius;
    if (stroking_ && radius > 0) {
        const Vec3 way = now - last_;
        const float length = way.length();
        if (length > radius && length <= radius * kLongestStroke) {
            const int stamps = static_cast<int>(std::ceil(length / radius)) - 1;
            for (int i = 1; i <= stamps; ++i) tool->paintAt(last_ + way * (static_cast<float>(i) / static_cast<float>(stamps + 1)));
        }
    }
    tool->paintAt(now);
    last_ = now;
    stroking_ = true;
}

// ---- counting ----

template <class F>
void ColorCounter::eachCounted(F&& f) const {
    if (!textures.empty()) {
        for (PaintableTexture* t : textures)
            if (t) f(*t);
        return;
    }
    for (const auto& c : gameObject()->components())
        if (auto* t = dynamic_cast<PaintableTexture*>(c.get()); t && !c->destroyed()) f(*t);
}

int ColorCounter::count(Color color) {
    const Rgba8 c = toRgba8(color);
    int n = 0;
    eachCounted([&](PaintableTexture& t) { n += t.count(c); });
    return n;
}

int ColorCounter::visible() {
    int n = 0;
    eachCounted([&](PaintableTexture& t) {
        for (const auto& [colour, texels] : t.counts()) n += texels;
    });
    return n;
}

int ColorCounter::recount(Color color) {
    const Rgba8 c = toRgba8(color);
    int n = 0;
    eachCounted([&](PaintableTexture& t) { n += t.recount(c); });
    return n;
}

} // namespace tressel
