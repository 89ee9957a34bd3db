/*
 * Sets up translation for the main scene: a configuration that enables the listed languages and
 * gives each a font, and the two service objects, of which only LocalizationManager is handed that
 * configuration. The configuration is built once, on first request, and the services' set-up is
 * held back until the pointer to it is in place. Fonts and configuration are static, so the raw
 * pointers passed around stay valid.
 */
#include "LocalizationContent.h"

#include "localization/LocalisationManager.h"
#include "localization/LocalizationConfig.h"
#include "localization/LocalizationManager.h"
#include "platform/Engine.h"
#include "platform/Resources.h"

namespace tressel {

namespace {

// Latin, Cyrillic and Turkish share one font; the CJK scripts each need their own glyph set.
const FontAsset* font(const char* name) {
    // Static because callers keep the returned addresses; languages with the same font name share
    // one asset.
    static FontAsset latin, traditional, simplified, japanese, korean;
    struct Entry {
        const char* name;
        FontAsset* asset;
    };
    static const Entry entries[] = {
        {"LiberationSans SDF", &latin},    {"NotoSansTC SDF", &traditional}, {"NotoSansSC SDF", &simplified},
        {"NotoSansJP SDF", &japanese},     {"NotoSansKR SDF", &korean},
    };
    for (const Entry& e : entries) {
        // Going through string_view compares the characters; two plain const char pointers would
        // compare addresses.
        if (std::string_view(e.name) != name) continue;
        // An empty name marks an asset not yet filled in, so name and path are written on the
        // first request only.
        if (e.asset->name.empty()) {
            e.asset->name = e.name;
            e.asset->path = std::string("Fonts/") + e.name;
        }
        return e.asset;
    }
    // A name missing from the table gives null, so a new font needs an entry here first.
    return nullptr;
}

LocalizationConfig makeShippedConfig() {
    using L = LocalizationLanguageEnum;
    LocalizationConfig config;
    for (LanguageInfo& info : config.arrayOfSupportedLanguages) {
        info.isEnabled = true;
        switch (info.longLanForm) {
        case L::Chinese_Traditional: info.font = font("NotoSansTC SDF"); break;
        case L::Chinese_Simplified: info.font = font("NotoSansSC SDF"); break;
        case L::Japanese: info.font = font("NotoSansJP SDF"); break;
        case L::Korean: info.font = font("NotoSansKR SDF"); break;
        default: info.font = font("LiberationSans SDF"); break;
        }
    }
    config.defaultFont = font("LiberationSans SDF");
    return config;
}

} // namespace

const LocalizationConfig& ShippedLocalizationConfig() {
    // Built on the first call and const afterwards, so each caller gets the same address.
    static const LocalizationConfig config = makeShippedConfig();
    return config;
}

void buildLocalization(Engine& engine, GameObject* parent) {
    // The service reads its configuration at creation, so wire it before set-up runs.
    Engine::BuildScope scope(engine);
    GameObject* service = engine.createObject("LocalizationManager", parent);
    service->addComponent<LocalizationManager>()->_localizationConfig = &ShippedLocalizationConfig();
    GameObject* older = engine.createObject("LocalisationManager", parent);
    older->addComponent<LocalisationManager>();
}

} // namespace tressel
