#pragma once

#include "EmbeddedData.h"
#include "localization/LocalizationConfig.h"
#include "localization/LocalizationManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Locale.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/StreamingAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tressel::testing {

// The shipped files as the program registers them: resources/x.json is the text resource "x",
// streaming/… is the read-only data folder.
inline void registerShippedLocalizationFiles() {
    for (const EmbeddedFile& f : embeddedFiles()) {
        std::string path = f.path;
        std::string text(reinterpret_cast<const char*>(f.data), f.size);
        if (path.rfind("resources/localization_", 0) == 0 && path.size() > 15)
            Resources::addText(path.substr(10, path.size() - 10 - 5), std::move(text));
        else if (path.rfind("streaming/Localisation/", 0) == 0)
            StreamingAssets::add(path.substr(10), std::move(text));
    }
}

// Every analytics call, with its parameters as given.
struct CapturedAnalytics : AnalyticsService {
    struct Call {
        int target;
        std::string name;
        AnalyticsParams params;
    };
    std::vector<Call> calls;
    void LogCustomEvent(const std::string& name, const AnalyticsParams& params) override {
        calls.push_back({-1, name, params});
    }
    void LogTargetedEvent(int target, const std::string& name, const AnalyticsParams& params) override {
        calls.push_back({target, name, params});
    }
    void ProgressionMissionStarted(int) override {}
    void ProgressionMissionCompleted() override {}
    void ProgressionLevelUp(int) override {}
    void AddBreadcrumb(const std::string&) override {}
};

// A device in the given locale, the shipped files, a fresh services kit and store.
class LocalizationTest : public ::testing::Test {
protected:
    Engine engine;
    CapturedAnalytics analytics;

    void SetUp() override {
        Services::reset();
        Services::install(&Services::recorder(), &analytics, &Services::recorder());
        Prefs::install(nullptr);
        screen = {Input::screenWidth(), Input::screenHeight()};
        Locale::setOverride("en_US");
        registerShippedLocalizationFiles();
    }
    void TearDown() override {
        Locale::clearOverride();
        LocalizationManager::ResetShared();
        Services::reset();
        Input::setScreenSize(screen.first, screen.second);
        // Tests damage or remove files; leave the shipped ones for whoever runs next.
        registerShippedLocalizationFiles();
    }


    // Every language on, each with a font (so nothing complains about a missing one).
    static LocalizationConfig allEnabled() {
        static FontAsset font;
        LocalizationConfig c;
        for (LanguageInfo& info : c.arrayOfSupportedLanguages) {
            info.isEnabled = true;
            info.font = &font;
        }
        return c;
    }

    // The service on its own root object, wired before its set-up runs, as the content does.
    LocalizationManager* makeManager(const LocalizationConfig* config, const char* name = "Localization") {
        Engine::BuildScope scope(engine);
        GameObject* o = engine.createObject(name);
        LocalizationManager* m = o->addComponent<LocalizationManager>();
        m->_localizationConfig = config;
        return m;
    }

private:
    std::pair<int, int> screen;
};

} // namespace tressel::testing
