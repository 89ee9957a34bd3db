#include "meta/BackgroundController.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <cmath>
#include <string>

namespace tressel {

BackgroundController* BackgroundController::Instance = nullptr;
int BackgroundController::backgroundLastHeight = 0;
bool BackgroundController::traceBanner = false;

void BackgroundController::ResetShared() {
    Instance = nullptr;
    backgroundLastHeight = 0;
    traceBanner = false;
}

void BackgroundController::awake() {
    if (Instance && Instance != this) {
        gameObject()->engine().destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject()->engine().dontDestroyOnLoad(gameObject());
    if (backgroundImage)
        if (auto* element = backgroundImage->getComponent<UiElement>()) backgroundRect = element->rect;
    listen(Services::ads().BannerStatusChanged, [this](float height) { ShowBannersBackground(height); });
    if (backgroundLastHeight > 0) ShowBannersBackground(static_cast<float>(backgroundLastHeight));
    // Headless runs are never inside the editor, so there is no stand-in banner of 200.
}

void BackgroundController::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BackgroundController::ShowBannersBackground(float adHeight) {
    // Kept so that a controller made later (after its predecessor went) can replay it.
    const bool usable = std::isfinite(adHeight) && adHeight > 0 && adHeight < 1e6f;
    backgroundLastHeight = usable ? static_cast<int>(std::lround(adHeight)) : 0;
    if (traceBanner) Log::info("ShowBannersBackground -> adHeight = " + std::to_string(backgroundLastHeight));
}

} // namespace tressel
