#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tressel {

// The engine's key-value store of ints, floats and strings. A missing key, or a key holding
// another kind, reads as the caller's default. Reads see every set at once; a store backed by a
// file makes the sets durable at commit(), all of them or none, so a change that spans several
// keys (or several fields of one record) is never half stored.
class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    // How the store's writes are going, for the run's summary.
    struct WriteStatus {
        // Backed by a file at all.
        bool persistent = false;
        // The file reads but cannot be written: nothing set in this run is kept.
        bool readOnly = false;
        // Commits that failed (full disk, file-size limit, ...); their sets stayed pending.
        int failedCommits = 0;
        // Commits put off to the next frame because another process held the file's write lock
        // (never waited for).
        int deferredCommits = 0;
        // Keys set but not yet in the file.
        std::size_t pendingKeys = 0;
        std::string lastError;
    };

    virtual ~KeyValueStore() = default;

    virtual bool hasKey(const std::string& key) const = 0;
    virtual std::optional<Value> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, Value value) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    // Every key with its value, in key order.
    virtual std::map<std::string, Value> all() const = 0;

    // Makes every change since the last commit durable as one unit. False when they could not be
    // written; they stay pending (newest values) and go with the next commit.
    virtual bool commit() { return true; }
    virtual WriteStatus writeStatus() const { return {}; }

    // The exact bytes stored under key whatever its kind, including a stored row this store does
    // not read as a value (another kind, another storage class): what to keep aside when the
    // value cannot be used. None when nothing is stored under key.
    virtual std::optional<std::string> storedBytes(const std::string& key) const;

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
    void setInt(const std::string& key, int value) { set(key, value); }
    void setFloat(const std::string& key, float value) { set(key, value); }
    void setString(const std::string& key, const std::string& value) { set(key, value); }

    // The text form of a value as SQLite gives it (ints in decimal, floats with 15 significant digits).
    static std::string bytesOf(const Value& value);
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
// with kind "int", "float" or "string". Sets land in a mirror at once (reads are served from it)
// and reach the file at commit(), one transaction for everything changed since the last one; a
// value equal to what the file holds is not written again. WAL journal with synchronous=NORMAL:
// a killed process loses nothing committed; only a power cut can lose the last commits. The
// journal is folded back into the file by a thread of its own, never inside a commit.
//
// Damage: a file SQLite reports damaged is read as far as it can be (row by row, from both ends
// and through the key index), moved aside (path + ".damaged", with its journal) and a fresh file
// is started holding what was salvaged. A prefs table of another shape (no unique key, columns
// missing) is kept aside in the file as "prefs.aside" and a sound one started with the rows that
// read; a file with no table at all is an empty save. A file that reads but cannot be written
// (a read-only folder) is read and the run goes on with nothing saved. A file that cannot be used for another
// reason (locked, a folder) is left as it is and the run keeps its values in memory. A commit
// that fails (full disk, file-size limit) keeps its changes pending for the next one. Floats that
// are not finite are refused.
class SqliteKeyValueStore : public KeyValueStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    // ReadOnly never creates, renames or changes anything: for looking at a save.
    explicit SqliteKeyValueStore(std::string path, Access access = Access::ReadWrite);
    // Commits what is pending.
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool hasKey(const std::string& key) const override { return mirror_.count(key) != 0; }
    std::optional<Value> get(const std::string& key) const override;
    void set(const std::string& key, Value value) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    std::map<std::string, Value> all() const override { return mirror_; }
    bool commit() override;
    WriteStatus writeStatus() const override;
    std::optional<std::string> storedBytes(const std::string& key) const override;
    // Work put off to between frames (the runner calls it after each): in a build without
    // threads, folding the journal back when it asked to be. Nothing to do where the
    // checkpointer has a thread.
    void idle();

    // False when the file could not be opened at all; the store then works in memory only.
    bool persistent() const { return db_ != nullptr; }
    // True when the file was read (ReadOnly access: when it could be read at all).
    bool readable() const { return readable_; }
    const std::string& path() const { return path_; }
    // Why the file could not be read or written, when it could not.
    const std::string& problem() const { return problem_; }

    // $XDG_DATA_HOME/tressel/save.db, else ~/.local/share/tressel/save.db.
    static std::string defaultPath();

private:
    class Checkpointer;
    struct Salvage;

    bool openReadWrite();
    bool openReadOnly();
    bool loadAll();
    // Every row of a SELECT of key, kind and value into the mirror; finalizes st.
    bool readRows(::sqlite3_stmt* st);
    // Whether the file has a table of that name (none: any table at all).
    bool tableExists(const char* name);
    bool keyIsUnique();
    // A prefs table of another shape: the rows that read as key and value.
    bool loadOtherShape();
    bool mendShape();
    void salvageInto(Salvage& salvage);
    void closeDb();
    void startCheckpointer();
    bool exec(const char* sql);
    bool prepare();
    bool run(::sqlite3_stmt* st);
    bool writeRow(const std::string& key, const Value* value);
    void readRow(::sqlite3_stmt* st, int keyCol);

    std::string path_;
    Access access_;
    ::sqlite3* db_ = nullptr;
    ::sqlite3_stmt* upsert_ = nullptr;
    ::sqlite3_stmt* remove_ = nullptr;
    ::sqlite3_stmt* begin_ = nullptr;
    ::sqlite3_stmt* commit_ = nullptr;
    ::sqlite3_stmt* rollback_ = nullptr;
    int lastError_ = 0;
    bool readable_ = false;
    bool readOnly_ = false;
    bool clearAll_ = false;
    int failedCommits_ = 0;
    int failuresInRow_ = 0;
    int deferredCommits_ = 0;
    std::string problem_;
    // Why the prefs table is not of the store's shape, when it is not.
    std::string otherShape_;
    std::string lastWriteError_;
    std::map<std::string, Value> mirror_;
    // What the file holds, so an unchanged value is not written again.
    std::map<std::string, Value> committed_;
    // Keys changed since the last commit (absent from the mirror: deleted).
    std::map<std::string, bool> pending_;
    // Rows read at open that are not a value of a known kind and storage class, as their bytes.
    std::map<std::string, std::string> foreign_;
    std::unique_ptr<Checkpointer> checkpointer_;
};

} // namespace tressel
