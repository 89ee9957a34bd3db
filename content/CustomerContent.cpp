#include "CustomerContent.h"

#include "Shapes.h"

#include "flow/Character.h"
#include "flow/CustomerLook.h"
#include "flow/TurningCharacter.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "progression/CatalogueEnums.h"

#include <string>
#include <vector>

namespace tressel {

namespace {

constexpr int kMessyHairs = 2;
constexpr int kForeheads = 3;
constexpr int kDresses = 3;
constexpr int kProps = 8;
constexpr int kHairGroups = 6;

GameObject* part(GameObject& parent, const std::string& name, bool shown = false, int slots = 1,
                 const char* shader = "Shader Graphs/HairNew_v0.3") {
    GameObject* o = parent.engine().createObject(name, &parent);
    o->setActive(shown);
    if (slots > 0) {
        std::vector<MaterialPtr> mats;
        for (int i = 0; i < slots; ++i) {
            MaterialPtr m = Material::create(shader);
            m->setName(name + "Mat" + std::to_string(i));
            mats.push_back(std::move(m));
        }
        o->addComponent<MeshRenderer>()->setSharedMaterials(std::move(mats));
    }
    return o;
}

std::vector<GameObject*> parts(GameObject& parent, const std::string& prefix, int count, const char* shader = "Shader Graphs/HairNew_v0.3") {
    std::vector<GameObject*> out;
    for (int i = 0; i < count; ++i) out.push_back(part(parent, prefix + std::to_string(i), false, 1, shader));
    return out;
}

// ---- the figure's looks: where each part sits on the customer and how big it is drawn ----
// The hair hangs over the origin, half a unit square; the head is behind it, the body below, and
// what is worn on the face or in the hair lies in front (towards the camera, -z). The figure's
// own hair lies just behind the hair a visit works on, which shows over it while both are shown.

constexpr Color kSkin{0.96f, 0.80f, 0.69f, 1};
constexpr Color kHair{0.42f, 0.28f, 0.18f, 1};
constexpr Color kPalette[] = {{0.93f, 0.35f, 0.55f, 1}, {0.35f, 0.62f, 0.93f, 1}, {0.98f, 0.78f, 0.25f, 1},
                              {0.55f, 0.85f, 0.45f, 1}, {0.72f, 0.45f, 0.90f, 1}};

Color paletteColour(std::size_t i) { return kPalette[i % std::size(kPalette)]; }

// Puts a part in its place and sizes its renderer.
void look(GameObject* o, Vec3 at, Vec3 size, Color colour) {
    o->setLocalPosition(at);
    for (Renderer* r : o->getComponents<Renderer>()) fitShape(*r, size, colour);
}

void lookAll(const std::vector<GameObject*>& list, Vec3 at, Vec3 size, Color colour) {
    for (GameObject* o : list) look(o, at, size, colour);
}

// A final-hair object: six child groups of two meshes each, side by side like the strands.
GameObject* finalHair(GameObject& parent, const char* name) {
    GameObject* h = part(parent, name, false, 0);
    for (int g = 0; g < kHairGroups; ++g) {
        GameObject* group = part(*h, "Group" + std::to_string(g), true, 0);
        group->setLocalPosition({-0.2f + 0.08f * static_cast<float>(g), 0, 0.01f});
        for (int m = 0; m < 2; ++m)
            look(part(*group, "Mesh" + std::to_string(m), true), {0, 0.125f - 0.25f * static_cast<float>(m), 0},
                 {0.08f, 0.25f, 0.02f}, kHair);
    }
    return h;
}

// The head and neck, which no step changes: shapes of their own.
void body(GameObject& root) {
    shapeChild(root, "Head", {0, 0.1f, 0.06f}, {0.44f, 0.56f, 0.3f}, kSkin);
    shapeChild(root, "Neck", {0, -0.24f, 0.07f}, {0.16f, 0.2f, 0.1f}, kSkin);
}

// Everything the two figures have in common, written into either component's fields.
template <class Figure>
void commonParts(GameObject& root, Figure& f, std::vector<GameObject*>& foreheadList) {
    f.SC = finalHair(root, "SC");
    f.UC = finalHair(root, "UC");
    f.VC = finalHair(root, "VC");
    f.SC_freePaint = part(root, "SC_freePaint");
    f.UC_freePaint = part(root, "UC_freePaint");
    f.VC_freePaint = part(root, "VC_freePaint");
    foreheadList = parts(root, "Forehead", kForeheads);
    f.dresses = parts(root, "Dress", kDresses, CustomerLook::kDressShader);
    for (int i = 0; i < EnumCount<Accessory>; ++i)
        f.accessories.push_back(part(root, std::string(EnumName(static_cast<Accessory>(i)))));
    for (int i = 0; i < EnumCount<HairExtension>; ++i)
        f.extensions.push_back(part(root, std::string(EnumName(static_cast<HairExtension>(i)))));
    for (int n = 1; n <= kProps; ++n) f.hairProps.push_back(part(root, "Prop" + std::to_string(n)));
    for (int i = 0; i < 2; ++i) f.sunglasses.push_back(part(root, "Sunglasses" + std::to_string(i), false, 2));
    f.earings = part(root, "Earings", false, 0);
    f.gems = part(root, "Gems", false, 0);
    for (GameObject* j : {f.earings, f.gems})
        for (int i = 0; i < 2; ++i) part(*j, "Stone" + std::to_string(i), true);

    body(root);
    for (GameObject* o : {f.SC_freePaint, f.UC_freePaint, f.VC_freePaint}) look(o, {0, 0, 0.01f}, {0.5f, 0.5f, 0.05f}, kHair);
    lookAll(foreheadList, {0, 0.32f, -0.02f}, {0.46f, 0.16f, 0.05f}, kHair);
    for (std::size_t i = 0; i < f.dresses.size(); ++i)
        look(f.dresses[i], {0, -0.62f, 0.08f}, {0.9f, 0.8f, 0.3f}, paletteColour(i + 1));
    for (std::size_t i = 0; i < f.accessories.size(); ++i)
        look(f.accessories[i], kAccessorySeat, {0.1f, 0.08f, 0.02f}, paletteColour(i));
    lookAll(f.extensions, {0, -0.18f, -0.01f}, {0.5f, 0.22f, 0.02f}, {0.90f, 0.50f, 0.70f, 1});
    for (std::size_t i = 0; i < f.hairProps.size(); ++i)
        look(f.hairProps[i], {0, 0.36f, -0.05f}, {0.18f, 0.1f, 0.02f}, paletteColour(i + 2));
    lookAll(f.sunglasses, {0, 0.08f, -0.06f}, {0.34f, 0.09f, 0.02f}, {0.10f, 0.10f, 0.12f, 1});
    f.earings->setLocalPosition({0, -0.08f, -0.03f});
    f.gems->setLocalPosition({0, 0.25f, -0.04f});
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        look(f.earings->child(static_cast<std::size_t>(i)), {0.2f * side, 0, 0}, {0.04f, 0.05f, 0.02f}, {0.95f, 0.80f, 0.30f, 1});
        look(f.gems->child(static_cast<std::size_t>(i)), {0.08f * side, 0, 0}, {0.035f, 0.035f, 0.02f}, {0.45f, 0.90f, 0.95f, 1});
    }
}

// The bag and scarf of the two figures.
void bagAndScarf(GameObject* handBag, GameObject* scarf) {
    look(handBag, {0.48f, -0.8f, 0}, {0.24f, 0.2f, 0.1f}, {0.60f, 0.25f, 0.30f, 1});
    look(scarf, {0, -0.33f, 0}, {0.46f, 0.1f, 0.1f}, {0.90f, 0.80f, 0.30f, 1});
}

} // namespace

void registerCustomerResources() {
    Resources::addSprite("Prefab/UI/DefaultStyle", "DefaultStyle");
    for (int n = 1; n <= 8; ++n) {
        const std::string path = "Prefab/Character/DressTextures/NormalCustomer/" + std::to_string(n);
        if (!Resources::exists(path)) Resources::addTexture(path, "NormalCustomer" + std::to_string(n));
    }
    for (int n = 1; n <= 2; ++n) {
        const std::string path = "Prefab/Character/DressTextures/Vip/" + std::to_string(n);
        if (!Resources::exists(path)) Resources::addTexture(path, "Vip" + std::to_string(n));
    }
}

void buildCustomerFigure(GameObject& root, bool vip) {
    auto* c = root.addComponent<Character>();
    commonParts(root, *c, c->forehead);
    c->messyHair = parts(root, "MessyHair", kMessyHairs);
    c->handBag = part(root, "HandBag", vip, 3);
    c->scarf = part(root, "Scarf", vip);
    lookAll(c->messyHair, {0, 0.02f, 0.01f}, {0.5f, 0.5f, 0.05f}, kHair);
    bagAndScarf(c->handBag, c->scarf);
}

void buildTurningFigure(GameObject& root) {
    auto* t = root.addComponent<TurningCharacter>();
    commonParts(root, *t, t->foreHead);
    t->handBag = part(root, "HandBag", false, 3);
    t->scarf = part(root, "Scarf", false);
    bagAndScarf(t->handBag, t->scarf);
}

} // namespace tressel
