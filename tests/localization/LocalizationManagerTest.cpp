/*
 * Checks LocalizationManager from choosing a language to answering lookups. A test sets the
 * locale, the configuration and if needed a damaged file, then calls makeManager, during which the
 * service detects its language and loads its table, so all of that must be ready first. Lookups
 * then go by exact key or by English text, and the analytics calls and log lines show what was
 * reported. The resources, the locale and the shared instance are global, and the fixture resets
 * them around each test.
 */
#include "LocalizationFixture.h"

#include "localization/LocalizationKeys.h"
#include "platform/Log.h"

#include <variant>

namespace tressel::testing {
namespace {

using L = LocalizationLanguageEnum;

struct DetectionCase {
    const char* locale;
    L expected;
    // GoogleTest finds this by argument lookup and prints the locale in its messages instead of
    // the raw bytes of the struct.
    friend void PrintTo(const DetectionCase& c, std::ostream* os) { *os << c.locale; }
};

// LocalizationTest is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LanguageDetection : public LocalizationTest, public ::testing::WithParamInterface<DetectionCase> {};

// The device's locale against a configuration that offers every language.
TEST_P(LanguageDetection, PicksTheLanguageOfTheDeviceLocale) {
    const LocalizationConfig config = allEnabled();
    // The fixture starts every test in en_US, so the case's locale has to replace it before the
    // manager is made.
    Locale::setOverride(GetParam().locale);
    LocalizationManager* m = makeManager(&config);
    EXPECT_EQ(m->Language(), GetParam().expected) << GetParam().locale;
    EXPECT_EQ(m->_localizationFileName, TranslationFileName(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageDetection,
    ::testing::Values(DetectionCase{"en_GB.UTF-8", L::English}, DetectionCase{"zh_TW", L::Chinese_Traditional},
                      DetectionCase{"zh_HK", L::Chinese_Traditional}, DetectionCase{"zh_CN", L::Chinese_Simplified},
                      DetectionCase{"fr_CA", L::French}, DetectionCase{"de_AT", L::German},
                      DetectionCase{"it_IT", L::Italian}, DetectionCase{"ja_JP", L::Japanese},
                      DetectionCase{"ko_KR", L::Korean}, DetectionCase{"pt_BR", L::Portuguese_Brazil},
                      DetectionCase{"ru_RU", L::Russian}, DetectionCase{"es_ES", L::Spanish_Spain},
                      DetectionCase{"tr_TR", L::Turkish},
                      // Portuguese and Spanish count only with their own country.
                      DetectionCase{"pt_PT", L::English}, DetectionCase{"pt", L::English},
                      DetectionCase{"es_MX", L::English}, DetectionCase{"es_419", L::English},
                      // Korean is "ko" on the device though its file says "kr".
                      DetectionCase{"kr_KR", L::English}, DetectionCase{"nl_NL", L::English},
                      DetectionCase{"C", L::English}, DetectionCase{"POSIX", L::English}));

// The device asks for Japanese, which this configuration lists but does not enable. The file for
// Japanese is present, so only the flag can cause the fallback.
TEST_F(LocalizationTest, DisabledLanguageGivesEnglishWhateverTheFilesHold) {
    LocalizationConfig config; // a new asset: English only
    Locale::setOverride("ja_JP");
    LocalizationManager* m = makeManager(&config);
    EXPECT_EQ(m->Language(), L::English);
    EXPECT_EQ(m->_loadedJsonFileName, "localization_en");

    // Enabled elsewhere in the list does not count; the entry for the language must be on.
    config.Find(L::Korean)->isEnabled = true;
    EXPECT_EQ(m->GetSystemLanguage(), L::English);
    // GetSystemLanguage reads the flags and the locale at each call, so the same manager gives a
    // new answer without being made again.
    config.Find(L::Japanese)->isEnabled = true;
    EXPECT_EQ(m->GetSystemLanguage(), L::Japanese);
    m->_localizationConfig = nullptr;
    EXPECT_EQ(m->GetSystemLanguage(), L::English) << "no configuration";
}

TEST_F(LocalizationTest, StartLoadsTheDeviceLanguageWithoutAnnouncingIt) {
    const LocalizationConfig config = allEnabled();
    Locale::setOverride("de_DE");
    int raised = 0;
    // Connected before the manager is made, so an announcement during its start would be counted.
    // The German text shows that the table was nevertheless loaded by then.
    Connection c = LocalizationManager::onLanguageChanged.add([&] { ++raised; });
    LocalizationManager* m = makeManager(&config);
    EXPECT_EQ(LocalizationManager::Instance, m);
    EXPECT_EQ(m->GetLocalizedValue(LocalizationKeys::DayNumber), "Tag {0}");
    EXPECT_EQ(raised, 0);
}

TEST_F(LocalizationTest, FixedKeysAreExactAndMissingOnesAreNone) {
    const LocalizationConfig config = allEnabled();
    LocalizationManager* m = makeManager(&config);
    EXPECT_EQ(m->GetLocalizedValue("day {0}"), "Day {0}");
    // The table holds the key in lower case, and this lookup compares it as given. Only the lookup
    // by English text normalises.
    EXPECT_EQ(m->GetLocalizedValue("Day {0}"), std::nullopt) << "no normalisation for fixed keys";
    EXPECT_EQ(m->GetLocalizedValue("no such key"), std::nullopt);
    // A miss by fixed key is answered with nothing and not reported, unlike a miss by English
    // text.
    EXPECT_TRUE(analytics.calls.empty());
}

TEST_F(LocalizationTest, EnglishTextLookupIgnoresCaseBlanksAndOneFinalLineBreak) {
    const LocalizationConfig config = allEnabled();
    Locale::setOverride("fr_FR");
    LocalizationManager* m = makeManager(&config);
    // The last text is wrapped in an ideographic space and a no-break space, so blanks beyond
    // ASCII are trimmed too. "  LEVEL {0}\t" loses its blanks and its capitals, becomes "level
    // {0}" and finds "Niveau {0}".
    for (const char* text : {"Level {0}", "  LEVEL {0}\t", " Level {0} \n", "Level {0}\n", "\u3000Level {0}\u00a0"}) {
        EXPECT_EQ(m->GetLocalizedValueByEnglishTextAsKey(text, nullptr), "Niveau {0}") << '"' << text << '"';
        // The normalised key of the latest lookup stays in this field, so it shows what was really
        // searched for.
        EXPECT_EQ(m->_tempLocalizationKey, "level {0}");
    }
    EXPECT_TRUE(analytics.calls.empty());
}

// Prices, counters and the like have nothing to translate, so they skip the table and come back
// with their blanks and line breaks intact. Full-width digits count as digits too.
TEST_F(LocalizationTest, TextsWithoutLettersAreReturnedAndNeverReported) {
    const LocalizationConfig config = allEnabled();
    LocalizationManager* m = makeManager(&config);
    for (const char* text : {"125", "$1,250", " 3/5 ", "+10%", "", "\n", "１２３"})
        EXPECT_EQ(m->GetLocalizedValueByEnglishTextAsKey(text, nullptr), text);
    EXPECT_TRUE(analytics.calls.empty());
    // A single letter is enough to count as text.
    EXPECT_EQ(m->GetLocalizedValueByEnglishTextAsKey("x2", nullptr), "x2");
    EXPECT_EQ(analytics.calls.size(), 1u);
}

// The "int:" prefix keeps the number 17 apart from the string "17", so the comparison below checks
// the parameter's type as well as its value.
std::string asText(const ParamValue& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto i = std::get_if<int>(&v)) return "int:" + std::to_string(*i);
    return "?";
}

TEST_F(LocalizationTest, MissingTranslationReturnsTheTextAsPassedAndReportsItOnce) {
    const LocalizationConfig config = allEnabled();
    // This stored value must come back as the missionID of the report, hence "int:17" below. No
    // VIP level is stored, which gives 0.
    Prefs::store().setInt("totalLevelIndex", 17);
    // The report names the active scene, so one has to be loaded before the lookup.
    engine.registerScene("MainScene", [](Engine&) {});
    ASSERT_TRUE(engine.loadSceneNow("MainScene"));
    LocalizationManager* m = makeManager(&config);
    GameObject* root = engine.createObject("Canvas");
    // The nested objects give the report the path /Canvas/Panel/Title.
    GameObject* label = engine.createObject("Title", engine.createObject("Panel", root));

    EXPECT_EQ(m->GetLocalizedValueByEnglishTextAsKey(" Brand New Text\n", label), " Brand New Text\n");
    ASSERT_EQ(analytics.calls.size(), 1u);
    const auto& call = analytics.calls[0];
    EXPECT_EQ(call.target, LocalizationManager::kAnalyticsTarget);
    EXPECT_EQ(call.name, "localizationManager_key_not_exist");
    // The order matters, since parameters are compared by position. The key is the text as passed,
    // with its blank and line break, while tempLocalizedString is the normalised form that was
    // looked up.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"key", " Brand New Text\n"},       {"tempLocalizedString", "brand new text"},
        {"jsonFileName", "localization_en"}, {"missionID", "int:17"},
        {"vipLevelID", "int:0"},             {"activeScenePath", "MainScene"},
        {"gameObjectPath", "/Canvas/Panel/Title"},
    };
    // Seven parameters are compared by value, which makes eight with the trace. The trace differs
    // from run to run, so only its name is checked.
    ASSERT_EQ(call.params.size(), expected.size() + 1) << "the stack trace comes last";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(call.params[i].first, expected[i].first);
        EXPECT_EQ(asText(call.params[i].second), expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(call.params.back().first, "stackTrace");

    m->GetLocalizedValueByEnglishTextAsKey("Another", nullptr);
    ASSERT_EQ(analytics.calls.size(), 2u);
    // Index 6 is gameObjectPath. Without an object the report says "null", although GetObjectPath
    // itself gives an empty string for a null object.
    EXPECT_EQ(asText(analytics.calls[1].params[6].second), "null");
}

TEST_F(LocalizationTest, EmptyTranslationIsReportedAsEmpty) {
    // Replaces the shipped Italian file and must come before the manager loads it. One key has an
    // empty value, the other a proper one.
    Resources::addText("localization_it", R"({"items":[{"key":"play","value":""},{"key":"shop","value":"Negozio"}]})");
    const LocalizationConfig config = allEnabled();
    Locale::setOverride("it_IT");
    LocalizationManager* m = makeManager(&config);
    EXPECT_EQ(m->GetLocalizedValueByEnglishTextAsKey("Shop", nullptr), "Negozio");
    // An empty translation would leave a blank label, so the text passed in is returned. The event
    // has a name of its own, apart from the one for a missing key, and the successful "Shop"
    // lookup adds no call.
    EXPECT_EQ(m->GetLocalizedValueByEnglishTextAsKey("Play", nullptr), "Play");
    ASSERT_EQ(analytics.calls.size(), 1u);
    EXPECT_EQ(analytics.calls[0].name, "localizationManager_empty_key_value");
    EXPECT_EQ(asText(analytics.calls[0].params[2].second), "localization_it");
}

TEST_F(LocalizationTest, DuplicateKeysKeepTheFirstValueWithAWarning) {
    Resources::addText("localization_ru", R"({"items":[{"key":"a","value":"first"},{"key":"a","value":"second"}]})");
    const LocalizationConfig config = allEnabled();
    Locale::setOverride("ru_RU");
    // The warning is written while the file loads, so the capture has to start before the manager
    // is made.
    LogCapture log;
    LocalizationManager* m = makeManager(&config);
    EXPECT_EQ(m->GetLocalizedValue("a"), "first");
    EXPECT_TRUE(log.contains("QX_DEBUG:: LoadLocalizedTexts -> [Warning] key = a already exists!"));
}

// The key and its value tell which table answered: "Day {0}" means English stood in, "C" means the
// damaged file's own readable items were kept.
struct BadFileCase {
    const char* what;
    const char* text;
    // A key that must still be found afterwards, with its value.
    const char* key;
    const char* value;
};

class BadTranslationFile : public LocalizationTest, public ::testing::WithParamInterface<BadFileCase> {};

// A damaged file never crashes: what reads is kept, and where nothing reads English stands in.
TEST_P(BadTranslationFile, LoadsWhatReadsAndNamesTheFile) {
    Resources::addText("localization_tr", GetParam().text);
    const LocalizationConfig config = allEnabled();
    Locale::setOverride("tr_TR");
    LogCapture log;
    LocalizationManager* m = makeManager(&config);
    EXPECT_EQ(m->Language(), L::Turkish);
    // The language and the file name stay Turkish even when the texts come from English, so they
    // do not show whether the fallback took place.
    EXPECT_EQ(m->_loadedJsonFileName, "localization_tr");
    EXPECT_EQ(m->GetLocalizedValue(GetParam().key), GetParam().value) << GetParam().what;
    EXPECT_TRUE(log.contains("'localization_tr'")) << GetParam().what;
}

// Fallback depends on whether at least one item reads. In "some items well formed" the second item
// has a number as value and the third has no value, so both are skipped; the fourth has an extra
// field and still loads, so "c" gives "C". Where the items are all unusable, as in "no item well
// formed", English takes over.
INSTANTIATE_TEST_SUITE_P(
    Files, BadTranslationFile,
    ::testing::Values(
        BadFileCase{"not JSON", "{\"items\":[{\"key\":\"day {0}\",", "day {0}", "Day {0}"},
        BadFileCase{"not an object", "[1,2,3]", "day {0}", "Day {0}"},
        BadFileCase{"no items", R"({"entries":[{"key":"a","value":"b"}]})", "day {0}", "Day {0}"},
        BadFileCase{"items not an array", R"({"items":{"key":"a","value":"b"}})", "day {0}", "Day {0}"},
        BadFileCase{"empty", "", "day {0}", "Day {0}"},
        BadFileCase{"no item well formed", R"({"items":[{"key":1,"value":"x"},{"value":"y"},"z",null]})", "day {0}",
                    "Day {0}"},
        BadFileCase{"some items well formed",
                    R"({"items":[{"key":"day {0}","value":"{0}. Gün"},{"key":"a","value":7},{"key":"b"},)"
                    R"({"key":"c","value":"C","extra":[1]}]})",
                    "c", "C"},
        BadFileCase{"deeply nested", "{\"items\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
                    "day {0}", "Day {0}"},
        BadFileCase{"invalid UTF-8", "{\"items\":[{\"key\":\"a\",\"value\":\"\xff\xfe\"}]}", "day {0}", "Day {0}"}));

TEST_F(LocalizationTest, MissingFileLoadsEnglishButKeepsTheRequestedName) {
    // Korean is found on the device and enabled, so the language stays Korean and only its texts
    // are replaced by the English ones.
    Resources::remove("localization_kr");
    const LocalizationConfig config = allEnabled();
    Locale::setOverride("ko_KR");
    LocalizationManager* m = makeManager(&config);
    EXPECT_EQ(m->Language(), L::Korean);
    EXPECT_EQ(m->_loadedJsonFileName, "localization_kr");
    EXPECT_EQ(m->GetLocalizedValue("day {0}"), "Day {0}");

    // Without English as well the table is empty, and lookups still answer.
    Resources::remove("localization_en");
    LogCapture log;
    // Neither the requested file nor English can be read now. The table must end up empty instead
    // of keeping the texts loaded before, and a lookup by English text then returns what was
    // passed.
    m->LoadLocalizedTexts("localization_xx");
    EXPECT_TRUE(m->_localizedTexts.empty());
    EXPECT_EQ(m->_loadedJsonFileName, "localization_xx");
    EXPECT_TRUE(log.contains("localization_en"));
    EXPECT_EQ(m->GetLocalizedValueByEnglishTextAsKey("Play", nullptr), "Play");
}

TEST_F(LocalizationTest, ChangingLanguageReloadsAndAnnouncesEvenWhenDisabled) {
    LocalizationConfig config; // only English enabled: the debug switch ignores the flags
    // With no font set for Russian, the switch has to log the message checked below and leave
    // Font() null.
    config.Find(L::Russian)->font = nullptr;
    LocalizationManager* m = makeManager(&config);
    int raised = 0;
    // The listener runs inside Debug_ChangeLanguage. Checking a text there proves that the new
    // table is loaded before the announcement, so labels can refresh straight from the event.
    Connection c = LocalizationManager::onLanguageChanged.add([&] {
        ++raised;
        EXPECT_EQ(m->GetLocalizedValue("apron"), "Фартук") << "listeners see the new texts";
    });
    LogCapture log;
    m->Debug_ChangeLanguage(L::Russian);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(m->Language(), L::Russian);
    EXPECT_EQ(m->Font(), nullptr);
    EXPECT_TRUE(log.contains("QX_DEBUG:: Localization:: please set font for Russian"));
}

TEST_F(LocalizationTest, FontComesFromTheFirstEntryOrTheDefault) {
    const FontAsset& latin = Resources::addFont("Fonts/TestLatin", "TestLatin");
    const FontAsset& kana = Resources::addFont("Fonts/TestKana", "TestKana");
    LocalizationConfig config = allEnabled();
    config.defaultFont = &latin;
    config.Find(L::Japanese)->font = &kana;
    // A second Japanese entry with another font goes to the end of the list. Getting kana below
    // shows that the first match wins; latin would mean that the later entry or the default was
    // taken.
    LanguageInfo second = *config.Find(L::Japanese);
    second.font = &latin;
    config.arrayOfSupportedLanguages.push_back(second);
    // Removing the Turkish entry altogether, not just its font, is what makes the default font
    // apply.
    std::erase_if(config.arrayOfSupportedLanguages, [](const LanguageInfo& i) { return i.longLanForm == L::Turkish; });

    LocalizationManager* m = makeManager(&config);
    m->Debug_ChangeLanguage(L::Japanese);
    EXPECT_EQ(m->Font(), &kana);
    m->Debug_ChangeLanguage(L::Turkish);
    EXPECT_EQ(m->Font(), &latin) << "no entry: the default font";
}

TEST_F(LocalizationTest, SecondServiceRemovesItselfAndTheFirstStays) {
    const LocalizationConfig config = allEnabled();
    LocalizationManager* first = makeManager(&config, "First");
    LocalizationManager* second = makeManager(&config, "Second");
    EXPECT_EQ(LocalizationManager::Instance, first);
    // The second service is marked as destroyed at once, but removed only by the flush that
    // follows. Instance is checked again after it, because the second one's teardown must not
    // clear a pointer that belongs to the first.
    EXPECT_TRUE(second->destroyed());
    engine.flushDestroyed();
    EXPECT_EQ(LocalizationManager::Instance, first);
    engine.destroy(first->gameObject());
    EXPECT_EQ(LocalizationManager::Instance, nullptr) << "no dangling instance after teardown";
}

TEST_F(LocalizationTest, ServiceSurvivesSceneChanges) {
    const LocalizationConfig config = allEnabled();
    engine.registerScene("A", [](Engine&) {});
    engine.registerScene("B", [](Engine&) {});
    ASSERT_TRUE(engine.loadSceneNow("A"));
    LocalizationManager* m = makeManager(&config);
    engine.loadSceneAsync("B");
    // Two frames let the scene change finish. The active scene is checked first, since the other
    // checks would mean nothing if the switch had not happened.
    engine.run(2);
    EXPECT_EQ(engine.activeSceneName(), "B");
    EXPECT_EQ(LocalizationManager::Instance, m);
    EXPECT_FALSE(m->destroyed());
}

// These helpers are static, so the test needs no service, locale or files, only an engine to make
// objects in.
TEST(LocalizationManagerStatics, ObjectPathAndLetters) {
    Engine engine;
    GameObject* a = engine.createObject("A");
    GameObject* b = engine.createObject("B", a);
    EXPECT_EQ(LocalizationManager::GetObjectPath(a), "/A");
    EXPECT_EQ(LocalizationManager::GetObjectPath(b), "/A/B");
    EXPECT_EQ(LocalizationManager::GetObjectPath(nullptr), "");
    // Letters of other scripts count, as does the long vowel mark of Japanese, and in "ç1" one
    // letter beside a digit is enough.
    for (const char* t : {"a", "É", "день", "日", "ー", "한", "ç1"}) EXPECT_TRUE(LocalizationManager::CheckStringContainsLetter(t)) << t;
    // Full-width digits and symbols are not letters, and a lone byte that is not valid UTF-8 must
    // give false instead of failing.
    for (const char* t : {"", "123", "-1.5", "$ %", "１２", "★", "\xff"}) EXPECT_FALSE(LocalizationManager::CheckStringContainsLetter(t)) << t;
}

} // namespace
} // namespace tressel::testing
