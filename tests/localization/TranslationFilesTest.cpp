/*
 * Checks the shipped translation files themselves, not the components that show them: matching key
 * sets, no repeats, no empty values and placeholders that can be filled. The tests read their
 * files through readStrict, which records failures while parsing and returns a map from key to
 * value. That map is then held against the English file, the reference for the key set. A file
 * that is not shipped gives a failure and an empty map.
 */
#include "EmbeddedData.h"
#include "localization/FormatText.h"
#include "localization/LanguageShortForm.h"
#include "localization/LocalizationData.h"
#include "localization/LocalizationKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace tressel {
namespace {

// The result is empty only when no path matches, so a shipped file of zero bytes is still told
// apart from an absent one.
std::optional<std::string> shippedFile(const std::string& path) {
    for (const EmbeddedFile& f : embeddedFiles())
        if (path == f.path) return std::string(reinterpret_cast<const char*>(f.data), f.size);
    return std::nullopt;
}

// Reads a shipped file strictly: every item well formed, no key twice.
std::map<std::string, std::string> readStrict(const std::string& path) {
    std::map<std::string, std::string> out;
    const auto text = shippedFile(path);
    if (!text) {
        // ADD_FAILURE lets the function go on to return its map; the ASSERT macros work only in
        // functions returning void.
        ADD_FAILURE() << path << " is not shipped";
        return out;
    }
    const LocalizationData::ReadResult read = LocalizationData::FromJson(*text);
    EXPECT_TRUE(read.readable && read.problem.empty()) << path << ": " << read.problem;
    // A failed read does not stop here, so the items that did arrive are checked as well.
    for (const LocalizationItem& item : read.data.items) {
        // emplace keeps the first value and reports false for a repeated key, which is how a
        // duplicate is noticed.
        EXPECT_TRUE(out.emplace(item.key, item.value).second) << path << " repeats " << item.key;
        EXPECT_FALSE(item.value.empty()) << path << ": " << item.key;
    }
    return out;
}

// The index is cast straight to the enum, so it must stay below kLocalizationLanguageCount; index
// 0 is used as English.
std::string filePath(int language) {
    return "resources/" + TranslationFileName(static_cast<LocalizationLanguageEnum>(language)) + ".json";
}

TEST(TranslationFiles, EveryLanguageHasTheEnglishKeysAndEveryCodeKey) {
    const auto english = readStrict(filePath(0));
    for (const std::string& key : LocalizationKeys::AllFixedKeys())
        EXPECT_TRUE(english.count(key)) << "English lacks the code key '" << key << "'";
    for (int lang = 1; lang < kLocalizationLanguageCount; ++lang) {
        const auto texts = readStrict(filePath(lang));
        // Comparing whole sets catches both missing and extra keys.
        std::set<std::string> keys, englishKeys;
        for (const auto& [k, v] : texts) keys.insert(k);
        for (const auto& [k, v] : english) englishKeys.insert(k);
        // The test carries on after a mismatch, but at() below throws if one of the four sentence
        // keys is absent.
        EXPECT_EQ(keys, englishKeys) << filePath(lang);
        // Real translations: the sentence keys all read differently from English.
        for (std::string_view key : {LocalizationKeys::DayNumber, LocalizationKeys::UnlockOnDay,
                                     LocalizationKeys::NewColorUnlocked, LocalizationKeys::DayComplete})
            EXPECT_NE(texts.at(std::string(key)), english.at(std::string(key))) << filePath(lang) << ": " << key;
    }
}

// A placeholder the code does not fill would show as "{1}" on screen.
TEST(TranslationFiles, EveryValueFormatsWithTheArgumentsItsKeyTakes) {
    for (int lang = 0; lang < kLocalizationLanguageCount; ++lang) {
        for (const auto& [key, value] : readStrict(filePath(lang))) {
            // The key decides the arguments: "level {0}" gets the single argument "7", so "Nivel
            // {0}" becomes "Nivel 7", while a key without the placeholder gets an empty list.
            const bool takesOne = key.find("{0}") != std::string::npos;
            std::vector<std::string> args;
            if (takesOne) args.push_back("7");
            const auto formatted = TryFormatText(value, args);
            ASSERT_TRUE(formatted.has_value()) << filePath(lang) << ": '" << value << "'";
            // Works both ways: a translation that dropped its placeholder shows no 7, and a stray
            // 7 in a text that takes no argument fails too.
            EXPECT_EQ(takesOne, formatted->find('7') != std::string::npos) << filePath(lang) << ": '" << value << "'";
        }
    }
}

TEST(TranslationFiles, OlderKeyTableFilesHoldTheSameKeys) {
    const auto english = readStrict("streaming/Localisation/localisation_en.json");
    for (const std::string& key : LocalizationKeys::AllOlderKeys()) EXPECT_TRUE(english.count(key)) << key;
    for (const char* name : {"localisation_jpn.json", "localisation_chn.json"}) {
        const auto texts = readStrict(std::string("streaming/Localisation/") + name);
        // Keys are unique in both maps, so equal sizes together with the lookups below prove that
        // the key sets are the same.
        EXPECT_EQ(texts.size(), english.size()) << name;
        for (const auto& [k, v] : english) {
            ASSERT_TRUE(texts.count(k)) << name << " lacks " << k;
            EXPECT_NE(texts.at(k), v) << name << ": " << k;
        }
    }
}

} // namespace
} // namespace tressel
