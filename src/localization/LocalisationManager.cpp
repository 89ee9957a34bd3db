/*
 * Keeps one key table for the running game and answers lookups from it. awake claims the shared
 * instance and then loads the file for the system language; both loaders empty the table, let fill
 * parse the text and then set isReady.
 */
#include "localization/LocalisationManager.h"

#include "localization/LocalisationData.h"
#include "platform/Engine.h"
#include "platform/Locale.h"
#include "platform/Log.h"
#include "platform/StreamingAssets.h"

namespace tressel {

LocalisationManager* LocalisationManager::mInstance = nullptr;

void LocalisationManager::awake() {
    // A second instance leaves before loading anything, so the first one's table and pointer stay
    // untouched.
    if (mInstance && mInstance != this) {
        gameObject()->engine().destroy(gameObject());
        return;
    }
    mInstance = this;
    gameObject()->engine().dontDestroyOnLoad(gameObject());
    LoadLocalisedText(FileNameForSystemLanguage());
}

void LocalisationManager::onDestroy() {
    // A destroyed duplicate also comes through here; without the check it would clear the pointer
    // to the surviving instance.
    if (mInstance == this) mInstance = nullptr;
}

std::string LocalisationManager::FileNameForSystemLanguage() {
    switch (Locale::systemLanguage()) {
    case SystemLanguage::Japanese: return "localisation_jpn.json";
    case SystemLanguage::ChineseSimplified: return "localisation_chn.json";
    default: return "localisation_en.json";
    }
}

void LocalisationManager::LoadLocalisedText(const std::string& fileName) {
    localizedText.clear();
    const std::string path = "Localisation/" + fileName;
    if (auto text = StreamingAssets::read(path)) fill(fileName, *text);
    else Log::error("LoadLocalisedText -> cannot read '" + path + "'");
    // Set even when the file could not be read: it says that loading has finished, not that the
    // table has entries.
    isReady = true;
}

void LocalisationManager::LoadLocalisedTextEditor(const std::string& fileName) {
    localizedText.clear();
    const std::string path = "Localisation/" + fileName;
    if (auto text = StreamingAssets::read(path)) fill(fileName, *text);
    else Log::error("Cannot find file!");
    isReady = true;
}

// Keeps the well-formed items even when a problem is logged. It only adds, so the loaders clear
// the table first; otherwise values from an earlier file would win over new ones.
void LocalisationManager::fill(const std::string& fileName, const std::string& text) {
    std::string problem;
    const LocalisationData data = LocalisationData::FromJson(text, problem);
    if (!problem.empty()) Log::error("LoadLocalisedText -> '" + fileName + "': " + problem);
    for (const LocalisationItem& item : data.items) {
        // The files must not repeat a key; if one does, the first value stays.
        if (!localizedText.emplace(item.key, item.value).second)
            Log::warning("LoadLocalisedText -> '" + fileName + "' repeats the key " + item.key);
    }
}

std::string LocalisationManager::GetLocalizedValue(std::string_view key) const {
    auto it = localizedText.find(key);
    return it != localizedText.end() ? it->second : missingTextString;
}

} // namespace tressel
