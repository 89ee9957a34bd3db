/*
 * Waits for the hub's play click and only then loads the texture numbered by the selected apron
 * and sets it on the renderer's first material, so a selection changed afterwards shows at the
 * next click.
 */
#include "colouring/ApronHandler.h"

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "progression/Progress.h"
#include "shared/HubUiEvents.h"

#include <string>

namespace tressel {

void ApronHandler::awake() {
    if (mHubUiEvents) listen(mHubUiEvents->OnPlayClicked, [this] { OnPlayClicked(); });
}

void ApronHandler::OnPlayClicked() {
    const Texture* skin =
        Resources::load<Texture>("Prefab/Tools/ApronTextures/" + std::to_string(Progress::Instance().SelectedApron()));
    if (auto* r = getComponent<MeshRenderer>())
        if (MaterialPtr m = r->materialAt(0)) m->setTexture("_BaseMap", skin);
}

} // namespace tressel
