// The SQLite store when the file or the machine works against it: commits per frame, damaged
// pages, a folder it may not write, a file-size limit.
#include "TestFiles.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tressel {
namespace {

namespace fs = std::filesystem;

// A folder for one test, named after the process and the test so that parallel runs do not meet.
// It can only be built inside a running test, since current_test_info() is null elsewhere.
struct Dir {
    fs::path path;
    Dir() {
        path = fs::temp_directory_path() /
               ("tressel-sqlfail-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Dir() {
        std::error_code ec;
        // A test may have taken away the write permission, and without it the contents could not
        // be removed. The error_code forms keep the destructor from throwing.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
    std::string at(const char* name) const { return (path / name).string(); }
};

using tressel::testing::slurp;

// On failure file_size gives the largest possible value, so a missing file is turned into 0 here.
std::uintmax_t sizeOr0(const std::string& p) {
    std::error_code ec;
    const auto n = fs::file_size(p, ec);
    return ec ? 0 : n;
}

TEST(SqliteCommit, AnUnchangedValueIsNotWrittenAgainAndTextKeepsItsNulBytes) {
    Dir dir;
    const std::string path = dir.at("save.db");
    // The length is given because the literal holds a NUL: built from the pointer alone, the
    // string would stop after 7 of its 15 bytes.
    const std::string withNul("{\"a\":\"x\0y\"}tail", 15);
    {
        SqliteKeyValueStore store(path);
        store.setString("progress", withNul);
        store.setInt("n", 3);
        ASSERT_TRUE(store.commit());
        const auto walAfterFirst = sizeOr0(path + "-wal");
        ASSERT_GT(walAfterFirst, 0u);
        for (int frame = 0; frame < 20; ++frame) {
            store.setString("progress", withNul);
            store.setInt("n", 3);
            ASSERT_TRUE(store.commit());
        }
        // SQLite appends the pages of each write transaction to the -wal file, so a size that
        // stays put over 20 commits shows that no page was written.
        EXPECT_EQ(sizeOr0(path + "-wal"), walAfterFirst) << "the same values again write nothing";
        // Changed and changed back within one frame: nothing to write either way.
        store.setInt("n", 4);
        store.setInt("n", 3);
        ASSERT_TRUE(store.commit());
        EXPECT_EQ(sizeOr0(path + "-wal"), walAfterFirst);
    }
    // The first store is closed by now, so these values come from the file and not from its
    // memory.
    SqliteKeyValueStore again(path);
    EXPECT_EQ(again.getString("progress"), withNul) << "bound with its length, the NUL and what follows stay";
    EXPECT_EQ(again.getInt("n"), 3);
}

TEST(SqliteCommit, ADeletionAndAClearReachTheFileAtTheCommit) {
    Dir dir;
    const std::string path = dir.at("save.db");
    SqliteKeyValueStore store(path);
    store.setInt("a", 1);
    store.setInt("b", 2);
    ASSERT_TRUE(store.commit());
    store.deleteKey("a");
    // A separate read-only connection sees committed data only, so it still finds the key that the
    // store itself has already dropped.
    EXPECT_EQ(SqliteKeyValueStore(path, SqliteKeyValueStore::Access::ReadOnly).getInt("a"), 1);
    ASSERT_TRUE(store.commit());
    EXPECT_FALSE(SqliteKeyValueStore(path, SqliteKeyValueStore::Access::ReadOnly).hasKey("a"));
    // The clear and the new value go into one commit, and their order counts: were the clear
    // applied last, c would be lost as well.
    store.deleteAll();
    store.setInt("c", 3);
    ASSERT_TRUE(store.commit());
    const SqliteKeyValueStore reader(path, SqliteKeyValueStore::Access::ReadOnly);
    EXPECT_EQ(reader.all().size(), 1u);
    EXPECT_EQ(reader.getInt("c"), 3);
}

// 401 rows, then 64 bytes of one page overwritten.
TEST(SqliteDamage, ADamagedPageLosesOnlyItsRowsAndTheFileIsKeptAside) {
    Dir dir;
    const std::string path = dir.at("save.db");
    {
        SqliteKeyValueStore store(path);
        store.setString("progress", "{\"currency\":77}");
        for (int i = 0; i < 400; ++i) store.setString("STE_row" + std::to_string(1000 + i), std::string(60, 'a' + i % 26));
        ASSERT_TRUE(store.commit());
    }
    // A journal left behind could supply the page again and hide the damage made below.
    ASSERT_FALSE(fs::exists(path + "-wal")) << "the journal is folded in at close";
    const std::uintmax_t pages = fs::file_size(path) / 4096;
    // Enough pages are needed for the middle one to lie well away from the first page, which holds
    // the file header and schema.
    ASSERT_GT(pages, 8u);
    std::string bytes = slurp(path);
    // Picks a page in the middle, then skips 8 bytes. With 12 pages that is 6 * 4096 + 8 = 24584.
    // On a b-tree leaf page the header takes those 8 bytes, so the overwritten part begins at the
    // cell pointers.
    const std::size_t at = static_cast<std::size_t>(pages / 2) * 4096 + 8;
    for (std::size_t i = 0; i < 64; ++i) bytes[at + i] = static_cast<char>(0xA5);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    LogCapture logs;
    SqliteKeyValueStore store(path);
    EXPECT_TRUE(logs.contains("damaged"));
    ASSERT_TRUE(store.persistent());
    EXPECT_EQ(store.getString("progress"), "{\"currency\":77}");
    // A row holds at least 11 bytes of key and 60 of value, so a 4096-byte page has room for 57 of
    // them at most. A loss of up to 60 therefore covers one page but not two full ones.
    EXPECT_GE(store.all().size(), 401u - 60u) << "only the rows of the damaged page may be lost";
    EXPECT_EQ(slurp(path + ".damaged"), bytes) << "the damaged file is kept aside as it was";
    const auto salvaged = store.all();
    // The new file holds what was salvaged, and reads cleanly.
    LogCapture quiet;
    SqliteKeyValueStore reopened(path);
    // Compares whole contents, so a salvaged value that reached memory but not the new file would
    // show up.
    EXPECT_EQ(reopened.all(), salvaged);
    EXPECT_FALSE(quiet.contains("damaged"));
}

// A child process that cannot write the folder (the suite may run as root, who always can).
int asAnotherUser(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        // The group is changed first, because after giving up root the process may no longer
        // change it. Code 90 sets a failed switch apart from the results of the body.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        // _exit skips the exit handlers and the flushing of buffers copied from the parent, which
        // would otherwise run or print twice.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit code comes back as it is, and death by a signal as 100 plus its number, so signal 11
    // gives 111.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(SqliteReadOnly, AFolderItCannotWriteIsReadAndNothingIsChanged) {
    Dir dir;
    const std::string path = dir.at("save.db");
    {
        SqliteKeyValueStore store(path);
        store.setString("progress", "{\"currentLevel\":7}");
        ASSERT_TRUE(store.commit());
    }
    const std::string before = slurp(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // With the folder closed to writing as well, SQLite cannot create its -wal and -shm files next
    // to the database.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // A failed expectation in the child would not reach the parent's test result, so each check
    // returns its own number and rc names the first that failed.
    const int rc = asAnotherUser([&] {
        LogCapture logs;
        SqliteKeyValueStore store(path);
        if (store.getString("progress") != "{\"currentLevel\":7}") return 1;
        if (!logs.contains("nothing of this run will be saved")) return 2;
        store.setString("progress", "{\"currentLevel\":8}");
        if (store.getString("progress") != "{\"currentLevel\":8}") return 3; // plays on in memory
        if (store.commit()) return 4;                                         // never reported as saved
        const auto status = store.writeStatus();
        if (!status.readOnly || status.pendingKeys != 1) return 5;
        return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(slurp(path), before);
    std::size_t entries = 0;
    // Counts whatever is not the database itself, such as a journal or a copy set aside.
    for (const auto& e : fs::directory_iterator(dir.path)) entries += e.path().filename() == "save.db" ? 0 : 1;
    EXPECT_EQ(entries, 0u) << "nothing made beside it";
}

TEST(SqliteFull, AFileSizeLimitFailsTheCommitAndTheNewestValuesAreWrittenOnceThereIsRoom) {
    Dir dir;
    const std::string path = dir.at("save.db");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    LogCapture logs;
    SqliteKeyValueStore store(path);
    store.setString("progress", "{\"currentLevel\":2}");
    ASSERT_TRUE(store.commit());

    rlimit tight = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    tight.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    // Past the limit the process is not killed: the writes fail and stay pending.
    bool failed = false;
    // Each round sets a value of 80 KiB, more than the 64 KiB a file may now have. Going past the
    // limit raises SIGXFSZ, whose default action ends the process, so getting through this loop is
    // part of the test.
    for (int frame = 0; frame < 4; ++frame) {
        store.setString("progress", "{\"currentLevel\":" + std::to_string(3 + frame) + "}");
        store.setString("STE_big", std::string(80 * 1024, static_cast<char>('a' + frame)));
        // The result is only gathered here. An assertion would return from the test with the limit
        // still on, and it applies to the whole process.
        failed |= !store.commit();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_TRUE(failed);
    EXPECT_GT(store.writeStatus().failedCommits, 0);
    EXPECT_GT(store.writeStatus().pendingKeys, 0u);
    EXPECT_TRUE(logs.contains("could not write"));
    // The last round has frame 3, so the level is 3 + 3 = 6 and the big value is filled with 'a' +
    // 3, which is 'd'.
    EXPECT_EQ(store.getString("progress"), "{\"currentLevel\":6}") << "the game plays on with what it set";

    ASSERT_TRUE(store.commit()) << "room again: the pending values go";
    EXPECT_EQ(store.writeStatus().pendingKeys, 0u);
    const SqliteKeyValueStore reader(path, SqliteKeyValueStore::Access::ReadOnly);
    EXPECT_EQ(reader.getString("progress"), "{\"currentLevel\":6}") << "the newest record, not an older one";
    EXPECT_EQ(reader.getString("STE_big"), std::string(80 * 1024, 'd'));
}

// Another process holding the write lock: the commit is put off, not waited for; the first time
// says why, and every try is counted, until the lock is let go and everything pending goes.
TEST(SqliteLock, ALockHeldElsewhereIsSaidOnceWithWhyAndEachTryCounted) {
    Dir dir;
    const std::string path = dir.at("lk.db");
    LogCapture logs;
    SqliteKeyValueStore store(path);
    store.setInt("first", 1);
    ASSERT_TRUE(store.commit());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, and holds
    // it until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int frame = 0; frame < 3; ++frame) {
        store.setInt("level", frame);
        EXPECT_FALSE(store.commit());
    }
    const auto status = store.writeStatus();
    EXPECT_EQ(status.lastError, "database is locked");
    EXPECT_EQ(status.deferredCommits, 3);
    // Three rounds set the same key, so one key is pending although three commits were put off.
    EXPECT_EQ(status.pendingKeys, 1u);
    int said = 0;
    for (const std::string& line : logs.lines())
        said += line.find("lk.db is locked by another process (database is locked)") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1) << "said when it first happens, once";

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // One commit is enough to catch up, and it writes the last value set, 2, not the three in
    // turn.
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(store.writeStatus().pendingKeys, 0u);
    EXPECT_EQ(store.writeStatus().lastError, "");
    const SqliteKeyValueStore reader(path, SqliteKeyValueStore::Access::ReadOnly);
    EXPECT_EQ(reader.getInt("level"), 2);
}

} // namespace
} // namespace tressel

#include "platform/Engine.h"
#include "platform/Prefs.h"

namespace tressel {
namespace {

// Sets a value where the game would: during a frame, on the way to the background, at quit.
struct Setter : Component {
    std::string key;
    int value = 0;
    void update() override {
        // An empty key switches the writing off, so a test can choose the frames in which a value
        // is set.
        if (!key.empty()) Prefs::store().setInt(key, value);
    }
    void onApplicationPause(bool paused) override {
        if (paused) Prefs::store().setInt("paused", 1);
    }
};

TEST(SqliteCommit, TheEngineCommitsAtTheFrameEndOnTheWayToTheBackgroundAndAtQuit) {
    Dir dir;
    const std::string path = dir.at("save.db");
    SqliteKeyValueStore store(path);
    Prefs::install(&store);
    // Opens a new read-only connection for each look, so it sees what a later process would find.
    // The default of -1 tells a missing key from the values used here.
    auto inFile = [&](const char* key) { return SqliteKeyValueStore(path, SqliteKeyValueStore::Access::ReadOnly).getInt(key, -1); };
    {
        Engine engine;
        auto* s = engine.createObject("s")->addComponent<Setter>();
        s->key = "a";
        s->value = 1;
        engine.step();
        EXPECT_EQ(inFile("a"), 1) << "at the frame end";
        // From here on update sets nothing, which leaves the pause handler as the source of the
        // next value.
        s->key.clear();
        engine.enterBackground();
        EXPECT_EQ(inFile("paused"), 1) << "a process ended in the background keeps what its pause handlers set";
        engine.returnFromBackground();
        // No frame runs between this and quit, so the commit at a frame end cannot be what saves
        // it.
        Prefs::store().setInt("b", 2);
        engine.quit();
        EXPECT_EQ(inFile("b"), 2) << "at quit";
    }
    // The store is a local variable, so it is taken out of Prefs before it is destroyed. The
    // engine has ended by then and had a store for as long as it lived.
    Prefs::install(nullptr);
}

} // namespace
} // namespace tressel
