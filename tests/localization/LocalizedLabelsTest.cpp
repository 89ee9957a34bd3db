/*
 * Runs the label components, the resizing helpers, the debug language button and the older key
 * table in an engine stepped by hand, then compares the strings and sizes left on the text
 * components. Tests in the first group start with a manager from SetUp, build objects inside a
 * build scope, run a frame and switch language through Debug_ChangeLanguage. The second group
 * creates LocalisationManager objects itself, and the locale override in force at that moment
 * decides which file is read. New objects get a frame before most text checks, while a language
 * change has to show without one.
 */
#include "LocalizationFixture.h"

#include "localization/Debug_LocaliziationButton.h"
#include "localization/LocalisationManager.h"
#include "localization/LocalisedText.h"
#include "localization/LocalizedLabelSceneText.h"
#include "localization/LocalizedLabelTextRegular.h"
#include "localization/LocalizedLabelUiText.h"
#include "localization/ResizeRegularText.h"
#include "localization/ResizeUIQX.h"
#include "localization/SystemLanguageScript.h"
#include "localization/UI_Controller.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Ui.h"

namespace tressel::testing {
namespace {

using L = LocalizationLanguageEnum;

class Labels : public LocalizationTest {
protected:
    LocalizationConfig config = allEnabled();
    LocalizationManager* service = nullptr;

    // The base set-up goes first and the manager is made after it, so a test body can use service
    // from its first line.
    void SetUp() override {
        LocalizationTest::SetUp();
        service = makeManager(&config);
    }

    // Builds one object carrying a text component and its label, with the English text serving
    // both as the text on display and as the lookup key. Both pointers come back so that a test
    // can alter the text or the label separately.
    template <class Label, class TextKind>
    std::pair<Label*, TextKind*> label(const char* englishText, const char* name = "Label") {
        // Holds back set-up until the function ends, so the label first wakes with its key and the
        // text beside it already in place.
        Engine::BuildScope scope(engine);
        GameObject* o = engine.createObject(name);
        TextKind* text = o->addComponent<TextKind>();
        text->text = englishText;
        Label* l = o->addComponent<Label>();
        l->labelKey = englishText;
        return {l, text};
    }
};

TEST_F(Labels, EveryEnabledLabelFollowsALanguageChangeAtOnceAndADisabledOneKeepsItsText) {
    auto [scene, sceneText] = label<LocalizedLabelSceneText, TextEngineText>("Apron");
    // The key ends in a line break but the text expected after one frame has none, so this label
    // must have written its text even in English.
    auto [ui, uiText] = label<LocalizedLabelUiText, TextEngineText>("Sprinkler\n");
    auto [regular, regularText] = label<LocalizedLabelTextRegular, Text>("Hand Glove");
    auto [hidden, hiddenText] = label<LocalizedLabelUiText, TextEngineText>("Lilac", "Hidden");
    engine.run(1);
    EXPECT_EQ(sceneText->text, "Apron") << "English comes from the English file";
    EXPECT_EQ(uiText->text, "Sprinkler");
    EXPECT_EQ(hiddenText->text, "Lilac");

    // Switched off before the change, so the German text passes it by and "Lilac" has to remain.
    hidden->gameObject()->setActive(false);
    // No frame runs between this call and the checks, so the labels have to be refreshed inside
    // the call itself.
    service->Debug_ChangeLanguage(L::German);
    EXPECT_EQ(sceneText->text, "Schürze");
    EXPECT_EQ(uiText->text, "Brause");
    EXPECT_EQ(regularText->text, "Handschuh");
    EXPECT_EQ(regular->localizedText, "Handschuh");
    EXPECT_EQ(hiddenText->text, "Lilac");

    // Shown again it refreshes only on the next change, not on being shown.
    hidden->gameObject()->setActive(true);
    engine.run(1);
    EXPECT_EQ(hiddenText->text, "Lilac");
    service->Debug_ChangeLanguage(L::Japanese);
    EXPECT_EQ(hiddenText->text, "ライラック");
    EXPECT_EQ(hidden->_localizedStrings, "ライラック");
    // A key without a translation produces one analytics call, as
    // MissingLabelTextShowsEnglishAndNamesTheLabel shows, so an empty list means that no lookup
    // here was reported as missing.
    EXPECT_TRUE(analytics.calls.empty());
}

TEST_F(Labels, OlderKindLabelsInEnglishNeverTouchTheirText) {
    auto [regular, text] = label<LocalizedLabelTextRegular, Text>("hand glove");
    // The shown text now differs from the key in case and in its line break, so a write of either
    // the key or a looked-up value would be noticed.
    text->text = "Hand\nGlove";
    engine.run(2);
    EXPECT_EQ(text->text, "Hand\nGlove");
    service->Debug_ChangeLanguage(L::English);
    EXPECT_EQ(text->text, "Hand\nGlove");
    // The label's own copy stays empty too, so in English it stores no result at all.
    EXPECT_EQ(regular->localizedText, "");
}

TEST_F(Labels, MissingLabelTextShowsEnglishAndNamesTheLabel) {
    Locale::setOverride("it_IT");
    service->Debug_ChangeLanguage(L::Italian);
    auto [l, text] = label<LocalizedLabelUiText, TextEngineText>("Not Yet Translated", "Banner");
    engine.run(1);
    EXPECT_EQ(text->text, "Not Yet Translated");
    // Asserted rather than expected, because the next check indexes the first call.
    ASSERT_EQ(analytics.calls.size(), 1u);
    // The seventh parameter holds the path of the label's object, which for an object without a
    // parent is a slash and its name.
    EXPECT_EQ(std::get<std::string>(analytics.calls[0].params[6].second), "/Banner");
    // A label disabled before destruction leaves no handler behind.
    engine.destroy(l->gameObject());
    // Nothing is compared afterwards: the call itself is the check, since a handler left
    // registered would run on a destroyed label.
    service->Debug_ChangeLanguage(L::French);
}

TEST_F(Labels, ResizeFitsSizeAndTextOnlyForItsLanguageAndOnlyFromTwoCharacters) {
    // Gives each object the same start, "Start" at size 40, so that any difference later comes
    // from its list. The list is filled inside the scope because the component reads it when it is
    // enabled.
    auto make = [&](std::vector<ResizeRegularText::LocalizedLanguage> list) {
        Engine::BuildScope scope(engine);
        GameObject* o = engine.createObject("Fit");
        Text* t = o->addComponent<Text>();
        t->text = "Start";
        t->fontSize = 40;
        t->resizeTextMaxSize = 40;
        o->addComponent<ResizeRegularText>()->resizeList = std::move(list);
        return t;
    };
    // Set before the objects are built, because the language is looked at on enabling and not
    // followed afterwards.
    service->Debug_ChangeLanguage(L::Japanese);
    // The first entry's text is one character of three UTF-8 bytes, so size 28 applies while
    // "Start" stays. The second entry would supply a valid text, but the search has already ended
    // at the first.
    Text* one = make({{L::Japanese, 28, "始"}, {L::Japanese, 10, "開始する"}});
    // The matching entry stands second, so a list whose first entry is for another language must
    // be searched further.
    Text* two = make({{L::Korean, 20, "시작"}, {L::Japanese, 30, "開始"}});
    Text* none = make({{L::Korean, 20, "시작"}});
    engine.run(1);
    EXPECT_EQ(one->fontSize, 28) << "the first entry for the language wins";
    EXPECT_EQ(one->resizeTextMaxSize, 28);
    EXPECT_EQ(one->text, "Start") << "a single character is no replacement, however many bytes";
    EXPECT_EQ(two->fontSize, 30);
    EXPECT_EQ(two->text, "開始");
    EXPECT_EQ(none->fontSize, 40);

    // Language changes are not followed; the next enable is.
    service->Debug_ChangeLanguage(L::Korean);
    EXPECT_EQ(none->fontSize, 40);
    // Off and on again counts as a new enable, and the Korean entry applies within the call,
    // without a frame.
    none->gameObject()->setActive(false);
    none->gameObject()->setActive(true);
    EXPECT_EQ(none->fontSize, 20);
    EXPECT_EQ(none->text, "시작");

    service->Debug_ChangeLanguage(L::English);
    // The entry matches the language and has five characters, so both size and text would change
    // if English were treated like the others.
    Text* english = make({{L::English, 12, "Go go"}});
    engine.run(1);
    EXPECT_EQ(english->fontSize, 40) << "English is never refitted";
    EXPECT_EQ(english->text, "Start");
}

TEST_F(Labels, DebugButtonSwitchesTheLanguageOnARealTap) {
    ScriptedInput input;
    engine.setInput(&input);
    Input::setScreenSize(1080, 1920);
    SystemLanguageScript* shown = nullptr;
    Text* name = nullptr;
    Button* button = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject* b = engine.createObject("KoreanButton");
        button = b->addComponent<Button>();
        // A tap is resolved against this rectangle, which lies inside the 1080 by 1920 screen set
        // above.
        button->rect = {100, 100, 200, 80};
        b->addComponent<Debug_LocaliziationButton>()->localizationLanguage = L::Korean;
        GameObject* s = engine.createObject("LanguageName");
        name = s->addComponent<Text>();
        shown = s->addComponent<SystemLanguageScript>();
        shown->systemLanguage = name;
    }
    // The first frame lets the button and the language name finish their set-up before the tap is
    // queued.
    engine.run(1);
    EXPECT_EQ(name->text, "English");
    Ui::queueTap(input, *button);
    // A queued tap is played out over frames, so the language is checked only after a few have
    // run.
    engine.run(3);
    EXPECT_EQ(service->Language(), L::Korean);
    EXPECT_EQ(name->text, "Korean");
    // The scripted input is a local of this test, so the engine must let go of it before it is
    // destroyed.
    engine.setInput(nullptr);
}

TEST_F(Labels, LevelAndDayTextsAreTranslatedAndFilled) {
    Text* level = nullptr;
    Text* day = nullptr;
    TextEngineText* levelText = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject* o = engine.createObject("UI");
        auto* c = o->addComponent<UI_Controller>();
        // The chained assignment wires the controller and keeps a local pointer for the checks
        // below.
        c->Level = level = o->addComponent<Text>();
        c->DayComplete = day = engine.createObject("Day", o)->addComponent<Text>();
        c->LevelText = levelText = engine.createObject("LevelText", o)->addComponent<TextEngineText>();
    }
    engine.run(1);
    EXPECT_EQ(level->text, "Level 1");
    EXPECT_EQ(levelText->text, "Level 1");
    EXPECT_EQ(day->text, "Day 1 complete!");
    service->Debug_ChangeLanguage(L::Spanish_Spain);
    EXPECT_EQ(level->text, "Nivel 1");
    EXPECT_EQ(day->text, "¡Día 1 completado!");

    // A broken translation shows as written and never throws out of the refresh.
    Resources::addText("localization_fr", R"({"items":[{"key":"level {0}","value":"Niveau {1}"}]})");
    // The key offers argument 0 but the French value asks for argument 1, so formatting fails. The
    // raw value then goes to the screen and to the log, where this capture picks it up.
    LogCapture log;
    service->Debug_ChangeLanguage(L::French);
    EXPECT_EQ(level->text, "Niveau {1}");
    EXPECT_TRUE(log.contains("Niveau {1}"));
}

TEST_F(Labels, WideScreensLowerTheTopEdge) {
    // The two widths sit on either side of the limit: 1199 leaves the edge at 0, while 1200 lowers
    // it to -90, the negated rectValue.
    for (int width : {1199, 1200}) {
        Input::setScreenSize(width, 2400);
        UiElement* rect = nullptr;
        {
            Engine::BuildScope scope(engine);
            GameObject* o = engine.createObject("Panel");
            rect = o->addComponent<UiElement>();
            // A horizontal offset other than zero shows that only the vertical one is altered.
            rect->offsetMax = {5, 0};
            o->addComponent<ResizeUIQX>()->rectValue = 90;
        }
        LogCapture log;
        engine.run(1);
        EXPECT_TRUE(log.contains(std::to_string(width) + " 2400"));
        EXPECT_EQ(rect->offsetMax.y, width >= 1200 ? -90.0f : 0.0f) << width;
        EXPECT_EQ(rect->offsetMax.x, 5.0f);
        EXPECT_EQ(log.contains("fixed"), width >= 1200);
    }
}

class OlderTable : public LocalizationTest {
protected:
    // The scope closes as the function returns, and callers read the table without running a
    // frame, so loading must be complete by then.
    LocalisationManager* make(const char* name = "Localisation") {
        Engine::BuildScope scope(engine);
        return engine.createObject(name)->addComponent<LocalisationManager>();
    }
};

TEST_F(OlderTable, SystemLanguagePicksTheFileAndLabelsReadIt) {
    struct Case {
        const char* locale;
        const char* expected;
    };
    // The last two locales have no table of their own here and fall back to the English text;
    // zh_TW does so although zh_CN has a Chinese file.
    for (Case c : {Case{"ja_JP", "新しいスタイルを解放！"}, Case{"zh_CN", "解锁新发型！"},
                   Case{"zh_TW", "New style unlocked!"}, Case{"de_DE", "New style unlocked!"}}) {
        Locale::setOverride(c.locale);
        LocalisationManager* m = make();
        EXPECT_TRUE(m->GetIsReady());
        EXPECT_EQ(m->GetLocalizedValue("new_style_unlocked"), c.expected) << c.locale;
        EXPECT_EQ(m->GetLocalizedValue("nope"), "Localized text not found");
        // Each round has to remove its table, otherwise the next one would find mInstance taken
        // and destroy itself.
        engine.destroy(m->gameObject());
        EXPECT_EQ(LocalisationManager::mInstance, nullptr);
    }

    Locale::setOverride("ja_JP");
    LocalisationManager* m = make();
    Text* text = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject* o = engine.createObject("Msg");
        text = o->addComponent<Text>();
        o->addComponent<LocalisedText>()->key = "new_style_unlocked";
    }
    // Held through a Ref because the object destroys itself: the Ref then tests false, where a
    // plain pointer would dangle.
    Ref<LocalisationManager> second = make("Second");
    engine.run(1);
    EXPECT_EQ(text->text, "新しいスタイルを解放！");
    EXPECT_EQ(LocalisationManager::mInstance, m);
    EXPECT_FALSE(second) << "a second table destroys its object";
}

TEST_F(OlderTable, MissingOrDamagedFilesLeaveAnEmptyReadyTable) {
    LocalisationManager* m = make();
    LogCapture log;
    m->LoadLocalisedTextEditor("localisation_xx.json");
    EXPECT_TRUE(log.contains("Cannot find file!"));
    EXPECT_TRUE(m->GetIsReady());
    EXPECT_TRUE(m->localizedText.empty());
    // The second item has a number for its key and no value. The item before it must still be
    // readable.
    StreamingAssets::add("Localisation/bad.json", "{\"items\":[{\"key\":\"k\",\"value\":\"v\"},{\"key\":3}]}");
    m->LoadLocalisedText("bad.json");
    EXPECT_EQ(m->GetLocalizedValue("k"), "v");
    m->LoadLocalisedText("missing.json");
    // The key "k" from the previous load is gone, so a load replaces the table even when it fails.
    EXPECT_TRUE(m->localizedText.empty());
    EXPECT_TRUE(m->GetIsReady());
    // The added file is shared static data and would otherwise stay visible to later tests.
    StreamingAssets::remove("Localisation/bad.json");
}

} // namespace
} // namespace tressel::testing
