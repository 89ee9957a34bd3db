/*
 * Keeps a renderer's material slots and, in step with them, a flag per slot telling whether its
 * material is this renderer's own. Shared setters clear the flag and reads of own materials set it
 * after copying, so a copy is made at most once per assignment. Blend-shape weights are stored
 * separately and grow on the first valid write.
 */
#include "platform/Renderer.h"

#include "platform/Log.h"

#include <cmath>

namespace tressel {

MaterialPtr Renderer::sharedMaterial() const { return sharedMaterialAt(0); }

void Renderer::setSharedMaterial(MaterialPtr material) {
    if (slots_.empty()) {
        slots_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    slots_[0] = std::move(material);
    owned_[0] = false;
}

MaterialPtr Renderer::material() { return materialAt(0); }

void Renderer::setMaterial(MaterialPtr material) {
    setSharedMaterial(std::move(material));
    // An empty slot is not marked as owned, so ownsMaterial() stays false after setting a null
    // material.
    owned_[0] = slots_[0] != nullptr;
}

void Renderer::setSharedMaterials(std::vector<MaterialPtr> materials) {
    slots_ = std::move(materials);
    owned_.assign(slots_.size(), false);
}

std::vector<MaterialPtr> Renderer::materials() {
    for (std::size_t i = 0; i < slots_.size(); ++i) materialAt(i);
    return slots_;
}

MaterialPtr Renderer::sharedMaterialAt(std::size_t slot) const { return slot < slots_.size() ? slots_[slot] : nullptr; }

MaterialPtr Renderer::materialAt(std::size_t slot) {
    // The null test comes before the copy because instanceOf() is given a dereferenced pointer.
    if (slot >= slots_.size() || !slots_[slot]) return nullptr;
    if (!owned_[slot]) {
        // Copied once; the copy takes the slot, so the other renderers keep the original.
        slots_[slot] = Material::instanceOf(*slots_[slot]);
        owned_[slot] = true;
    }
    return slots_[slot];
}

float SkinnedMeshRenderer::getBlendShapeWeight(int index) const {
    // The weights may be shorter than blendShapeCount, since nothing is allocated before the first
    // set; such an index reads as 0.
    if (index < 0 || index >= blendShapeCount || static_cast<std::size_t>(index) >= weights_.size()) return 0.0f;
    return weights_[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount || !std::isfinite(weight)) {
        Log::warning("blend shape " + std::to_string(index) + " of '" + (gameObject() ? gameObject()->name() : "") +
                     "' not set");
        return;
    }
    // Grows to the current count but does not shrink, so existing weights survive a change of
    // count.
    if (weights_.size() < static_cast<std::size_t>(blendShapeCount)) weights_.resize(static_cast<std::size_t>(blendShapeCount), 0.0f);
    weights_[static_cast<std::size_t>(index)] = weight;
}

} // namespace tressel
