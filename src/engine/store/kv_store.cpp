#include "engine/store/kv_store.h"

#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine {
namespace {

bool exec(sqlite3* db, const char* sql, std::string* error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    if (error) *error = msg ? msg : "unknown SQLite error";
    sqlite3_free(msg);
    return false;
}

enum kind : int { kind_int = 0, kind_float = 1, kind_string = 2 };

}  // namespace

kv_store::~kv_store() { close(); }

bool kv_store::open(const std::filesystem::path& file, std::string* error) {
    close();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (sqlite3_open(file.string().c_str(), &m_db) != SQLITE_OK) {
        if (error) *error = file.string() + ": " + sqlite3_errmsg(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    std::string err;
    if (!exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", &err) ||
        !exec(m_db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
              &err)) {
        if (error) *error = file.string() + ": " + err;
        close();
        return false;
    }
    m_values.clear();
    m_dirty.clear();
    m_cleared = false;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM kv", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        switch (sqlite3_column_int(st, 1)) {
            case kind_int:
                m_values[key] = sqlite3_column_int(st, 2);
                break;
            case kind_float:
                m_values[key] = static_cast<float>(sqlite3_column_double(st, 2));
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                m_values[key] = std::string(text ? text : "");
            }
        }
    }
    sqlite3_finalize(st);
    return true;
}

void kv_store::close() {
    if (!m_db) return;
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool kv_store::has_key(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void kv_store::delete_key(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_dirty.insert_or_assign(std::string(key), std::nullopt);
}

void kv_store::delete_all() {
    m_values.clear();
    m_dirty.clear();
    m_cleared = true;
}

int kv_store::get_int(std::string_view key, int fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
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

void kv_store::set(std::string_view key, value v) {
    m_values.insert_or_assign(std::string(key), v);
    m_dirty.insert_or_assign(std::string(key), std::move(v));
}

void kv_store::set_int(std::string_view key, int value) { set(key, value); }
void kv_store::set_float(std::string_view key, float value) { set(key, value); }
void kv_store::set_string(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool kv_store::save() {
    if (!m_db) return true;  // an in-memory store has nothing to flush
    if (m_dirty.empty() && !m_cleared) return true;
    std::string err;
    if (!exec(m_db, "BEGIN IMMEDIATE", &err)) {
        log::error("kv_store: save failed: " + err);
        return false;
    }
    bool ok = !m_cleared || exec(m_db, "DELETE FROM kv", &err);
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok && sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?, ?, ?)", -1,
                                  &put, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(m_db, "DELETE FROM kv WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = m_dirty.begin(); ok && it != m_dirty.end(); ++it) {
        const auto& [key, v] = *it;
        sqlite3_stmt* st = v ? put : del;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (v) {
            if (const int* i = std::get_if<int>(&*v)) {
                sqlite3_bind_int(st, 2, kind_int);
                sqlite3_bind_int(st, 3, *i);
            } else if (const float* f = std::get_if<float>(&*v)) {
                sqlite3_bind_int(st, 2, kind_float);
                sqlite3_bind_double(st, 3, *f);
            } else {
                const auto& s = std::get<std::string>(*v);
                sqlite3_bind_int(st, 2, kind_string);
                sqlite3_bind_text(st, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    if (!ok) err = sqlite3_errmsg(m_db);
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (!ok || !exec(m_db, "COMMIT", &err)) {
        exec(m_db, "ROLLBACK", nullptr);
        log::error("kv_store: save failed: " + err);
        return false;
    }
    m_dirty.clear();
    m_cleared = false;
    return true;
}

}  // namespace engine
