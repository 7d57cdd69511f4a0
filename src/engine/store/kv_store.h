#pragma once
// The device's key-value store: one SQLite file. Sets are kept in memory until save(), which
// writes them in one transaction, so a process killed between saves loses only unsaved sets.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class kv_store {
public:
    kv_store() = default;  // in memory only, until open()
    ~kv_store();
    kv_store(const kv_store&) = delete;
    kv_store& operator=(const kv_store&) = delete;

    // Opens (creating) the file and reads every entry. False with a reason when it cannot.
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
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);

    // Writes every change since the last save durably. False (logged) when the write failed;
    // the changes stay pending for the next save.
    bool save();

private:
    using value = std::variant<int, float, std::string>;
    void set(std::string_view key, value v);

    sqlite3* m_db = nullptr;
    std::map<std::string, value, std::less<>> m_values;
    std::map<std::string, std::optional<value>, std::less<>> m_dirty;  // nullopt: deleted
    bool m_cleared = false;
};

}  // namespace engine
