/*
 * Feeds stored progress text of many shapes, from an older record to random damage, through a load
 * and checks what survives. The table and single-record tests put text in the store and go through
 * the fixture's reload, so they also cover the set-aside copy under "progress.corrupt" and the
 * warnings in the log. The mutation test skips the store and drives ProgressData::FromJson and
 * ToJson directly. Loading must leave the stored text as it was; only a later change to the
 * progress replaces it.
 */
#include "ProgressFixture.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tressel {
namespace {

class ProgressLoad : public ProgressFixture {
protected:
    // Stores `text` as a previous run would have left it and loads it.
    Progress& LoadFrom(const std::string& text) {
        // Starts from an empty store on each call, so a copy set aside for one table row cannot
        // satisfy the check of the next.
        Prefs::install(nullptr);
        Prefs::store().setString("progress", text);
        // Resets the shared instance, so a reference kept from an earlier call must not be used
        // after this one.
        return Reload();
    }
};

TEST_F(ProgressLoad, MissingFieldsKeepTheirDefaultsAndTheRestIsKept) {
    LogCapture log;
    // An older record, written before currentLevelSTE and the tool lists existed.
    const std::string old = R"({"currency":50,"currentLevel":12,"isSoundOn":false,"selectedApron":3})";
    Progress& p = LoadFrom(old);
    EXPECT_EQ(p.Currency(), 50);
    EXPECT_EQ(p.CurrentLevel(), 12);
    EXPECT_FALSE(p.SoundStatus());
    EXPECT_EQ(p.SelectedApron(), 3);
    EXPECT_EQ(p.CurrentLevelSTE(), 1);
    EXPECT_TRUE(p.UnlockedApron().empty());
    EXPECT_EQ(p.LastLevelOfCharacterSpawn(), -1);
    EXPECT_FALSE(Prefs::store().hasKey("progress.corrupt")) << "a missing field is not damage";
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(Stored(), old) << "loading writes nothing";
}

TEST_F(ProgressLoad, UnknownFieldsAreIgnoredQuietly) {
    LogCapture log;
    Progress& p = LoadFrom(R"({"currency":3,"someLaterField":[1,{"x":2}]})");
    EXPECT_EQ(p.Currency(), 3);
    EXPECT_FALSE(Prefs::store().hasKey("progress.corrupt"));
    EXPECT_TRUE(log.lines().empty());
}

// A bad field takes its default; its readable neighbours survive; the original text is set
// aside and the warning names what was wrong.
TEST_F(ProgressLoad, DamagedFieldsDefaultReadableOnesSurviveAndTheOriginalIsSetAside) {
    // Each row but the negative cut pairs one bad field with a good one, to show that the damage
    // stays local. The range rows sit one past each end of int32: 2147483648 and -2147483649 give
    // the default, while -2147483648 still reads as a value. List entries are judged one by one,
    // so [2,"x",3,4294967296,null] leaves {2, 3}.
    const struct {
        const char* name;
        std::string text;
        std::function<void(const Progress&)> check;
        const char* named;
    } cases[] = {
        {"text for an int", R"({"currency":"lots","currentLevel":7})",
         [](const Progress& p) { EXPECT_EQ(p.Currency(), 0); EXPECT_EQ(p.CurrentLevel(), 7); }, "currency"},
        {"above int32", R"({"currency":2147483648,"floorLevel":3})",
         [](const Progress& p) { EXPECT_EQ(p.Currency(), 0); EXPECT_EQ(p.FloorLevel(), 3); }, "currency"},
        {"below int32", R"({"wallLevel":-2147483649,"currency":-2147483648})",
         [](const Progress& p) { EXPECT_EQ(p.WallLevel(), 1); EXPECT_EQ(p.Currency(), -2147483648); }, "wallLevel"},
        {"huge unsigned", R"({"propsNo":18446744073709551615,"currency":9})",
         [](const Progress& p) { EXPECT_EQ(p.PropsNo(), 1); EXPECT_EQ(p.Currency(), 9); }, "propsNo"},
        {"fraction", R"({"currency":1.5,"currentLevel":2})",
         [](const Progress& p) { EXPECT_EQ(p.Currency(), 0); EXPECT_EQ(p.CurrentLevel(), 2); }, "currency"},
        {"number for a bool", R"({"isSoundOn":0,"isSFXOn":false})",
         [](const Progress& p) { EXPECT_TRUE(p.SoundStatus()); EXPECT_FALSE(p.SFXStatus()); }, "isSoundOn"},
        {"null for a bool", R"({"isVipLevel":null,"currency":4})",
         [](const Progress& p) { EXPECT_FALSE(p.IS_VIP_LEVEL()); EXPECT_EQ(p.Currency(), 4); }, "isVipLevel"},
        {"cut past the enumeration", R"({"vip_hairCut":6,"currency":1})",
         [](const Progress& p) { EXPECT_EQ(p.CURRENT_HAIRCUT(), HairCut::SC); EXPECT_EQ(p.Currency(), 1); }, "vip_hairCut"},
        {"negative cut", R"({"vip_hairCut":-1})", [](const Progress& p) { EXPECT_EQ(p.CURRENT_HAIRCUT(), HairCut::SC); }, "vip_hairCut"},
        {"list not an array", R"({"unlocked_apron":5,"unlocked_sprinkler":[2]})",
         [](const Progress& p) { EXPECT_TRUE(p.UnlockedApron().empty()); EXPECT_EQ(p.UnlockedSprinkler(), std::vector<int>{2}); }, "unlocked_apron"},
        {"bad list entries", R"({"unlocked_handGlove":[2,"x",3,4294967296,null]})",
         [](const Progress& p) { EXPECT_EQ(p.UnlockedHandGlove(), (std::vector<int>{2, 3})); }, "unlocked_handGlove"},
        {"object for an int", R"({"currentLevel":{"value":3},"apronLevel":2})",
         [](const Progress& p) { EXPECT_EQ(p.CurrentLevel(), 1); EXPECT_EQ(p.ApronLevel(), 2); }, "currentLevel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture per row, so a warning logged for an earlier row cannot pass for this one's.
        LogCapture log;
        const Progress& p = LoadFrom(c.text);
        c.check(p);
        EXPECT_EQ(StoredCorrupt(), c.text);
        EXPECT_EQ(Stored(), c.text) << "loading itself overwrites nothing";
        EXPECT_TRUE(log.contains(c.named)) << (log.lines().empty() ? "no warning" : log.lines().front());
    }
}

TEST_F(ProgressLoad, TextThatIsNoRecordGivesDefaultsAndIsSetAside) {
    // 100000 open brackets: a parser that recursed once per level could run out of stack here
    // instead of returning.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The pad alone is 1048576 characters. Its currency stands ahead of it and is still read,
    // which is why that row expects 1 and the others 0.
    const std::string huge = R"({"currency":1,"pad":")" + std::string(1 << 20, 'x') + R"("})";
    const struct {
        const char* name;
        std::string text;
        // A whole field ahead of the damage is kept.
        int currency = 0;
    } cases[] = {
        {"empty", ""},
        {"garbage", "\x01\xff\xfe not json"},
        {"array", "[1,2,3]"},
        {"number", "42"},
        {"null", "null"},
        {"string", R"("{\"currency\":5}")"},
        {"deeply nested", deep},
        {"far too long", huge, 1},
        {"invalid utf-8 in a key", "{\"curr\xc3\x28ncy\":5}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const Progress& p = LoadFrom(c.text);
        // Comparing whole records also shows that no field besides currency moved away from its
        // default.
        ProgressData expected;
        expected.currency = c.currency;
        EXPECT_EQ(p.Data(), expected);
        EXPECT_EQ(StoredCorrupt(), c.text);
        EXPECT_TRUE(log.contains("progress")) << "a warning says what happened";
    }
}

TEST_F(ProgressLoad, AStoredValueThatIsNotTextIsSetAsideToo) {
    LogCapture log;
    Prefs::store().setInt("progress", 77);
    EXPECT_EQ(Reload().Data(), ProgressData{});
    EXPECT_EQ(Prefs::store().getString("progress.corrupt"), "77") << "kept as its bytes, whatever its kind";
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(ProgressLoad, TheSetAsideCopySurvivesTheNextSave) {
    LogCapture log;
    const std::string bad = R"({"currency":"oops","currentLevel":30})";
    // There is no separate save call before Reload, yet 10 is expected back, so the setter's
    // change must reach the store before the new instance reads it.
    LoadFrom(bad).SetCurrency(10);
    EXPECT_EQ(StoredCorrupt(), bad);
    const Progress& again = Reload();
    // 30 was salvaged from the damaged text and now comes from the rewritten record, so the save
    // wrote the salvaged fields along with the changed one.
    EXPECT_EQ(again.CurrentLevel(), 30);
    EXPECT_EQ(again.Currency(), 10);
}

// Deterministic mutations of real records: whatever a load makes of them, saving that and
// loading again gives the same record and the same bytes, cleanly.
TEST_F(ProgressLoad, LoadSaveLoadIsStableOverMutatedRecords) {
    // A fixed seed repeats the same 3000 texts on each run, so a failure can be reproduced. It
    // must not be zero, because shifting and xoring zero gives zero for ever.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    // Returns a value from 0 to bound - 1; bound is the divisor, so it must not be zero.
    auto next = [&state](std::uint64_t bound) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state % bound;
    };
    ProgressData rich;
    rich.currency = 123456;
    rich.currentLevel = 105;
    rich.level_multiplier = 3;
    rich.vip_hairCut = HairCut::VC;
    rich.isHapticsOn = false;
    rich.unlocked_handGlove = {2, 5};
    rich.unlocked_sprinkler = {6};
    // One seed holds only defaults and the other has filled lists and changed values, so the edits
    // hit both empty and non-empty arrays.
    const std::string seeds[] = {ProgressData{}.ToJson(), rich.ToJson()};
    const char* tokens[] = {"0", "-1", "2147483647", "-2147483648", "2147483648", "1e3", "true", "false",
                            "null", "\"x\"", "[]", "[1,2]", "{}", "1.5", "7", "[\"a\",3]"};
    const char noise[] = "{}[]\",:0123456789-etrufalsn \\";

    int cleanLoads = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = seeds[next(2)];
        const int edits = 1 + static_cast<int>(next(4));
        for (int e = 0; e < edits; ++e) {
            switch (next(4)) {
            case 0: { // swap one value for another token
                const auto colon = text.find(':', next(text.size()));
                if (colon == std::string::npos) break;
                // Stops at the first comma even inside a list: with [2,5] only "[2" is replaced,
                // so the token 7 gives 7,5] and breaks the structure as well as the value.
                const auto end = text.find_first_of(",}", colon + 1);
                if (end == std::string::npos) break;
                text.replace(colon + 1, end - colon - 1, tokens[next(std::size(tokens))]);
                break;
            }
            // sizeof counts the terminating NUL, so the - 1 keeps it from being picked as noise.
            case 1: if (!text.empty()) text[next(text.size())] = noise[next(sizeof noise - 1)]; break;
            // Removes one to three characters; erase stops at the end of the string when fewer are
            // left.
            case 2: if (!text.empty()) text.erase(next(text.size()), 1 + next(3)); break;
            // The + 1 lets the character also land after the last one.
            default: text.insert(next(text.size() + 1), 1, noise[next(sizeof noise - 1)]); break;
            }
        }
        const auto first = ProgressData::FromJson(text);
        cleanLoads += first.problems.empty() ? 1 : 0;
        const std::string saved = first.data.ToJson();
        const auto second = ProgressData::FromJson(saved);
        // The first load may report problems, but what it saves must not: one load and save is
        // enough to mend a record.
        ASSERT_TRUE(second.problems.empty()) << text << "\n" << saved;
        ASSERT_EQ(second.data, first.data) << text;
        ASSERT_EQ(second.data.ToJson(), saved);
    }
    EXPECT_GT(cleanLoads, 0) << "the mutations also produce readable records";
    EXPECT_LT(cleanLoads, 3000) << "and damaged ones";
}

} // namespace
} // namespace tressel
