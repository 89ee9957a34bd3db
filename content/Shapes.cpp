/*
 * Gives objects a size and a coloured material: shapeChild creates a child and passes it to
 * addShape, which makes a new material on each call, while fitShape adapts a renderer and the
 * materials it already has.
 */
#include "Shapes.h"

#include "flow/CustomerLook.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"

namespace tressel {

void addShape(GameObject& object, Vec3 size, Color colour, const std::string& materialName) {
    auto* r = object.addComponent<MeshRenderer>();
    r->meshSize = size;
    MaterialPtr m = Material::create("Standard");
    m->setName(materialName);
    m->setColor("_BaseColor", colour);
    r->setSharedMaterial(std::move(m));
}

GameObject* shapeChild(GameObject& parent, const std::string& name, Vec3 localAt, Vec3 size, Color colour) {
    GameObject* o = parent.engine().createObject(name, &parent);
    o->setLocalPosition(localAt);
    addShape(*o, size, colour, name + "Mat");
    return o;
}

void fitShape(Renderer& renderer, Vec3 size, Color colour) {
    renderer.meshSize = size;
    // Empty material slots are skipped, and a material that already has the property keeps its
    // value.
    for (const MaterialPtr& m : renderer.sharedMaterials())
        if (m && !m->hasProperty(CustomerLook::kColorProperty)) m->setColor(CustomerLook::kColorProperty, colour);
}

} // namespace tressel
