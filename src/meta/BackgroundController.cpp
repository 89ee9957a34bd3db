#include "meta/BackgroundController.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <sstream>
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

// Only a trace: nothing on screen follows the banner, and nothing here writes backgroundLastHeight.
void BackgroundController::ShowBannersBackground(float adHeight) {
    if (!traceBanner) return;
    std::ostringstream text;
    text << "ShowBannersBackground -> adHeight = " << adHeight;
    Log::info(text.str());
}

} // namespace tressel
