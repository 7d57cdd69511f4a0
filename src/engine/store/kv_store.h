#pragma once
// The device's key-value store: one SQLite file. Sets are kept in memory until save().
//
// What a save guarantees outside a batch: when save() returns true, every change made before it
// is committed in one transaction to the file's write-ahead log and synced to the disk (WAL,
// synchronous=FULL). It survives the process being killed and, on a disk that honours its sync, a
// power loss. A save cut short leaves all of its changes or none. Changes not yet saved live in
// memory only.
//
// Inside a batch (store_batch below) save() only queues: it returns true and nothing is written
// yet. When the outermost batch closes after a save was queued in it, everything pending (the
// changes made inside it and whatever was pending before it opened) is committed in one
// transaction, with the guarantee above, and the close returns whether that commit succeeded. So
// the steps of a purchase land together or not at all, however many of them save on the way.
// Values asked for with before_commit are set just before that commit, once.
//
// A damaged file is never read as an empty store: open() keeps it beside the store as
// "<file>.damaged" (or ".damaged-2", ...), logs an error naming it and the cause, and starts from
// an empty store, so the player can play on and nothing of the old file is lost.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
    // Opened and closed outside any batch.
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
    // the changes stay pending for the next save. Inside a batch: queued for its close, true.
    bool save();
    // For values that every save rebuilds whole (a document): `step` sets them once, just before
    // the next commit, however often it is asked for under `name` until then (the last asking
    // wins). Outside a batch it runs at once.
    void before_commit(std::string_view name, std::function<void()> step);

    // How many batches are open (0: saves write at once).
    std::size_t batch_depth() const { return m_batches.size(); }
    // Transactions committed to the file so far; tests count them.
    std::uint64_t commit_count() const { return m_commits; }

private:
    friend class store_batch;
    using value = std::variant<int, float, std::string>;
    using value_map = std::map<std::string, value, std::less<>>;
    using pending = std::map<std::string, std::optional<value>, std::less<>>;  // nullopt: deleted
    // A key as it was before a batch first changed it: its value, and its pending change.
    struct prior {
        std::optional<value> stored;
        std::optional<std::optional<value>> dirty;
    };
    struct whole_state {
        value_map values;
        pending dirty;
        bool cleared = false;
    };
    // What an open batch needs to drop its own changes again.
    using steps = std::map<std::string, std::function<void()>, std::less<>>;
    struct batch_undo {
        std::map<std::string, prior, std::less<>> keys;
        std::map<std::string, std::optional<std::function<void()>>, std::less<>> steps;  // as before it
        std::optional<whole_state> whole;  // everything as at its opening, once delete_all ran in it
        bool save_queued = false;          // as it was at its opening
    };
    enum class open_result { ok, damaged, failed };
    open_result try_open(const std::filesystem::path& file, std::string& cause);
    void read_row(sqlite3_stmt* row);
    bool write_pending(std::string& cause);
    bool commit();
    void set(std::string_view key, value v);
    // Records the key's state in the innermost open batch, before its first change there.
    void remember(std::string_view key);
    static void restore(const std::string& key, prior p, value_map& values, pending& dirty);
    void open_batch();
    bool close_batch();
    void abandon_batch();

    sqlite3* m_db = nullptr;
    value_map m_values;
    pending m_dirty;
    bool m_cleared = false;
    steps m_before_commit;
    std::vector<batch_undo> m_batches;  // innermost last
    bool m_save_queued = false;
    std::uint64_t m_commits = 0;
};

// A commit scope on a store, made on the stack around steps that must land whole:
//     engine::store_batch batch(store);  charge, grant, save  ...  batch.close();
// Batches nest and fold into the outermost; they close in the reverse order of opening.
class store_batch {
public:
    explicit store_batch(kv_store& store);
    // Closes the batch; left by an exception, abandons it instead.
    ~store_batch();
    store_batch(const store_batch&) = delete;
    store_batch& operator=(const store_batch&) = delete;

    // The outermost batch commits what a queued save asked for: false when that commit failed
    // (logged; the changes stay pending for the next save). An inner batch returns true: its
    // changes are queued in the outer one. Nothing happens on a batch already ended.
    bool close();
    // Ends the batch writing nothing and drops the changes made inside it; changes pending from
    // before it stay pending. Logged once, with the reason.
    void abandon(std::string_view reason);

private:
    kv_store* m_store;  // null once ended
    int m_exceptions;   // uncaught at the opening: more at the end means unwinding
};

}  // namespace engine
