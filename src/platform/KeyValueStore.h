#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace tressel {

// The engine's key-value store of ints, floats and strings. A missing key, or a key holding
// another kind, reads as the caller's default.
class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    virtual ~KeyValueStore() = default;

    virtual bool hasKey(const std::string& key) const = 0;
    virtual std::optional<Value> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, Value value) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    // Every key with its value, in key order.
    virtual std::map<std::string, Value> all() const = 0;

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
    void setInt(const std::string& key, int value) { set(key, value); }
    void setFloat(const std::string& key, float value) { set(key, value); }
    void setString(const std::string& key, const std::string& value) { set(key, value); }
};

// Kept in memory only: for tests and throwaway runs.
class MemoryKeyValueStore : public KeyValueStore {
public:
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::optional<Value> get(const std::string& key) const override;
    // Floats that are not finite are refused, as the file store refuses them.
    void set(const std::string& key, Value value) override;
    void deleteKey(const std::string& key) override { values_.erase(key); }
    void deleteAll() override { values_.clear(); }
    std::map<std::string, Value> all() const override { return values_; }

private:
    std::map<std::string, Value> values_;
};

// One SQLite file, table prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)
// with kind "int", "float" or "string". Every set is its own committed transaction (WAL journal),
// so a killed process loses nothing that was set. Reads are served from a mirror loaded at open.
// A file SQLite reports damaged is moved aside (path + ".damaged", with its journal) and a fresh
// one is started; a file that cannot be used for another reason (locked, a folder) is left as it
// is and the run keeps its values in memory; a write that fails (full disk) is logged and the
// value stays in the mirror for this run. Floats that are not finite are refused.
class SqliteKeyValueStore : public KeyValueStore {
public:
    explicit SqliteKeyValueStore(std::string path);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool hasKey(const std::string& key) const override { return mirror_.count(key) != 0; }
    std::optional<Value> get(const std::string& key) const override;
    void set(const std::string& key, Value value) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    std::map<std::string, Value> all() const override { return mirror_; }

    // False when the file could not be opened at all; the store then works in memory only.
    bool persistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    // $XDG_DATA_HOME/tressel/save.db, else ~/.local/share/tressel/save.db.
    static std::string defaultPath();

private:
    bool open();
    bool loadAll();
    void closeDb();
    bool exec(const char* sql);

    std::string path_;
    ::sqlite3* db_ = nullptr;
    int lastError_ = 0;
    std::map<std::string, Value> mirror_;
};

} // namespace tressel
