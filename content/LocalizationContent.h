#pragma once

namespace tressel {

class Engine;
class GameObject;
struct LocalizationConfig;

// The configuration as shipped: all twelve languages enabled, each with its font. It and its
// fonts live for the whole process, as an asset would.
const LocalizationConfig& ShippedLocalizationConfig();

// The two localization services of the main scene: "LocalizationManager" (translation files)
// and "LocalisationManager" (the older key table). Both survive scene changes, which keeps
// their whole root alive: pass no parent unless that root is meant to survive too.
void buildLocalization(Engine& engine, GameObject* parent);

} // namespace tressel
