#include "CustomerContent.h"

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

// A final-hair object: six child groups of two meshes each.
GameObject* finalHair(GameObject& parent, const char* name) {
    GameObject* h = part(parent, name, false, 0);
    for (int g = 0; g < kHairGroups; ++g) {
        GameObject* group = part(*h, "Group" + std::to_string(g), true, 0);
        for (int m = 0; m < 2; ++m) part(*group, "Mesh" + std::to_string(m), true);
    }
    return h;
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
        f.accessories.push_back(part(root, std::string(EnumName(static_cast<Accessory>(i))), false, 0));
    for (int i = 0; i < EnumCount<HairExtension>; ++i)
        f.extensions.push_back(part(root, std::string(EnumName(static_cast<HairExtension>(i)))));
    for (int n = 1; n <= kProps; ++n) f.hairProps.push_back(part(root, "Prop" + std::to_string(n), false, 0));
    for (int i = 0; i < 2; ++i) f.sunglasses.push_back(part(root, "Sunglasses" + std::to_string(i), false, 2));
    f.earings = part(root, "Earings", false, 0);
    f.gems = part(root, "Gems", false, 0);
    for (GameObject* j : {f.earings, f.gems})
        for (int i = 0; i < 2; ++i) part(*j, "Stone" + std::to_string(i), true);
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
}

void buildTurningFigure(GameObject& root) {
    auto* t = root.addComponent<TurningCharacter>();
    commonParts(root, *t, t->foreHead);
    t->handBag = part(root, "HandBag", false, 3);
    t->scarf = part(root, "Scarf", false);
}

} // namespace tressel
