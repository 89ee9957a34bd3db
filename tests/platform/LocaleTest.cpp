/*
 * Checks how a locale name is split into language and country, which source decides the default
 * locale, and how a locale maps to a SystemLanguage. The default comes from an override if one is
 * set, otherwise from the first non-empty of three environment variables. Both are state of the
 * whole process, so the fixture saves the variables, clears the override and puts everything back
 * after each test.
 */
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tressel {
namespace {

TEST(Locale, ParsesPosixAndTagForms) {
    struct Case {
        const char* name;
        LocaleInfo expected;
    };
    // Codeset, modifier and script are dropped and letter case is evened out. A bad country loses
    // only itself, so fr_F still gives fr, while a bad language such as "english" or "12" empties
    // the whole result.
    for (const Case& c : {Case{"pt_BR.UTF-8", {"pt", "BR"}}, Case{"pt-br", {"pt", "BR"}}, Case{"ja", {"ja", ""}},
                          Case{"de_DE@euro", {"de", "DE"}}, Case{"zh_Hant_TW", {"zh", "TW"}},
                          Case{"es_419", {"es", "419"}}, Case{"EN_us", {"en", "US"}}, Case{"C", {}},
                          Case{"C.UTF-8", {}}, Case{"POSIX", {}}, Case{"", {}}, Case{"12_34", {}},
                          Case{"english", {}}, Case{"fr_F", {"fr", ""}}})
        EXPECT_EQ(Locale::parse(c.name), c.expected) << '"' << c.name << '"';
}

// Restores the variables a test changes.
class Environment : public ::testing::Test {
protected:
    // Listed in order of precedence; saved and the values in set() use the same indexes.
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // An empty optional means the variable was not set, which differs from set to an empty string
    // and is restored with unsetenv.
    std::optional<std::string> saved[3];

    void SetUp() override {
        Locale::clearOverride();
        for (int i = 0; i < 3; ++i)
            if (const char* v = std::getenv(kVars[i])) saved[i] = v;
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            if (saved[i]) setenv(kVars[i], saved[i]->c_str(), 1);
            else unsetenv(kVars[i]);
        }
        Locale::clearOverride();
    }
    // Null unsets a variable and "" sets it empty; the lookup must skip both.
    void set(const char* all, const char* messages, const char* lang) {
        const char* values[] = {all, messages, lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) setenv(kVars[i], values[i], 1);
            else unsetenv(kVars[i]);
        }
    }
};

TEST_F(Environment, FirstNonEmptyVariableWinsAndTheOverrideBeatsThemAll) {
    set(nullptr, nullptr, "pt_BR.UTF-8");
    EXPECT_EQ(Locale::getDefault(), (LocaleInfo{"pt", "BR"}));
    set("", "ja_JP.UTF-8", "pt_BR.UTF-8");
    EXPECT_EQ(Locale::getDefault(), (LocaleInfo{"ja", "JP"}));
    set("C", "ja_JP.UTF-8", "pt_BR.UTF-8");
    EXPECT_EQ(Locale::getDefault(), LocaleInfo{}) << "LC_ALL=C means the C locale, not the next variable";
    set(nullptr, nullptr, nullptr);
    EXPECT_EQ(Locale::getDefault(), LocaleInfo{});
    EXPECT_EQ(Locale::systemLanguage(), SystemLanguage::Unknown);

    Locale::setOverride("ko_KR");
    EXPECT_EQ(Locale::getDefault(), (LocaleInfo{"ko", "KR"}));
    EXPECT_EQ(Locale::systemLanguage(), SystemLanguage::Korean);
    // An empty name removes the override instead of forcing an empty locale.
    Locale::setOverride("");
    EXPECT_FALSE(Locale::hasOverride());
}

TEST(Locale, SystemLanguageKeepsNoCountryForPortugueseAndSpanish) {
    EXPECT_EQ(Locale::systemLanguageOf({"pt", "BR"}), SystemLanguage::Portuguese);
    EXPECT_EQ(Locale::systemLanguageOf({"es", "MX"}), SystemLanguage::Spanish);
    // Chinese is the case where the country matters: TW selects Traditional, and no country falls
    // back to Simplified.
    EXPECT_EQ(Locale::systemLanguageOf({"zh", "TW"}), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Locale::systemLanguageOf({"zh", ""}), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Locale::systemLanguageOf({"nl", "NL"}), SystemLanguage::Other);
}

} // namespace
} // namespace tressel
