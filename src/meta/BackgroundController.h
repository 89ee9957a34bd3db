#pragma once

#include "platform/Component.h"
#include "platform/Ui.h"

namespace tressel {

class GameObject;

// Follows the banner advertisement so a background can sit behind it. One instance is kept
// across scene loads; a later one (from a reloaded scene) removes its own object.
class BackgroundController : public Component {
public:
    static BackgroundController* Instance;
    // A banner height replayed to a new instance at its set-up when above 0 (nothing in the game sets it).
    static int backgroundLastHeight;
    // The banner trace is off in shipping builds.
    static bool traceBanner;

    // Scene reference.
    GameObject* backgroundImage = nullptr;
    // The background's rectangle, taken at set-up.
    Rect backgroundRect;

    // The banner's height in pixels. Only traces: the background is not resized.
    void ShowBannersBackground(float adHeight);

    static void ResetShared();

protected:
    void awake() override;
    void onDestroy() override;
};

} // namespace tressel
