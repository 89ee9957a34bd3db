#pragma once

#include "platform/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace tressel {

// The older, simpler key table: one of three files of the read-only data folder
// ("Localisation/localisation_en.json", "…_jpn.json", "…_chn.json"), chosen by the system
// language at creation. Lives across scene changes; a second one destroys its object.
class LocalisationManager : public Component {
public:
    static LocalisationManager* mInstance;

    std::map<std::string, std::string, std::less<>> localizedText;
    bool isReady = false;
    std::string missingTextString = "Localized text not found";

    // Reads "Localisation/" + fileName the way the phone does (a file request that completes
    // before this returns here).
    void LoadLocalisedText(const std::string& fileName);
    // Reads "Localisation/" + fileName directly; a missing file leaves the table empty.
    void LoadLocalisedTextEditor(const std::string& fileName);
    std::string GetLocalizedValue(std::string_view key) const;
    bool GetIsReady() const { return isReady; }

    // The file the system language asks for.
    static std::string FileNameForSystemLanguage();

protected:
    void awake() override;
    void onDestroy() override;

private:
    void fill(const std::string& fileName, const std::string& text);
};

} // namespace tressel
