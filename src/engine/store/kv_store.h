#pragma once
// The device's key-value store: one SQLite file. Sets are kept in memory until save().
//
// What a save guarantees: when save() returns true, every change made before it is committed in
// one transaction to the file's write-ahead log and synced to the disk (WAL, synchronous=FULL).
// It survives the process being killed and, on a disk that honours its sync, a power loss. A save
// cut short leaves all of its changes or none. Changes not yet saved live in memory only.
//
// A damaged file is never read as an empty store: open() keeps it beside the store as
// "<file>.damaged" (or ".damaged-2", ...), logs an error naming it and the cause, and starts from
// an empty store, so the player can play on and nothing of the old file is lost.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class kv_store {
public:
    kv_store() = default;  // in memory only, until open()
    ~kv_store();
    kv_store(const kv_store&) = delete;
    kv_store& operator=(const kv_store&) = delete;

    // Opens (creating) the file, checks it and reads every entry. False with a reason when the
    // file cannot be opened or read for another cause than damage (a folder, no permission, busy).
    bool open(const std::filesystem::path& file, std::string* error = nullptr);
    void close();
    bool is_open() const { return m_db != nullptr; }

    bool has_key(std::string_view key) const;
    void delete_key(std::string_view key);
    void delete_all();

    // A getter returns the fallback when the key is absent or holds another kind of value.
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;
    void set_int(std::string_view key, int value);
    // A NaN or infinite value is not stored (logged); the key keeps what it held.
    void set_float(std::string_view key, float value);
    // Any bytes, zero bytes included.
    void set_string(std::string_view key, std::string_view value);

    // Writes every change since the last save durably. False (logged) when the write failed;
    // the changes stay pending for the next save.
    bool save();

private:
    using value = std::variant<int, float, std::string>;
    enum class open_result { ok, damaged, failed };
    open_result try_open(const std::filesystem::path& file, std::string& cause);
    void read_row(sqlite3_stmt* row);
    bool write_pending(std::string& cause);
    void set(std::string_view key, value v);

    sqlite3* m_db = nullptr;
    std::map<std::string, value, std::less<>> m_values;
    std::map<std::string, std::optional<value>, std::less<>> m_dirty;  // nullopt: deleted
    bool m_cleared = false;
};

}  // namespace engine
