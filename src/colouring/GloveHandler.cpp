/*
 * Loads the texture numbered after the selected glove on each enable and sets it on the hand
 * renderer's materials.
 */
#include "colouring/GloveHandler.h"

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "progression/Progress.h"

#include <string>

namespace tressel {

void GloveHandler::onEnable() {
    const Texture* skin =
        Resources::load<Texture>("Prefab/Tools/GloveTextures/" + std::to_string(Progress::Instance().SelectedGlove()));
    if (auto* r = getComponent<SkinnedMeshRenderer>())
        for (std::size_t slot : {std::size_t{0}, std::size_t{1}})
            if (MaterialPtr m = r->materialAt(slot)) m->setTexture("_BaseMap", skin);
}

} // namespace tressel
