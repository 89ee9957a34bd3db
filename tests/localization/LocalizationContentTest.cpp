/*
 * Checks the shipped language list and then starts both services from it as a Japanese device
 * would, looking at the chosen font, the texts and the log.
 */
#include "LocalizationContent.h"
#include "LocalizationFixture.h"

#include "localization/LocalisationManager.h"
#include "platform/Log.h"

namespace tressel::testing {
namespace {

TEST_F(LocalizationTest, ShippedServicesOfferEveryLanguageWithItsFont) {
    const LocalizationConfig& shipped = ShippedLocalizationConfig();
    ASSERT_EQ(shipped.arrayOfSupportedLanguages.size(), static_cast<std::size_t>(kLocalizationLanguageCount));
    for (int i = 0; i < kLocalizationLanguageCount; ++i) {
        const LanguageInfo& info = shipped.arrayOfSupportedLanguages[static_cast<std::size_t>(i)];
        // Both enum values must equal the entry's position, so the list has to keep the order of
        // the language enum.
        EXPECT_EQ(static_cast<int>(info.longLanForm), i);
        EXPECT_EQ(static_cast<int>(info.shortTextForm), i);
        EXPECT_TRUE(info.isEnabled) << info.name;
        EXPECT_NE(info.font, nullptr) << info.name;
    }

    // Locale and log capture come before the build, because the services choose their language and
    // load their texts during it.
    Locale::setOverride("ja_JP.UTF-8");
    LogCapture log;
    buildLocalization(engine, nullptr);
    ASSERT_NE(LocalizationManager::Instance, nullptr);
    ASSERT_NE(LocalisationManager::mInstance, nullptr);
    EXPECT_EQ(LocalizationManager::Instance->Language(), LocalizationLanguageEnum::Japanese);
    ASSERT_NE(LocalizationManager::Instance->Font(), nullptr);
    EXPECT_EQ(LocalizationManager::Instance->Font()->name, "NotoSansJP SDF");
    EXPECT_EQ(LocalizationManager::Instance->GetLocalizedValue("apron"), "エプロン");
    EXPECT_EQ(LocalisationManager::mInstance->GetLocalizedValue("new_style_unlocked"), "新しいスタイルを解放！");
    // These messages would come from the build itself, for a missing font or a file that does not
    // read well.
    EXPECT_FALSE(log.contains("please set font"));
    EXPECT_FALSE(log.contains("LoadLocalizedTexts")) << "the shipped file reads cleanly";
    EXPECT_FALSE(log.contains("LoadLocalisedText"));
}

} // namespace
} // namespace tressel::testing
