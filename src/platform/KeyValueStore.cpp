#include "platform/KeyValueStore.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tressel {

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

SqliteKeyValueStore::SqliteKeyValueStore(std::string path) : path_(std::move(path)) {
    if (open() && loadAll()) return;
    const int failure = lastError_;
    closeDb();
    mirror_.clear();
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool damaged = (failure == SQLITE_CORRUPT || failure == SQLITE_NOTADB) && fs::is_regular_file(path_, ec);
    if (!damaged) {
        // Locked by another process, unreadable, a folder...: the file is left exactly as it is.
        Log::error("save file " + path_ + " cannot be used (" + sqlite3_errstr(failure) +
                   "); progress is kept in memory for this run only");
        return;
    }
    // SQLite cannot read the file: keep it aside, with its journal, rather than overwrite the player's data.
    std::string aside = path_ + ".damaged";
    for (int n = 1; fs::exists(aside, ec); ++n) aside = path_ + ".damaged." + std::to_string(n);
    fs::rename(path_, aside, ec);
    if (ec) {
        Log::error("save file " + path_ + " is damaged and cannot be moved aside (" + ec.message() +
                   "); progress is kept in memory for this run only");
        return;
    }
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
    Log::error("save file " + path_ + " is damaged; kept it as " + aside + " and started a new one");
    if (!(open() && loadAll())) {
        closeDb();
        Log::error("save file " + path_ + " cannot be opened; progress is kept in memory for this run only");
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() { closeDb(); }

void SqliteKeyValueStore::closeDb() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteKeyValueStore::exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        lastError_ = rc;
        Log::error(std::string("save file ") + path_ + ": " + (err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::open() {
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
    sqlite3_busy_timeout(db_, 2000);
    // In WAL mode NORMAL still makes every commit survive the process being killed; only a power
    // cut may drop the last commits, never damage the file. FULL waited for the disk on every
    // saving set, which cost more than the whole rest of a level.
    return exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL") &&
           exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)");
}

bool SqliteKeyValueStore::loadAll() {
    sqlite3_stmt* st = nullptr;
    if (const int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr); rc != SQLITE_OK) {
        lastError_ = rc;
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        const unsigned char* kind = sqlite3_column_text(st, 1);
        if (!k || !kind) continue;
        // By length: a key may hold any byte, a NUL included.
        std::string key(reinterpret_cast<const char*>(k), static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        std::string kd(reinterpret_cast<const char*>(kind));
        if (kd == "int") {
            mirror_[key] = static_cast<int>(sqlite3_column_int64(st, 2));
        } else if (kd == "float") {
            mirror_[key] = static_cast<float>(sqlite3_column_double(st, 2));
        } else if (kd == "string") {
            const unsigned char* v = sqlite3_column_text(st, 2);
            int n = sqlite3_column_bytes(st, 2);
            mirror_[key] = v ? std::string(reinterpret_cast<const char*>(v), static_cast<std::size_t>(n)) : std::string();
        } else {
            Log::warning("save file " + path_ + ": key '" + key + "' has unknown kind '" + kd + "', ignored");
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) lastError_ = rc;
    return rc == SQLITE_DONE;
}

std::optional<KeyValueStore::Value> SqliteKeyValueStore::get(const std::string& key) const {
    auto it = mirror_.find(key);
    if (it == mirror_.end()) return std::nullopt;
    return it->second;
}

void SqliteKeyValueStore::set(const std::string& key, Value value) {
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        // The file cannot hold it (and would refuse it later): keep what was there before.
        Log::warning("save file " + path_ + ": '" + key + "' not set to a float that is not finite");
        return;
    }
    mirror_[key] = value;
    if (!db_) return;
    sqlite3_stmt* st = nullptr;
    // Bound parameters: keys and values are data, never SQL.
    if (sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &st, nullptr) != SQLITE_OK) {
        Log::error("save file " + path_ + ": " + sqlite3_errmsg(db_));
        return;
    }
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (std::holds_alternative<int>(value)) {
        sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(st, 3, std::get<int>(value));
    } else if (std::holds_alternative<float>(value)) {
        sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 3, static_cast<double>(std::get<float>(value)));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(st) != SQLITE_DONE)
        Log::error("save file " + path_ + ": could not store '" + key + "': " + sqlite3_errmsg(db_) +
                   " (kept in memory for this run)");
    sqlite3_finalize(st);
}

void SqliteKeyValueStore::deleteKey(const std::string& key) {
    mirror_.erase(key);
    if (!db_) return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) Log::error("save file " + path_ + ": " + sqlite3_errmsg(db_));
    sqlite3_finalize(st);
}

void SqliteKeyValueStore::deleteAll() {
    mirror_.clear();
    if (db_) exec("DELETE FROM prefs");
}

} // namespace tressel
