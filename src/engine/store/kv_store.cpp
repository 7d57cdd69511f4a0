/*
 * Keeps every key and value in memory and writes the changes to an SQLite table. Reads use
 * m_values alone; a change also goes into m_dirty, where an empty optional means a deletion, and
 * m_cleared means the table is emptied first. commit runs the queued steps, then writes everything
 * in one transaction. While a batch is open, save only sets a flag and the innermost batch notes
 * what it changes; closing folds the notes into the outer batch or, for the outermost, commits if
 * a save was asked for, and abandoning puts the old state back.
 */
#include "engine/store/kv_store.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// These numbers are stored in the file's kind column, so changing one makes existing rows
// unreadable or read as another type.
enum kind : int { kind_int = 0, kind_float = 1, kind_string = 2 };

using statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The low byte of an extended result code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT.
bool is_damage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs `sql`, handing each result row to `on_row`; the result code of the whole run, with SQLite's
// message in `cause` when it is not SQLITE_OK.
template <class F>
int each_row(sqlite3* db, const char* sql, std::string& cause, F&& on_row) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    statement st(raw, &sqlite3_finalize);
    while (rc == SQLITE_OK) {
        rc = sqlite3_step(st.get());
        if (rc != SQLITE_ROW) break;
        on_row(st.get());
        // Back to OK so the loop steps again; it ends on SQLITE_DONE or an error.
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) return SQLITE_OK;
    cause = sqlite3_errmsg(db);
    return rc;
}

int run(sqlite3* db, const char* sql, std::string& cause) {
    return each_row(db, sql, cause, [](sqlite3_stmt*) {});
}

// A column's bytes by length, so zero bytes survive.
std::string column_bytes(sqlite3_stmt* st, int column) {
    const void* bytes = sqlite3_column_blob(st, column);
    const int size = sqlite3_column_bytes(st, column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
                 : std::string();
}

// The first free name beside `file` for keeping a damaged copy.
std::filesystem::path damaged_name(const std::filesystem::path& file) {
    std::filesystem::path kept = file.string() + ".damaged";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(kept, ec); ++n)
        kept = file.string() + ".damaged-" + std::to_string(n);
    return kept;
}

}  // namespace

// Puts a key back as `p` remembers it, in `values` and `dirty`.
void kv_store::restore(const std::string& key, prior p, value_map& values, pending& dirty) {
    // For a key that was new in the batch both parts are empty, so it vanishes from both maps.
    if (p.stored)
        values.insert_or_assign(key, std::move(*p.stored));
    else
        values.erase(key);
    if (p.dirty)
        dirty.insert_or_assign(key, std::move(*p.dirty));
    else
        dirty.erase(key);
}

kv_store::~kv_store() { close(); }

bool kv_store::open(const std::filesystem::path& file, std::string* error) {
    // Unsaved changes of an earlier file are dropped, not written: close only releases the handle,
    // and try_open empties the pending state.
    close();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string cause;
    open_result result = try_open(file, cause);
    // Only damage moves the file aside. Any other failure, such as a locked file, leaves it in
    // place and is returned as an error.
    if (result == open_result::damaged) {
        // Kept with its log, so whatever it still holds can be recovered by hand.
        const auto kept = damaged_name(file);
        std::filesystem::rename(file, kept, ec);
        if (ec) {
            cause = "damaged (" + cause + ") and cannot be kept aside: " + ec.message();
            result = open_result::failed;
        } else {
            // SQLite finds the log by the database's name, so it must move along with the file;
            // left behind, it would sit beside the new, empty store. The -shm file is only an
            // index that SQLite rebuilds.
            std::error_code wal_ec;
            if (std::filesystem::exists(file.string() + "-wal", wal_ec))
                std::filesystem::rename(file.string() + "-wal", kept.string() + "-wal", wal_ec);
            std::filesystem::remove(file.string() + "-shm", wal_ec);
            log::error("kv_store: " + file.string() + " is damaged (" + cause + "); kept as " +
                       kept.string() + ", starting from an empty store");
            result = try_open(file, cause);
        }
    }
    if (result != open_result::ok) {
        if (error) *error = file.string() + ": " + cause;
        return false;
    }
    return true;
}

kv_store::open_result kv_store::try_open(const std::filesystem::path& file, std::string& cause) {
    m_values.clear();
    m_dirty.clear();
    m_cleared = false;
    // Closes the handle before open renames the file, and drops rows that were loaded before the
    // error.
    auto failed = [&](int code) {
        close();
        m_values.clear();
        return is_damage(code) ? open_result::damaged : open_result::failed;
    };
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. Message and code are read
        // from it here, before failed closes it.
        cause = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        return failed(m_db ? sqlite3_errcode(m_db) : SQLITE_NOMEM);
    }
    std::string check;
    int rc = run(m_db, "PRAGMA journal_mode=WAL", cause);
    if (rc == SQLITE_OK) rc = run(m_db, "PRAGMA synchronous=FULL", cause);
    if (rc == SQLITE_OK)
        rc = each_row(m_db, "PRAGMA integrity_check", cause, [&](sqlite3_stmt* st) {
            // The check gives a single "ok" row or one row per problem; the first is enough for
            // the message.
            if (check.empty()) check = column_bytes(st, 0);
        });
    if (rc != SQLITE_OK) return failed(rc);
    if (check != "ok") {
        cause = "integrity check: " + check;
        // The query itself succeeded, so the damage code is supplied here to make open set the
        // file aside.
        return failed(SQLITE_CORRUPT);
    }
    rc = run(m_db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
             cause);
    if (rc == SQLITE_OK)
        rc = each_row(m_db, "SELECT key, kind, value FROM kv", cause,
                      [this](sqlite3_stmt* st) { read_row(st); });
    if (rc != SQLITE_OK) return failed(rc);
    return open_result::ok;
}

// Rows this store never writes (edited by hand, or from an older build) are skipped one by one.
void kv_store::read_row(sqlite3_stmt* st) {
    // SQLite allows NULL in a TEXT primary key, so the table does not rule this out.
    if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
        log::warning("kv_store: a row without a key is skipped");
        return;
    }
    std::string key = column_bytes(st, 0);
    // The type is taken before the value is read, since reading a column can convert it.
    const int type = sqlite3_column_type(st, 2);
    std::optional<value> v;
    switch (sqlite3_column_int(st, 1)) {
        case kind_int:
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 i = sqlite3_column_int64(st, 2);
                // A stored 3000000000 does not fit an int, so the row is skipped instead of
                // wrapping to another number.
                if (i >= INT_MIN && i <= INT_MAX) v = static_cast<int>(i);
            }
            break;
        case kind_float:
            if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                const double d = sqlite3_column_double(st, 2);
                // Checked before the cast, because converting a double outside float's range is
                // undefined.
                if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) v = static_cast<float>(d);
            }
            break;
        case kind_string:
            if (type == SQLITE_TEXT || type == SQLITE_BLOB) v = column_bytes(st, 2);
            break;
        default:
            break;
    }
    if (!v) {
        log::warning("kv_store: the value of '" + key + "' is not readable, skipped");
        return;
    }
    m_values.insert_or_assign(std::move(key), std::move(*v));
}

// Writes nothing. The values stay readable, and later saves behave as for an in-memory store.
void kv_store::close() {
    if (!m_db) return;
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool kv_store::has_key(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void kv_store::delete_key(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    // Must come before the erase, or the batch would note the key as missing and could not bring
    // it back.
    remember(key);
    m_values.erase(it);
    m_dirty.insert_or_assign(std::string(key), std::nullopt);
}

void kv_store::delete_all() {
    if (!m_batches.empty() && !m_batches.back().whole) {
        // From here the batch keeps everything as it was at its opening, not key by key.
        batch_undo& b = m_batches.back();
        // The copy already contains this batch's changes, so the key notes are played back into
        // it. If a was 1 and the batch set it to 2, the copy holds 2 and restore makes it 1 again.
        whole_state& at_open = b.whole.emplace(whole_state{m_values, m_dirty, m_cleared});
        for (auto& [key, p] : b.keys) restore(key, std::move(p), at_open.values, at_open.dirty);
        b.keys.clear();
    }
    m_values.clear();
    // Earlier pending changes are pointless once the table is emptied; what is set from now on is
    // written after the DELETE.
    m_dirty.clear();
    m_cleared = true;
}

int kv_store::get_int(std::string_view key, int fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    // No conversion between types: asking for an int where a float 2.0 is stored gives the
    // fallback.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float kv_store::get_float(std::string_view key, float fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string kv_store::get_string(std::string_view key, std::string_view fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void kv_store::remember(std::string_view key) {
    if (m_batches.empty()) return;
    batch_undo& b = m_batches.back();
    // Only the first change counts. Setting a from 1 to 2 and then to 3 keeps the note 1; a
    // whole-state copy already covers every key.
    if (b.whole || b.keys.find(key) != b.keys.end()) return;
    prior p;
    if (auto it = m_values.find(key); it != m_values.end()) p.stored = it->second;
    // Two levels of optional: the outer one tells whether a change was pending, the inner one
    // whether that change was a deletion.
    if (auto it = m_dirty.find(key); it != m_dirty.end()) p.dirty = it->second;
    b.keys.emplace(std::string(key), std::move(p));
}

void kv_store::set(std::string_view key, value v) {
    remember(key);
    m_values.insert_or_assign(std::string(key), v);
    m_dirty.insert_or_assign(std::string(key), std::move(v));
}

void kv_store::set_int(std::string_view key, int value) { set(key, value); }

// SQLite would store a NaN as NULL, and no setting or save means to hold one.
void kv_store::set_float(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log::warning("kv_store: '" + std::string(key) + "': a non-finite float is not stored");
        return;
    }
    set(key, value);
}

void kv_store::set_string(std::string_view key, std::string_view value) { set(key, std::string(value)); }

// A false return can leave the transaction open; commit rolls it back. BEGIN IMMEDIATE takes the
// write lock up front, so a busy database fails before anything is changed.
bool kv_store::write_pending(std::string& cause) {
    if (run(m_db, "BEGIN IMMEDIATE", cause) != SQLITE_OK) return false;
    if (m_cleared && run(m_db, "DELETE FROM kv", cause) != SQLITE_OK) return false;
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &raw, nullptr);
        return statement(raw, &sqlite3_finalize);
    };
    const statement put = prepare("INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?, ?, ?)");
    const statement del = prepare("DELETE FROM kv WHERE key = ?");
    if (!put || !del) {
        cause = sqlite3_errmsg(m_db);
        return false;
    }
    for (const auto& [key, v] : m_dirty) {
        sqlite3_stmt* st = v ? put.get() : del.get();
        // A statement that has been stepped must be reset before it can be bound again.
        sqlite3_reset(st);
        // SQLITE_STATIC makes no copy, so the key and value in m_dirty must stay put until the
        // step is done.
        int rc = sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK && v) {
            if (const int* i = std::get_if<int>(&*v)) {
                rc = sqlite3_bind_int(st, 2, kind_int);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(st, 3, *i);
            } else if (const float* f = std::get_if<float>(&*v)) {
                rc = sqlite3_bind_int(st, 2, kind_float);
                if (rc == SQLITE_OK) rc = sqlite3_bind_double(st, 3, *f);
            } else {
                const auto& s = std::get<std::string>(*v);
                rc = sqlite3_bind_int(st, 2, kind_string);
                if (rc == SQLITE_OK)
                    rc = sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        // A failed bind also lands here, since its code is not SQLITE_DONE either.
        if (rc != SQLITE_DONE) {
            cause = sqlite3_errmsg(m_db);
            return false;
        }
    }
    return run(m_db, "COMMIT", cause) == SQLITE_OK;
}

bool kv_store::save() {
    // Inside a batch true means queued, not written; the real result comes from closing the
    // outermost batch.
    if (!m_batches.empty()) {
        m_save_queued = true;
        return true;
    }
    return commit();
}

// Outside a batch the step runs at once. Inside, a later step of the same name replaces the
// earlier one, so two registrations run once, with the last step.
void kv_store::before_commit(std::string_view name, std::function<void()> step) {
    if (m_batches.empty()) return step();
    auto& undo = m_batches.back().steps;
    auto it = m_before_commit.find(name);
    if (undo.find(name) == undo.end())
        undo.emplace(std::string(name),
                     it == m_before_commit.end() ? std::nullopt : std::optional(it->second));
    if (it == m_before_commit.end())
        m_before_commit.emplace(std::string(name), std::move(step));
    else
        it->second = std::move(step);
}

bool kv_store::commit() {
    // The steps run before the checks below, so values they set are part of this write. The list
    // is emptied first, and a failed write does not bring the steps back.
    for (auto& [name, step] : std::exchange(m_before_commit, {})) step();
    if (!m_db) return true;  // an in-memory store has nothing to flush
    if (m_dirty.empty() && !m_cleared) return true;
    std::string cause;
    if (!write_pending(cause)) {
        std::string ignored;
        run(m_db, "ROLLBACK", ignored);  // nothing of a failed save stays in the file
        log::error("kv_store: save failed: " + cause);
        // m_dirty and m_cleared are left as they are, so the next save tries all of it again.
        return false;
    }
    m_dirty.clear();
    m_cleared = false;
    ++m_commits;
    return true;
}

void kv_store::open_batch() { m_batches.push_back(batch_undo{{}, {}, std::nullopt, m_save_queued}); }

// Needs an open batch, as does abandon_batch; store_batch tests for one before calling either.
bool kv_store::close_batch() {
    batch_undo inner = std::move(m_batches.back());
    m_batches.pop_back();
    if (m_batches.empty()) {
        // Without a save the changes stay in memory as pending, and closing writes nothing.
        if (!m_save_queued) return true;
        m_save_queued = false;
        return commit();
    }
    // Folded into the outer batch, which must be able to drop these changes too.
    batch_undo& outer = m_batches.back();
    // try_emplace keeps the outer batch's own note, which is the older one; the inner note only
    // fills in names the outer has not seen.
    for (auto& [name, step] : inner.steps) outer.steps.try_emplace(name, std::move(step));
    if (outer.whole) return true;
    if (inner.whole) {
        // The inner copy shows the state when the inner batch opened. The outer notes wind it back
        // further, to the outer opening, so it can serve as the outer batch's copy.
        for (auto& [key, p] : outer.keys) restore(key, std::move(p), inner.whole->values, inner.whole->dirty);
        outer.keys.clear();
        outer.whole = std::move(inner.whole);
        return true;
    }
    // If a was 1, the outer batch set 2 and the inner 3, the outer note 1 wins over the inner note
    // 2.
    for (auto& [key, p] : inner.keys) outer.keys.try_emplace(key, std::move(p));
    return true;
}

void kv_store::abandon_batch() {
    batch_undo b = std::move(m_batches.back());
    m_batches.pop_back();
    if (b.whole) {
        m_values = std::move(b.whole->values);
        m_dirty = std::move(b.whole->dirty);
        m_cleared = b.whole->cleared;
    } else {
        for (auto& [key, p] : b.keys) restore(key, std::move(p), m_values, m_dirty);
    }
    for (auto& [name, step] : b.steps) {
        if (step)
            m_before_commit.insert_or_assign(name, std::move(*step));
        else
            m_before_commit.erase(name);
    }
    // Forgets a save asked for inside the batch but keeps one queued before it opened.
    m_save_queued = b.save_queued;
}

// The exception count is noted so that a batch created while another exception is already
// unwinding can still close normally.
store_batch::store_batch(kv_store& store) : m_store(&store), m_exceptions(std::uncaught_exceptions()) {
    store.open_batch();
}

store_batch::~store_batch() {
    if (std::uncaught_exceptions() > m_exceptions)
        abandon("left by an exception");
    else
        close();
}

// Acts on the store's innermost batch, so nested batches must end in reverse order of opening.
// Call it directly where a failed commit matters, since the destructor drops the result.
bool store_batch::close() {
    // Taking the pointer away makes a second close or abandon, including the destructor's, do
    // nothing.
    kv_store* store = std::exchange(m_store, nullptr);
    return !store || store->m_batches.empty() || store->close_batch();
}

void store_batch::abandon(std::string_view reason) {
    kv_store* store = std::exchange(m_store, nullptr);
    if (!store || store->m_batches.empty()) return;
    store->abandon_batch();
    log::warning("kv_store: batch abandoned, nothing of it written: " + std::string(reason));
}

}  // namespace engine
