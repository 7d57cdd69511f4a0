#pragma once
// Fills table containers from table assets: one call per table, in the catalogue's order. Each
// call opens the asset, reads every data row (row 1 on, unless told) into a record through the
// record's `read`, and puts it into the container. Any failure throws `table_failure`.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/data/cvs.h"
#include "game/data/table_error.h"
#include "game/data/tables/row_reader.h"
#include "game/data/tables/table_dict.h"

namespace game {

// Parses the table asset `file` into `table`; false with the cause when it is missing or broken.
using table_opener = std::function<bool(cvs& table, const std::string& file, std::string& error)>;

class table_loader {
public:
    table_loader(table_opener open, text_lookup texts);

    // Calls `each(row_reader)` for every row from `first_row` to the last.
    template <class Each>
    void rows(const std::string& file, int first_row, Each each) {
        open(file);
        for (int y = first_row; y < m_table.get_length(); ++y) each(row_reader(m_table, file, y, m_texts));
    }

    // Every row appended in file order.
    template <class R>
    void list(const std::string& file, std::vector<R>& out) {
        rows(file, 1, [&](const row_reader& r) { out.push_back(R::read(r)); });
    }
    // Keyed by `key_of(row_reader)`; a key met twice fails the later row, naming both lines (one row
    // silently replacing another hides a content mistake).
    template <class K, class R, class Key>
    void dict(const std::string& file, table_dict<K, R>& out, Key key_of) {
        key_lines<K> seen;
        rows(file, 1, [&](const row_reader& r) {
            K key = key_of(r);
            seen.add(r, key);
            out.put(key, R::read(r));
        });
    }
    // One record: every row replaces it, so the last row stays.
    template <class R>
    void last_row(const std::string& file, std::optional<R>& out) {
        rows(file, 1, [&](const row_reader& r) { out = R::read(r); });
    }
    // One record from data row 1 only; stays empty when the table has no data rows.
    template <class R>
    void first_row(const std::string& file, std::optional<R>& out) {
        open(file);
        if (m_table.get_length() > 1) out = R::read(row_reader(m_table, file, 1, m_texts));
    }

    // Ends the load with `reason` at a row and column (-1: the whole row) of the table read last,
    // for rules that look at the whole table once it is read.
    [[noreturn]] void fail(int row, int column, std::string reason) const;

    // The line each key of one table was first read on; a second row of a key fails the load.
    template <class K>
    class key_lines {
    public:
        void add(const row_reader& r, const K& key) {
            const int line = r.line();
            auto [it, added] = m_lines.try_emplace(key, line);
            if (!added)
                r.fail(-1, "repeated key " + key_name(key) + ", first on line " + std::to_string(it->second));
        }

    private:
        static std::string key_name(const std::string& key) { return "'" + key + "'"; }
        template <class N>
        static std::string key_name(N key) {
            return std::to_string(key);
        }
        std::unordered_map<K, int> m_lines;
    };

private:
    void open(const std::string& file);

    cvs m_table;
    table_opener m_open;
    text_lookup m_texts;
};

// Key readers for `dict`: an int column, two int columns summed, a text column. A sum that does not
// fit a 32-bit id fails the row: it would wrap onto another record's key.
inline auto key_int(int column) {
    return [column](const row_reader& r) { return r.get_int(column); };
}
inline auto key_sum(int first, int second) {
    return [first, second](const row_reader& r) {
        const std::int32_t a = r.get_int(first), b = r.get_int(second);
        const std::int64_t key = std::int64_t{a} + b;
        if (key < std::numeric_limits<std::int32_t>::min() || key > std::numeric_limits<std::int32_t>::max())
            r.fail(-1,
                   "the key " + std::to_string(a) + " + " + std::to_string(b) + " does not fit a 32-bit id");
        return static_cast<std::int32_t>(key);
    };
}
inline auto key_text(int column) {
    return [column](const row_reader& r) { return r.get_text(column); };
}

}  // namespace game
