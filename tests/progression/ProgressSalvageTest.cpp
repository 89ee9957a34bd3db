// Damaged stored records: what the player had before the damage survives, the original is kept
// byte for byte, and the game still plays.
#include "ProgressFixture.h"

#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "progression/ProgressUtils.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tressel {
namespace {

namespace fs = std::filesystem;

// A record far from the defaults in every field, as a long-played save holds.
ProgressData RealRecord() {
    ProgressData d;
    d.currency = 1234;
    d.currentLevel = 57;
    d.currentLevelSTE = 55;
    d.currentVipLevel = 9;
    d.currentMiniLevel = 2;
    d.propsNo = 5;
    d.level_multiplier = 1;
    d.last_levelof_character_spawn = 56;
    d.interiorLevel = 3;
    d.wallLevel = 2;
    d.floorLevel = 4;
    d.isVipLevel = true;
    d.isVipSpawned = true;
    d.isVipProgres = true;
    d.vip_hairCut = HairCut::ShapeD;
    d.isHapticsOn = false;
    d.isSoundOn = false;
    d.isSFXOn = false;
    d.color_style_type = 5;
    d.handGloveLevel = 3;
    d.apronLevel = 2;
    d.sprinklerLevel = 4;
    d.selectedHandGlove = 2;
    d.selectedApron = 3;
    d.selectedSprinkler = 4;
    d.unlocked_handGlove = {2, 5};
    d.unlocked_apron = {3};
    d.isFirstEventSent = true;
    d.isFreePaintUnlockShown = true;
    return d;
}

// Each member of the record's text: where it starts and where its value ends.
struct Member {
    std::string name;
    std::size_t begin = 0;
    std::size_t valueEnd = 0;
    bool number = false;
};

std::vector<Member> MembersOf(const std::string& json) {
    std::vector<Member> out;
    ProgressData d;
    ProgressData::ForEachField(d, [&](const char* name, auto&) {
        Member m;
        m.name = name;
        m.begin = json.find("\"" + m.name + "\":");
        const std::size_t value = m.begin + m.name.size() + 3;
        const std::size_t next = json.find(",\"", value);
        m.valueEnd = next == std::string::npos ? json.size() - 1 : next;
        m.number = json[value] == '-' || (json[value] >= '0' && json[value] <= '9');
        out.push_back(m);
    });
    return out;
}

// The record holding only the chosen members of `json` (the rest default).
ProgressData Only(const std::string& json, const std::vector<Member>& members, const std::function<bool(const Member&)>& keep) {
    std::string text = "{";
    for (const Member& m : members) {
        if (!keep(m)) continue;
        if (text.size() > 1) text += ',';
        text += json.substr(m.begin, m.valueEnd - m.begin);
    }
    text += '}';
    // Read as a whole record (a spawn mark left above a defaulted level is mended the same way).
    return ProgressData::FromJson(text).data;
}

class ProgressSalvage : public ProgressFixture {
protected:
    Progress& LoadFrom(const std::string& text) {
        Prefs::install(nullptr);
        Prefs::store().setString("progress", text);
        return Reload();
    }
};

TEST_F(ProgressSalvage, ARecordCutAtAnyByteKeepsEveryFieldWholeBeforeTheCut) {
    LogCapture quiet;
    const std::string json = RealRecord().ToJson();
    const auto members = MembersOf(json);
    for (std::size_t n = 0; n < json.size(); ++n) {
        SCOPED_TRACE("cut at byte " + std::to_string(n));
        const std::string cut = json.substr(0, n);
        const Progress& p = LoadFrom(cut);
        // A number may have lost digits unless the comma after it made it; other values are whole at their end.
        const ProgressData expected =
            Only(json, members, [n](const Member& m) { return n >= m.valueEnd + (m.number ? 1 : 0); });
        ASSERT_EQ(p.Data(), expected) << cut;
        ASSERT_EQ(StoredCorrupt(), cut) << "the original is kept byte for byte";
    }
}

TEST_F(ProgressSalvage, AFieldOfAnotherTypeDefaultsAloneWhereverTheTextBreaks) {
    LogCapture quiet;
    const std::string json = RealRecord().ToJson();
    const auto members = MembersOf(json);
    for (const Member& target : members) {
        const std::size_t value = target.begin + target.name.size() + 3;
        const std::string original = json.substr(value, target.valueEnd - value);
        // Each field gets a value of another type; then bytes that are no JSON at all.
        const std::string other = target.number ? "\"7\"" : original[0] == '[' ? "{\"a\":1}" : "1";
        for (const std::string& swapped : {other, std::string("1e400"), std::string("\"\xc3\x28\""),
                                           std::string(40, '[') + std::string(40, ']'), std::string("tru"),
                                           std::string("[1,2")}) {
            SCOPED_TRACE(target.name + " = " + swapped);
            const std::string text = json.substr(0, value) + swapped + json.substr(target.valueEnd);
            const Progress& p = LoadFrom(text);
            // A value of a readable shape costs only its own field; a broken one ends the salvage there.
            const bool shapeBroken = swapped == "[1,2";
            const ProgressData expected = Only(json, members, [&](const Member& m) {
                return shapeBroken ? m.begin < target.begin : m.name != target.name;
            });
            ASSERT_EQ(p.Data(), expected) << text;
            ASSERT_EQ(StoredCorrupt(), text);
        }
    }
}

TEST_F(ProgressSalvage, ValuesThatWouldBreakTheGameLoadSoundAndThoseThatReadWellStay) {
    const struct {
        const char* field;
        std::string value;
        std::function<void(ProgressData&)> expect;
        bool setAside;
    } cases[] = {
        {"currency", "-5", [](ProgressData& d) { d.currency = -5; }, false},
        {"currency", "2147483647", [](ProgressData& d) { d.currency = INT_MAX; }, false},
        {"currency", "2147483648", [](ProgressData& d) { d.currency = 0; }, true},
        {"currency", "12.5", [](ProgressData& d) { d.currency = 0; }, true},
        {"currentLevel", "2147483647", [](ProgressData& d) { d.currentLevel = 105; }, true},
        {"currentLevel", "106", [](ProgressData& d) { d.currentLevel = 105; }, true},
        {"currentLevel", "-2147483648", [](ProgressData& d) { d.currentLevel = 1; d.last_levelof_character_spawn = 0; }, true},
        {"currentLevel", "0", [](ProgressData& d) { d.currentLevel = 1; d.last_levelof_character_spawn = 0; }, true},
        {"level_multiplier", "-2147483648", [](ProgressData& d) { d.level_multiplier = 0; }, true},
        // The most passes whose running levels are still ints, and beyond.
        {"level_multiplier", "20452224", [](ProgressData& d) { d.level_multiplier = 20452224; }, false},
        {"level_multiplier", "20452225", [](ProgressData& d) { d.level_multiplier = 20452224; }, true},
        {"level_multiplier", "2147483647", [](ProgressData& d) { d.level_multiplier = 20452224; }, true},
        // Restarts on a VIP level lower the mark below -1; one the hub could not lower is none.
        {"last_levelof_character_spawn", "-5", [](ProgressData& d) { d.last_levelof_character_spawn = -5; }, false},
        {"last_levelof_character_spawn", "-2147483648", [](ProgressData& d) { d.last_levelof_character_spawn = -1; }, true},
        // What a run stopped during the level leaves: the hub brings the customer in again.
        {"last_levelof_character_spawn", "57", [](ProgressData& d) { d.last_levelof_character_spawn = 57; }, false},
        {"last_levelof_character_spawn", "105", [](ProgressData& d) { d.last_levelof_character_spawn = 56; }, true},
        {"interiorLevel", "0", [](ProgressData& d) { d.interiorLevel = 1; }, true},
        {"sprinklerLevel", "-2147483648", [](ProgressData& d) { d.sprinklerLevel = 1; }, true},
        {"selectedApron", "8", [](ProgressData& d) { d.selectedApron = 1; }, true},
        {"selectedHandGlove", "0", [](ProgressData& d) { d.selectedHandGlove = 1; }, true},
        {"unlocked_handGlove", "[2,99,-1,5,7]", [](ProgressData& d) { d.unlocked_handGlove = {2, 5}; }, true},
    };
    const std::string json = RealRecord().ToJson();
    const auto members = MembersOf(json);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        LogCapture log;
        const Member& m = *std::find_if(members.begin(), members.end(), [&](const Member& x) { return x.name == c.field; });
        const std::size_t value = m.begin + m.name.size() + 3;
        const std::string text = json.substr(0, value) + c.value + json.substr(m.valueEnd);
        ProgressData expected = RealRecord();
        c.expect(expected);
        EXPECT_EQ(LoadFrom(text).Data(), expected);
        EXPECT_EQ(Prefs::store().hasKey("progress.corrupt"), c.setAside);
        if (c.setAside) {
            EXPECT_EQ(StoredCorrupt(), text);
        }
    }
}

TEST_F(ProgressSalvage, EachBadRecordIsKeptAndTheOldestGoesFirst) {
    LogCapture quiet;
    const auto bad = [](int i) { return "{\"currency\":" + std::to_string(i) + ",\"currentLevel\":"; };
    for (int i = 1; i <= 6; ++i) {
        Prefs::store().setString("progress", bad(i));
        Reload();
        // The same bad record found again (a run that could not save) is not kept twice.
        Reload();
        P().SetCurrency(i);
    }
    EXPECT_EQ(P().Currency(), 6);
    EXPECT_EQ(Prefs::store().getString("progress.corrupt"), bad(6));
    EXPECT_EQ(Prefs::store().getString("progress.corrupt.1"), bad(5));
    EXPECT_EQ(Prefs::store().getString("progress.corrupt.2"), bad(4));
    EXPECT_EQ(Prefs::store().getString("progress.corrupt.3"), bad(3));
    EXPECT_FALSE(Prefs::store().hasKey("progress.corrupt.4"));
}

// ---- on a real file, through the whole game ----

struct SaveFile {
    fs::path dir = fs::temp_directory_path() /
                   ("tressel-salvage-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string path = (dir / "save.db").string();
    SaveFile() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SaveFile() { fs::remove_all(dir); }

    // One progress row exactly as given: any kind, any storage class (SQL literal or bound bytes).
    void writeRow(const std::string& kind, const std::string* bytes, const char* literal = nullptr) const {
        fs::remove(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // No NOT NULL on value: older or foreign files may lack it.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        const std::string sql =
            std::string("INSERT INTO prefs VALUES('progress', ?1, ") + (literal ? literal : "?2") + ")";
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
        sqlite3_bind_text(st, 1, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
        if (bytes) sqlite3_bind_text(st, 2, bytes->data(), static_cast<int>(bytes->size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
};

// Plays one level on the file; the record afterwards.
ProgressData PlayOneLevel(const std::string& path, bool& played) {
    GameRunner runner(GameRunner::Options::seeded(3, path, "ready"));
    runner.boot();
    AutoPlayer::Options options{1, true};
    // Only the level itself: purchases in the salon would move the coins these checks read.
    options.sideScreens = false;
    AutoPlayer player(runner, options);
    played = player.run() && player.visitCount() > 0;
    return Progress::Instance().Data();
}

TEST(ProgressSalvageOnFile, RecordsOfAnyKindOrStorageAreKeptByteForByteAndTheGamePlays) {
    LogCapture quiet;
    const std::string json = RealRecord().ToJson();
    std::string withNul = json;
    const std::size_t nulAt = json.find(",\"interiorLevel\"");
    withNul.insert(nulAt, 1, '\0');
    const auto members = MembersOf(json);
    // The NUL lands right after the spawn mark's digits: that value is not whole, the rest is.
    const ProgressData before = Only(json, members, [&](const Member& m) { return m.name != "last_levelof_character_spawn"; });
    const struct {
        const char* name;
        std::string kind;
        const std::string* bytes;
        const char* literal;
        std::string expectBytes;
        ProgressData expectData;
    } cases[] = {
        {"kind int, text value", "int", &json, nullptr, json, RealRecord()},
        {"kind STRING", "STRING", &json, nullptr, json, RealRecord()},
        {"kind json", "json", &json, nullptr, json, RealRecord()},
        {"empty kind", "", &json, nullptr, json, RealRecord()},
        {"a blob", "string", nullptr, "CAST('{\"currency\":99,\"currentLevel\":' AS BLOB)", "{\"currency\":99,\"currentLevel\":",
         [] { ProgressData d; d.currency = 99; return d; }()},
        {"an integer", "int", nullptr, "42", "42", ProgressData{}},
        {"an integer under kind string", "string", nullptr, "12345", "12345", ProgressData{}},
        {"a float", "float", nullptr, "1.5", "1.5", ProgressData{}},
        {"NULL", "string", nullptr, "NULL", "", ProgressData{}},
        {"a NUL byte inside", "string", &withNul, nullptr, withNul, before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFile file;
        file.writeRow(c.kind, c.bytes, c.literal);
        bool played = false;
        ProgressData loaded;
        {
            GameRunner runner(GameRunner::Options::seeded(3, file.path, "ready"));
            loaded = Progress::Instance().Data();
        }
        const ProgressData& expected = c.expectData;
        EXPECT_EQ(loaded, expected);
        const ProgressData after = PlayOneLevel(file.path, played);
        EXPECT_TRUE(played) << "the game starts and plays a level";
        EXPECT_GE(ProgressUtils::RunningLevel(after.currentLevel, after.level_multiplier),
                  ProgressUtils::RunningLevel(expected.currentLevel, expected.level_multiplier));
        const SqliteKeyValueStore reader(file.path, SqliteKeyValueStore::Access::ReadOnly);
        EXPECT_EQ(reader.getString("progress.corrupt"), c.expectBytes) << "kept byte for byte";
        EXPECT_TRUE(ProgressData::FromJson(reader.getString("progress")).problems.empty()) << "a clean record now";
    }
}

TEST(ProgressSalvageOnFile, CoinsAtTheTopOfTheRangeDoNotOverflowInTheTipJar) {
    SaveFile file;
    {
        SqliteKeyValueStore store(file.path);
        ProgressData d;
        d.currency = INT_MAX;
        d.currentLevel = 3; // the last of the first day: the tip jar pays
        store.setString("progress", d.ToJson());
    }
    bool played = false;
    const ProgressData after = PlayOneLevel(file.path, played);
    ASSERT_TRUE(played);
    EXPECT_EQ(after.currentLevel, 4);
    EXPECT_EQ(after.currency, INT_MAX);
}

} // namespace
} // namespace tressel
