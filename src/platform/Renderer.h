#pragma once

#include "platform/Component.h"
#include "platform/Material.h"

#include <cstddef>
#include <vector>

namespace tressel {

// Draws its object with an ordered list of material slots (headless: nothing is drawn, the
// materials are what the game reads and writes).
//
// A slot's shared material is the one every renderer given it sees: a change to its properties
// shows on all of them. Asking for the renderer's own material makes a private copy of the slot's
// shared material the first time and keeps it: from then on the slot's shared material *is* that
// copy, so later reads (shared or own) see the copy and no further copy is made. Setting a shared
// material replaces the slot and forgets any private copy.
//
// Materials are held by shared ownership and handed out by value: whoever took a material from a
// renderer still holds a live material after the renderer's object is destroyed.
class Renderer : public Component {
public:
    // The mesh's extent in its object's local units, centred on the object (what a picture of
    // it covers); set by the content, which holds the meshes.
    Vec3 meshSize = Vec3::one();

    // ---- slot 0, the common case ----
    // None when the renderer has no slot.
    MaterialPtr sharedMaterial() const;
    // Creates slot 0 when there is none.
    void setSharedMaterial(MaterialPtr material);
    // The private copy of slot 0, made once; none when slot 0 holds no material.
    MaterialPtr material();
    // Makes the given material this renderer's own for slot 0, as is (no copy).
    void setMaterial(MaterialPtr material);

    // ---- every slot ----
    const std::vector<MaterialPtr>& sharedMaterials() const { return slots_; }
    void setSharedMaterials(std::vector<MaterialPtr> materials);
    // Private copies of every slot (each made once).
    std::vector<MaterialPtr> materials();
    std::size_t materialCount() const { return slots_.size(); }
    // The shared material of a slot; none past the end.
    MaterialPtr sharedMaterialAt(std::size_t slot) const;
    // The private copy of a slot, made once; none past the end.
    MaterialPtr materialAt(std::size_t slot);
    // True once the slot holds this renderer's private copy.
    bool ownsMaterial(std::size_t slot = 0) const { return slot < owned_.size() && owned_[slot]; }

protected:
    Renderer() = default;

private:
    std::vector<MaterialPtr> slots_;
    std::vector<bool> owned_; // slot holds a private copy (or a material given as own)
};

// A plain (not skinned) mesh renderer.
class MeshRenderer : public Renderer {};

// A skinned mesh renderer: materials as any renderer, and blend-shape weights by index
// (0 to 100 by the content's convention; any finite value is kept).
class SkinnedMeshRenderer : public Renderer {
public:
    // The mesh's blend-shape count, set by the content; weights past it are ignored.
    int blendShapeCount = 0;

    // 0 for an index outside the mesh.
    float getBlendShapeWeight(int index) const;
    // Ignored for an index outside the mesh or a value that is not finite.
    void setBlendShapeWeight(int index, float weight);

private:
    std::vector<float> weights_;
};

} // namespace tressel
