/*
 * Runs one contract over the in-memory and the SQLite key-value store, then checks what only the
 * file-backed one has to do: commit, recovery and the default path. Sets are visible at once to
 * the store that made them and reach the file together at commit. A file that is no database is
 * moved aside and replaced, a path that cannot be used leaves the store working in memory, and a
 * prefs table of another shape is kept under a new name while its readable rows are carried over.
 * Each file test works in its own temporary folder and often opens the path again to see what was
 * really saved.
 */
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>

namespace tressel {
namespace {

namespace fs = std::filesystem;

// Owns a folder for one test and removes it at the end. Declare it before any store that uses it:
// locals are destroyed in reverse order, so the store is then closed before its file goes.
struct TempDir {
    fs::path path;
    TempDir() {
        // The process id keeps test programs running side by side apart, and the test name
        // separates the tests within one.
        path = fs::temp_directory_path() /
               ("tressel-kv-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that crashed may have left a folder behind under the same process id and name.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// The same contract for both stores.
template <class Store>
struct StoreContract : ::testing::Test {
    TempDir dir;
    // For SQLite, a second call within a test opens the same file again; for the memory store it
    // gives a new, empty one.
    std::unique_ptr<KeyValueStore> make() {
        if constexpr (std::is_same_v<Store, SqliteKeyValueStore>)
            return std::make_unique<SqliteKeyValueStore>((dir.path / "save.db").string());
        else
            return std::make_unique<MemoryKeyValueStore>();
    }
};
using StoreTypes = ::testing::Types<MemoryKeyValueStore, SqliteKeyValueStore>;
TYPED_TEST_SUITE(StoreContract, StoreTypes);

TYPED_TEST(StoreContract, KindsDefaultsAndDeletion) {
    auto s = this->make();
    EXPECT_FALSE(s->hasKey("a"));
    EXPECT_EQ(s->getInt("a", 7), 7);
    s->setInt("a", -3);
    s->setFloat("f", 0.25f);
    // Quotes and SQL in a value must come back as plain text, which fails if the value is pasted
    // into a statement.
    s->setString("s", "it's \"quoted\"; DROP TABLE prefs; --");
    EXPECT_EQ(s->getInt("a"), -3);
    EXPECT_EQ(s->getFloat("f"), 0.25f);
    EXPECT_EQ(s->getString("s"), "it's \"quoted\"; DROP TABLE prefs; --");
    EXPECT_EQ(s->getString("a", "other kind"), "other kind") << "a key of another kind reads as the default";
    s->setString("a", "now text");
    EXPECT_EQ(s->getInt("a", 1), 1);
    s->deleteKey("a");
    EXPECT_FALSE(s->hasKey("a"));
    s->deleteAll();
    EXPECT_TRUE(s->all().empty());
}

TEST(SqliteStore, SetsReachTheFileTogetherAtCommit) {
    TempDir dir;
    // The folder "nested" does not exist yet, so opening the store has to create it.
    const std::string path = (dir.path / "nested" / "save.db").string();
    auto store = std::make_unique<SqliteKeyValueStore>(path);
    ASSERT_TRUE(store->persistent());
    store->setString("progress", "{\"currency\":5}");
    store->setInt("STE_Count", 2);
    store->setFloat("f", 1.5f);
    EXPECT_EQ(store->getInt("STE_Count"), 2) << "reads see a set at once";
    // A second store on the same path sees only what the file holds, not the sets still pending in
    // the first.
    EXPECT_FALSE(SqliteKeyValueStore(path).hasKey("STE_Count")) << "the file has none of them before the commit";
    ASSERT_TRUE(store->commit());
    // Read with a second connection while the first is still open: nothing waits for a close.
    SqliteKeyValueStore reader(path);
    EXPECT_EQ(reader.getString("progress"), "{\"currency\":5}");
    EXPECT_EQ(reader.getInt("STE_Count"), 2);
    EXPECT_EQ(reader.getFloat("f"), 1.5f);

    // Reads the row through plain SQLite, since the table, its columns and the kind text "int" are
    // a format on disk: renaming them would cut off existing saves, though the store's own reads
    // and writes still agreed.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT kind FROM prefs WHERE key = 'STE_Count'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement and is valid only until it is stepped again or finalized,
    // so it is compared first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "int");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(SqliteStore, DamagedFileIsKeptAsideAndANewOneStarted) {
    TempDir dir;
    const fs::path path = dir.path / "save.db";
    {
        // The inner scope closes the stream, so the bytes are in the file before the store opens
        // it.
        std::ofstream out(path, std::ios::binary);
        out << "this is not a database file, but the player's bytes are still worth keeping";
    }
    // Declared before the store because the message is logged while the store is being opened.
    LogCapture logs;
    SqliteKeyValueStore store(path.string());
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(logs.contains("damaged"));
    EXPECT_TRUE(fs::exists(path.string() + ".damaged"));
    store.setInt("a", 1);
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(SqliteKeyValueStore(path.string()).getInt("a"), 1);
}

TEST(SqliteStore, DefaultPathFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(SqliteKeyValueStore::defaultPath(), "/tmp/xdg-test/tressel/save.db");
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace tressel

namespace tressel {
namespace {

TYPED_TEST(StoreContract, FloatsThatAreNotFiniteAreRefusedAndAnyKeyRoundTrips) {
    LogCapture quiet;
    auto s = this->make();
    s->setFloat("f", 1.5f);
    // A refused set leaves the earlier value in place, so f still reads 1.5 after both calls.
    s->setFloat("f", std::numeric_limits<float>::quiet_NaN());
    s->setFloat("f", std::numeric_limits<float>::infinity());
    EXPECT_EQ(s->getFloat("f"), 1.5f);
    // The length is given so that the zero byte stays in the key. Code that stopped at it would
    // store the key "a", which the hasKey checks would find.
    const std::string odd("a\0b", 3);
    s->setInt(odd, 7);
    EXPECT_EQ(s->getInt(odd), 7);
    EXPECT_FALSE(s->hasKey("a"));
    // There is no commit in this test, so the values read back below are there only if closing the
    // store saved them.
    s.reset();
    if constexpr (std::is_same_v<TypeParam, SqliteKeyValueStore>) {
        auto again = this->make(); // the same file
        EXPECT_EQ(again->getFloat("f"), 1.5f);
        EXPECT_EQ(again->getInt(odd), 7);
        EXPECT_FALSE(again->hasKey("a"));
    }
}

TEST(SqliteStore, APathItCannotUseIsLeftAloneAndTheRunGoesOnInMemory) {
    TempDir dir;
    const fs::path path = dir.path / "save.db";
    // The folder has something in it so that it cannot be removed as an empty one unnoticed.
    fs::create_directories(path / "inside"); // a folder where the file should be
    LogCapture logs;
    SqliteKeyValueStore store(path.string());
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(logs.contains("cannot be used"));
    EXPECT_TRUE(fs::is_directory(path / "inside")) << "nothing of the player's is moved or removed";
    EXPECT_FALSE(fs::exists(path.string() + ".damaged"));
    store.setInt("coins", 5);
    EXPECT_EQ(store.getInt("coins"), 5);
}

// A prefs table of another shape (no unique key, or only a key and a value): a look reads the
// rows that can be read; a run keeps the old table aside in the file, starts a sound one with
// those rows, says so, and saves from then on.
TEST(SqliteStore, APrefsTableOfAnotherShapeIsKeptAsideAndASoundOneStartedWithWhatReads) {
    using Values = std::map<std::string, KeyValueStore::Value>;
    // Each table is built by plain SQL and paired with the values that should be read from it. Of
    // two rows with one key the later counts, so STE_n is 5 and not 3. Without a kind column the
    // kind follows from the stored type: 4 is an int, 0.5 a float, text a string, and the blob is
    // left out. With other column names nothing reads, yet the table is still kept.
    const struct {
        const char* what;
        const char* sql;
        Values reads;
    } cases[] = {
        {"no primary key",
         "CREATE TABLE prefs(key TEXT NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
         "INSERT INTO prefs VALUES('progress','string','{\"currency\":55}'),('STE_n','int',3),('STE_n','int',5)",
         {{"progress", std::string("{\"currency\":55}")}, {"STE_n", 5}}},
        {"only key and value",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
         "INSERT INTO prefs VALUES('progress','{\"currency\":77}'),('STE_n',4),('STE_f',0.5),('blob',x'00')",
         {{"progress", std::string("{\"currency\":77}")}, {"STE_n", 4}, {"STE_f", 0.5f}}},
        {"key and value, no key constraint", "CREATE TABLE prefs(key, value); INSERT INTO prefs VALUES('STE_n',9)", {{"STE_n", 9}}},
        {"other columns", "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES('STE_n',9)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = (dir.path / "save.db").string();
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        LogCapture logs;
        {
            // The read-only look comes first and closes before the normal open; mending during it
            // would leave nothing for the next step to report.
            const SqliteKeyValueStore look(path, SqliteKeyValueStore::Access::ReadOnly);
            EXPECT_TRUE(look.readable()) << look.problem();
            EXPECT_EQ(look.all(), c.reads);
        }
        EXPECT_FALSE(logs.contains("another shape")) << "looking mends nothing";
        {
            SqliteKeyValueStore store(path);
            EXPECT_TRUE(store.persistent());
            EXPECT_TRUE(logs.contains("its prefs table has another shape")) << (logs.lines().empty() ? "" : logs.lines().back());
            EXPECT_TRUE(logs.contains("kept it as table 'prefs.aside'"));
            EXPECT_EQ(store.all(), c.reads);
            store.setInt("later", 1);
            EXPECT_TRUE(store.commit());
        }
        // Forgets the messages of the mending, so the check after the next open sees only what
        // that open logs.
        logs.clear();
        Values expected = c.reads;
        expected["later"] = 1;
        {
            SqliteKeyValueStore again(path);
            EXPECT_FALSE(logs.contains("another shape")) << "mended once";
            EXPECT_EQ(again.all(), expected);
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // The quotes are needed: without them SQL would take the dot as separating a schema from a
        // table.
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM \"prefs.aside\"", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_GE(sqlite3_column_int(st, 0), 1) << "the old table is kept whole";
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
}

} // namespace
} // namespace tressel
