#include "platform/KeyValueStore.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

#include <sqlite3.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

namespace tressel {

std::string KeyValueStore::bytesOf(const Value& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", static_cast<double>(*f));
        return buf;
    }
    return std::get<std::string>(value);
}

std::optional<std::string> KeyValueStore::storedBytes(const std::string& key) const {
    auto v = get(key);
    if (!v) return std::nullopt;
    return bytesOf(*v);
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    auto v = get(key);
    if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
    return defaultValue;
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) const {
    auto v = get(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto v = get(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return defaultValue;
}

void MemoryKeyValueStore::set(const std::string& key, Value value) {
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        Log::warning("store: '" + key + "' not set to a float that is not finite");
        return;
    }
    values_[key] = std::move(value);
}

std::optional<KeyValueStore::Value> MemoryKeyValueStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

namespace {
MemoryKeyValueStore& builtinStore() {
    static MemoryKeyValueStore s;
    return s;
}
KeyValueStore*& installedStore() {
    static KeyValueStore* s = &builtinStore();
    return s;
}
} // namespace

KeyValueStore& Prefs::store() { return *installedStore(); }

void Prefs::install(KeyValueStore* store) {
    if (!store) {
        builtinStore().deleteAll();
        installedStore() = &builtinStore();
        return;
    }
    installedStore() = store;
}

// ---- SQLite ----

std::string SqliteKeyValueStore::defaultPath() {
    namespace fs = std::filesystem;
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        base = ".";
    return (base / "tressel" / "save.db").string();
}

// Folds the journal back into the file on a connection and a thread of its own, so no commit on
// the game thread ever waits for it. Says nothing: the log belongs to the game thread.
// Built with TRESSEL_SINGLE_THREADED (the browser, where threads need a cross-origin isolated
// page) there is no thread: the fold is asked for the same way and done by idle() on the game's
// own connection between frames.
class SqliteKeyValueStore::Checkpointer {
public:
#ifdef TRESSEL_SINGLE_THREADED
    // Every sync of the browser's storage copies the journal whole: it is folded (and emptied) often.
    static constexpr int kPages = 64;
    explicit Checkpointer(std::string) {}
    void request() { wanted_ = true; }
    bool takeRequest() { return std::exchange(wanted_, false); }
#else
    // Pages in the journal (16 MB) after which a checkpoint is asked for. The first commit after a
    // whole fold starts the journal over and syncs its header on the game thread, once per fold,
    // so folds are kept rare.
    static constexpr int kPages = 4096;
    explicit Checkpointer(std::string path) : path_(std::move(path)), thread_([this] { loop(); }) {}
    ~Checkpointer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void request() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            wanted_ = true;
        }
        wake_.notify_one();
    }
#endif
    // SQLite's hook after each commit (on the game thread), with the pages now in the journal.
    // Asks once per band of kPages, so a journal that could not start over yet (a commit came
    // in between) does not keep the checkpointer busy.
    static int onCommit(void* self, sqlite3*, const char*, int pages) {
        auto* c = static_cast<Checkpointer*>(self);
        const int band = pages / kPages;
        if (band != 0 && band != c->band_) c->request();
        c->band_ = band;
        return SQLITE_OK;
    }

private:
#ifdef TRESSEL_SINGLE_THREADED
    bool wanted_ = false;
#else
    void loop() {
        sqlite3* db = nullptr;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || wanted_; });
            if (stop_) break;
            wanted_ = false;
            lock.unlock();
            if (!db && sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
                sqlite3_close(db);
                db = nullptr;
            }
            if (db) {
                sqlite3_busy_timeout(db, 100);
                // A connection learns the file is in WAL mode only once it has read it.
                sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            }
            lock.lock();
        }
        lock.unlock();
        if (db) sqlite3_close(db);
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool wanted_ = false;
    std::thread thread_;
#endif
    int band_ = 0; // game thread only
};

void SqliteKeyValueStore::idle() {
#ifdef TRESSEL_SINGLE_THREADED
    // Truncated, so the next sync of the storage copies an empty journal.
    if (db_ && checkpointer_ && checkpointer_->takeRequest())
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
#endif
}

namespace {

bool isDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

bool isNotWritable(int rc) {
    const int base = rc & 0xff;
    return base == SQLITE_READONLY || base == SQLITE_CANTOPEN || base == SQLITE_PERM || base == SQLITE_AUTH;
}


} // namespace

struct SqliteKeyValueStore::Salvage {
    std::set<std::string> seen;
};

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, Access access) : path_(std::move(path)), access_(access) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (access_ == Access::ReadOnly) {
        if (!fs::is_regular_file(path_, ec)) {
            problem_ = fs::exists(path_, ec) ? "not a file" : "no such file";
            return;
        }
        readable_ = openReadOnly();
        if (!readable_) {
            if (problem_.empty()) problem_ = sqlite3_errstr(lastError_);
            closeDb();
            mirror_.clear();
            foreign_.clear();
        }
        return;
    }
    // Past a file-size limit a write must fail like a full disk, not end the process.
    std::signal(SIGXFSZ, SIG_IGN);

    if (openReadWrite() && loadAll() && (otherShape_.empty() ? prepare() : mendShape())) {
        readable_ = true;
        problem_.clear();
        committed_ = mirror_;
        startCheckpointer();
        return;
    }
    const int failure = lastError_;
    closeDb();
    const bool isFile = fs::is_regular_file(path_, ec);

    if (isFile && isNotWritable(failure)) {
        mirror_.clear();
        foreign_.clear();
        if (openReadOnly()) {
            readable_ = true;
            readOnly_ = true;
            lastWriteError_.clear();
            problem_ = std::string("cannot be written (") + sqlite3_errstr(failure) + ")";
            Log::error("save file " + path_ + " can be read but not written (" + sqlite3_errstr(failure) +
                       "): playing on from it, but nothing of this run will be saved");
            return;
        }
        closeDb();
    }
    if (!(isFile && isDamage(failure))) {
        // Locked by another process, unreadable, a folder...: the file is left exactly as it is.
        mirror_.clear();
        foreign_.clear();
        problem_ = sqlite3_errstr(failure);
        Log::error("save file " + path_ + " cannot be used (" + sqlite3_errstr(failure) +
                   "); progress is kept in memory for this run only");
        return;
    }
    // SQLite reports damage: read what still reads, keep the file aside with its journal, and
    // start a new one holding the salvaged rows.
    std::map<std::string, Value> salvaged;
    std::map<std::string, std::string> salvagedForeign;
    {
        mirror_.clear();
        foreign_.clear();
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            Salvage salvage;
            salvageInto(salvage);
        }
        closeDb();
        salvaged.swap(mirror_);
        salvagedForeign.swap(foreign_);
    }
    std::string aside = path_ + ".damaged";
    for (int n = 1; fs::exists(aside, ec); ++n) aside = path_ + ".damaged." + std::to_string(n);
    fs::rename(path_, aside, ec);
    if (ec) {
        mirror_ = std::move(salvaged);
        foreign_ = std::move(salvagedForeign);
        readable_ = true;
        problem_ = "damaged";
        Log::error("save file " + path_ + " is damaged and cannot be moved aside (" + ec.message() + "); " +
                   std::to_string(mirror_.size()) + " entries read from it, kept in memory for this run only");
        return;
    }
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
    Log::error("save file " + path_ + " is damaged; kept it as " + aside + ", read " + std::to_string(salvaged.size()) +
               " entries from it and started a new file with them");
    if (!(openReadWrite() && loadAll() && prepare())) {
        closeDb();
        problem_ = "cannot be opened";
        Log::error("save file " + path_ + " cannot be opened; progress is kept in memory for this run only");
    } else {
        problem_.clear();
        committed_ = mirror_;
        startCheckpointer();
    }
    readable_ = true;
    for (auto& [k, v] : salvaged) set(k, std::move(v));
    for (auto& [k, bytes] : salvagedForeign)
        if (!mirror_.count(k)) foreign_[k] = std::move(bytes);
    commit();
}

void SqliteKeyValueStore::startCheckpointer() {
    checkpointer_ = std::make_unique<Checkpointer>(path_);
    sqlite3_wal_hook(db_, &Checkpointer::onCommit, checkpointer_.get());
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (db_) sqlite3_busy_timeout(db_, 2000);
    commit();
    if (db_) sqlite3_wal_hook(db_, nullptr, nullptr);
    checkpointer_.reset();
    closeDb();
}

void SqliteKeyValueStore::closeDb() {
    for (sqlite3_stmt** st : {&upsert_, &remove_, &begin_, &commit_, &rollback_}) {
        if (*st) sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteKeyValueStore::exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        lastError_ = rc;
        lastWriteError_ = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::openReadWrite() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(path_);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    if (const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        rc != SQLITE_OK) {
        lastError_ = rc;
        closeDb();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // The game thread never waits for a lock (the checkpointer's, a reader's): a busy commit is
    // simply tried again with the next frame. Only the last commit, at close, waits.
    sqlite3_busy_timeout(db_, 0);
#ifdef TRESSEL_SINGLE_THREADED
    // One connection only (no checkpointer's): the journal's index lives in its memory, with no
    // shared-memory file, which the browser's file system cannot map.
    if (!exec("PRAGMA locking_mode=EXCLUSIVE")) return false;
#endif
    sqlite3_stmt* st = nullptr;
    // journal_mode answers with the mode it got: a folder where the journal cannot be made keeps the old one.
    if (const int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr); rc != SQLITE_OK) {
        lastError_ = rc;
        return false;
    }
    int rc = sqlite3_step(st);
    const unsigned char* mode = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
    const bool wal = mode && std::string(reinterpret_cast<const char*>(mode)) == "wal";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        lastError_ = sqlite3_extended_errcode(db_);
        return false;
    }
    if (!wal) {
        lastError_ = SQLITE_READONLY;
        return false;
    }
    // The journal is folded back by the checkpointer, never inside a commit on the game thread.
    return exec("PRAGMA synchronous=NORMAL") && exec("PRAGMA wal_autocheckpoint=0") &&
           exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)");
}

bool SqliteKeyValueStore::openReadOnly() {
    // With no journal beside it the file is read as immutable, so looking leaves nothing behind
    // (no journal or shared-memory file made). With one, it is read through it; where the
    // shared-memory file cannot be made (a read-only folder), as immutable after all.
    std::error_code ec;
    const bool journal = std::filesystem::exists(path_ + "-wal", ec);
    for (const bool immutable : {!journal, true}) {
        closeDb();
        mirror_.clear();
        foreign_.clear();
        std::string uri = "file:";
        for (char c : path_) {
            if (c == '?' || c == '#' || c == '%') {
                char buf[4];
                std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
                uri += buf;
            } else {
                uri += c;
            }
        }
        uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
        if (const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            rc != SQLITE_OK) {
            lastError_ = rc;
            continue;
        }
        sqlite3_busy_timeout(db_, 2000);
        if (loadAll()) return true;
    }
    return false;
}

bool SqliteKeyValueStore::prepare() {
    // Bound parameters: keys and values are data, never SQL. Prepared once for the whole run.
    const char* upsert = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    if (int rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr); rc != SQLITE_OK) {
        lastError_ = rc;
        return false;
    }
    if (int rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                                    nullptr);
        rc != SQLITE_OK) {
        lastError_ = rc;
        return false;
    }
    for (auto [sql, st] : {std::pair<const char*, sqlite3_stmt**>{"BEGIN IMMEDIATE", &begin_},
                           {"COMMIT", &commit_},
                           {"ROLLBACK", &rollback_}})
        if (int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr); rc != SQLITE_OK) {
            lastError_ = rc;
            return false;
        }
    return true;
}

void SqliteKeyValueStore::readRow(sqlite3_stmt* st, int keyCol) {
    const unsigned char* k = sqlite3_column_text(st, keyCol);
    if (!k) return;
    // By length: a key or a value may hold any byte, a NUL included.
    std::string key(reinterpret_cast<const char*>(k), static_cast<std::size_t>(sqlite3_column_bytes(st, keyCol)));
    const unsigned char* kindText = sqlite3_column_text(st, keyCol + 1);
    const std::string kind = kindText ? std::string(reinterpret_cast<const char*>(kindText)) : std::string();
    const int type = sqlite3_column_type(st, keyCol + 2);
    const void* blob = sqlite3_column_blob(st, keyCol + 2);
    const int n = sqlite3_column_bytes(st, keyCol + 2);
    std::string bytes = blob ? std::string(static_cast<const char*>(blob), static_cast<std::size_t>(n)) : std::string();
    if (kind == "int" && type == SQLITE_INTEGER) {
        const auto v = sqlite3_column_int64(st, keyCol + 2);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            mirror_[key] = static_cast<int>(v);
            return;
        }
    } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        const double d = sqlite3_column_double(st, keyCol + 2);
        if (std::isfinite(static_cast<float>(d))) {
            mirror_[key] = static_cast<float>(d);
            return;
        }
    } else if (kind == "string" && type == SQLITE_TEXT) {
        mirror_[key] = std::move(bytes);
        return;
    }
    // Not a value this store reads: kept as its bytes for whoever can make sense of them.
    Log::warning("save file " + path_ + ": key '" + key + "' holds a value of kind '" + kind +
                 "' that is not read as such; kept as it is");
    foreign_[key] = std::move(bytes);
}

bool SqliteKeyValueStore::loadAll() {
    otherShape_.clear();
    sqlite3_stmt* st = nullptr;
    if (const int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr); rc != SQLITE_OK) {
        lastError_ = sqlite3_extended_errcode(db_);
        const std::string why = sqlite3_errmsg(db_);
        if ((rc & 0xff) != SQLITE_ERROR) {
            problem_ = sqlite3_errstr(rc);
            return false;
        }
        if (tableExists("prefs")) {
            otherShape_ = why;
            return loadOtherShape();
        }
        // A file made and killed before its table was: an empty save, as a run finds it.
        if (!tableExists(nullptr)) return true;
        problem_ = "not a save file (" + why + ")";
        return false;
    }
    if (!readRows(st)) return false;
    if (!keyIsUnique()) otherShape_ = "its key is not unique";
    return true;
}

bool SqliteKeyValueStore::readRows(sqlite3_stmt* st) {
    int rc;
    // The same key twice (a table without a unique key): the later row is the newer value.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) readRow(st, 0);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) lastError_ = rc;
    return rc == SQLITE_DONE;
}

bool SqliteKeyValueStore::tableExists(const char* name) {
    sqlite3_stmt* st = nullptr;
    const char* sql = name ? "SELECT 1 FROM sqlite_master WHERE name = ?1" : "SELECT 1 FROM sqlite_master";
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return true;
    if (name) sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

bool SqliteKeyValueStore::keyIsUnique() {
    // A unique index on the key alone: the primary key's own, or one made for it.
    std::vector<std::string> unique;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_index_list('prefs') WHERE \"unique\"", -1, &st, nullptr) != SQLITE_OK)
        return true;
    while (sqlite3_step(st) == SQLITE_ROW)
        if (const unsigned char* n = sqlite3_column_text(st, 0)) unique.emplace_back(reinterpret_cast<const char*>(n));
    sqlite3_finalize(st);
    for (const std::string& index : unique) {
        if (sqlite3_prepare_v2(db_, "SELECT group_concat(name, ',') FROM pragma_index_info(?1)", -1, &st, nullptr) != SQLITE_OK)
            return true;
        sqlite3_bind_text(st, 1, index.c_str(), -1, SQLITE_TRANSIENT);
        const unsigned char* columns = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
        const bool alone = columns && std::string(reinterpret_cast<const char*>(columns)) == "key";
        sqlite3_finalize(st);
        if (alone) return true;
    }
    return false;
}

bool SqliteKeyValueStore::loadOtherShape() {
    std::set<std::string> columns;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs')", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            if (const unsigned char* n = sqlite3_column_text(st, 0)) columns.insert(reinterpret_cast<const char*>(n));
    sqlite3_finalize(st);
    // Without a key and a value nothing can be read; without a kind, the value's own storage
    // class says it.
    if (!columns.count("key") || !columns.count("value")) return true;
    const char* sql = columns.count("kind") ? "SELECT key, kind, value FROM prefs ORDER BY rowid"
                                            : "SELECT key, CASE typeof(value) WHEN 'integer' THEN 'int' WHEN 'real' THEN 'float' "
                                              "WHEN 'text' THEN 'string' ELSE typeof(value) END, value FROM prefs ORDER BY rowid";
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
        // A table without rowids: in its own order.
        const std::string any = std::string(sql).substr(0, std::string(sql).find(" ORDER BY"));
        if (sqlite3_prepare_v2(db_, any.c_str(), -1, &st, nullptr) != SQLITE_OK) return true;
    }
    return readRows(st);
}

bool SqliteKeyValueStore::mendShape() {
    // The old table is kept aside in the same file, and the sound one takes its place holding
    // what was read, in one transaction: a kill on the way leaves the old table as it was.
    std::string aside = "prefs.aside";
    for (int n = 1; tableExists(aside.c_str()); ++n) aside = "prefs.aside." + std::to_string(n);
    const std::string move = "ALTER TABLE prefs RENAME TO \"" + aside + "\"";
    bool ok = exec("BEGIN IMMEDIATE") && exec(move.c_str()) &&
              exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)") && prepare();
    for (auto it = mirror_.begin(); ok && it != mirror_.end(); ++it) ok = writeRow(it->first, &it->second);
    if (ok) ok = exec("COMMIT");
    if (!ok) {
        if (db_ && !sqlite3_get_autocommit(db_)) exec("ROLLBACK");
        return false;
    }
    Log::error("save file " + path_ + ": its prefs table has another shape (" + otherShape_ + "); kept it as table '" +
               aside + "' and started a sound one with the " + std::to_string(mirror_.size()) + " entries read from it");
    otherShape_.clear();
    return true;
}

void SqliteKeyValueStore::salvageInto(Salvage& salvage) {
    // Each way round reaches rows the others cannot past a damaged page: the table from either
    // end, then each key of the key index looked up on its own, then every rowid in between.
    auto scan = [&](const char* sql, auto&& bind) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return;
        bind(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* k = sqlite3_column_text(st, 1);
            if (k) salvage.seen.insert(std::string(reinterpret_cast<const char*>(k), static_cast<std::size_t>(sqlite3_column_bytes(st, 1))));
            readRow(st, 1);
        }
        sqlite3_finalize(st);
    };
    auto none = [](sqlite3_stmt*) {};
    scan("SELECT rowid, key, kind, value FROM prefs ORDER BY rowid", none);
    scan("SELECT rowid, key, kind, value FROM prefs ORDER BY rowid DESC", none);

    std::vector<std::string> keys;
    for (const char* sql : {"SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key",
                            "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key DESC"}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* k = sqlite3_column_text(st, 0);
            if (k) keys.emplace_back(reinterpret_cast<const char*>(k), static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        }
        sqlite3_finalize(st);
    }
    for (const std::string& key : keys) {
        if (salvage.seen.count(key)) continue;
        scan("SELECT rowid, key, kind, value FROM prefs WHERE key = ?1", [&](sqlite3_stmt* st) {
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        });
    }
    // Rowids: ours are small and dense, so probing each one up to a bound is cheap.
    sqlite3_int64 top = 0;
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT max(rowid) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            top = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    top = std::min<sqlite3_int64>(std::max<sqlite3_int64>(top, static_cast<sqlite3_int64>(salvage.seen.size()) * 4 + 1024), 200000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT rowid, key, kind, value FROM prefs WHERE rowid = ?1", -1, &st, nullptr) != SQLITE_OK)
        return;
    for (sqlite3_int64 id = 1; id <= top; ++id) {
        sqlite3_reset(st);
        sqlite3_bind_int64(st, 1, id);
        if (sqlite3_step(st) != SQLITE_ROW) continue;
        const unsigned char* k = sqlite3_column_text(st, 1);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k), static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
        if (salvage.seen.insert(key).second) readRow(st, 1);
    }
    sqlite3_finalize(st);
}

std::optional<KeyValueStore::Value> SqliteKeyValueStore::get(const std::string& key) const {
    auto it = mirror_.find(key);
    if (it == mirror_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> SqliteKeyValueStore::storedBytes(const std::string& key) const {
    if (auto it = mirror_.find(key); it != mirror_.end()) return bytesOf(it->second);
    if (auto it = foreign_.find(key); it != foreign_.end()) return it->second;
    return std::nullopt;
}

void SqliteKeyValueStore::set(const std::string& key, Value value) {
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        // The file cannot hold it (and would refuse it later): keep what was there before.
        Log::warning("save file " + path_ + ": '" + key + "' not set to a float that is not finite");
        return;
    }
    auto it = mirror_.find(key);
    if (it != mirror_.end() && it->second == value) return;
    foreign_.erase(key);
    mirror_[key] = std::move(value);
    pending_[key] = true;
}

void SqliteKeyValueStore::deleteKey(const std::string& key) {
    const bool had = mirror_.erase(key) != 0 || foreign_.erase(key) != 0;
    if (had || committed_.count(key)) pending_[key] = true;
}

void SqliteKeyValueStore::deleteAll() {
    mirror_.clear();
    foreign_.clear();
    pending_.clear();
    clearAll_ = true;
}

bool SqliteKeyValueStore::run(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        lastError_ = rc;
        lastWriteError_ = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::writeRow(const std::string& key, const Value* value) {
    sqlite3_stmt* st = value ? upsert_ : remove_;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        if (const int* i = std::get_if<int>(value)) {
            sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int64(st, 3, *i);
        } else if (const float* f = std::get_if<float>(value)) {
            sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 3, static_cast<double>(*f));
        } else {
            // With its length: a NUL inside the text is part of it.
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        lastError_ = rc;
        lastWriteError_ = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::commit() {
    if (pending_.empty() && !clearAll_) return true;
    if (!db_ || readOnly_) return false;
    bool ok = run(begin_);
    if (ok && clearAll_) ok = exec("DELETE FROM prefs");
    std::vector<const std::string*> written;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        const auto now = mirror_.find(key);
        const auto before = committed_.find(key);
        const bool inFile = before != committed_.end() && !clearAll_;
        if (now == mirror_.end()) {
            ok = writeRow(key, nullptr);
        } else if (!inFile || !(before->second == now->second)) {
            ok = writeRow(key, &now->second);
        }
    }
    if (ok) ok = run(commit_);
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) run(rollback_);
        // Kept pending, newest values: the next commit tries again.
        const int base = lastError_ & 0xff;
        if (base == SQLITE_BUSY || base == SQLITE_LOCKED) {
            // Another process holds the write lock; a frame later it may have let go.
            ++deferredCommits_;
            lastWriteError_ = sqlite3_errstr(base);
            if (failuresInRow_++ == 0 && deferredCommits_ == 1)
                Log::warning("save file " + path_ + " is locked by another process (" + lastWriteError_ + "); " +
                             std::to_string(pending_.size()) + " changes kept in memory and tried again each frame");
            return false;
        }
        // Space may come back; folding the journal back lets the next commit reuse its space,
        // which may be all that is missing.
        if (checkpointer_) checkpointer_->request();
        ++failedCommits_;
        if (failuresInRow_++ == 0 && failedCommits_ == 1)
            Log::error("save file " + path_ + ": could not write (" + lastWriteError_ + "); " +
                       std::to_string(pending_.size()) + " changes kept in memory and tried again");
        return false;
    }
    if (clearAll_) committed_.clear();
    for (const auto& [key, unused] : pending_) {
        (void)unused;
        if (auto now = mirror_.find(key); now != mirror_.end())
            committed_[key] = now->second;
        else
            committed_.erase(key);
    }
    pending_.clear();
    clearAll_ = false;
    if (failuresInRow_ != 0) {
        Log::info("save file " + path_ + ": written again after " + std::to_string(failuresInRow_) + " failed attempts");
        failuresInRow_ = 0;
        lastWriteError_.clear();
    }
    return true;
}

SqliteKeyValueStore::WriteStatus SqliteKeyValueStore::writeStatus() const {
    WriteStatus s;
    s.persistent = db_ != nullptr;
    s.readOnly = readOnly_;
    s.failedCommits = failedCommits_;
    s.deferredCommits = deferredCommits_;
    s.pendingKeys = pending_.size() + (clearAll_ ? 1 : 0);
    s.lastError = lastWriteError_.empty() ? problem_ : lastWriteError_;
    return s;
}

} // namespace tressel
