#pragma once

#include "platform/Component.h"

#include <string>

namespace tressel {

struct Texture;

// A texture of a renderer's material that paint lands on. Painting starts from (and resets to)
// a copy of its starting texture. Paintable textures are grouped; the hair's base colours set
// the starting texture of group 0 only.
class PaintableTexture : public Component {
public:
    // The material's texture property that paint lands on.
    std::string textureProperty = "_MainTex";
    int group = 0;
    const Texture* startingTexture = nullptr;
};

} // namespace tressel
