#pragma once
// A table container keyed by id that keeps rows in the order they were added. A repeated key replaces
// the record in place, keeping its first position (the loader refuses repeats before they get here).
// Records live in a deque, so references to them stay valid while the table lives.
#include <cstddef>
#include <deque>
#include <unordered_map>
#include <utility>

namespace game {

template <class K, class R>
class table_dict {
public:
    // Adds `record` under `key`, replacing an earlier record of that key in place.
    void put(const K& key, R record) {
        auto [it, added] = m_index.try_emplace(key, m_rows.size());
        if (added)
            m_rows.push_back(std::move(record));
        else
            m_rows[it->second] = std::move(record);
        m_last = it->second;
    }
    // The record of `key`, or null.
    const R* find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_rows[it->second];
    }
    R* find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_rows[it->second];
    }
    // The record that the last row of the table filled, or null when empty.
    const R* last_added() const { return m_rows.empty() ? nullptr : &m_rows[m_last]; }

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    // Records in the order their keys were first added.
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }
    auto begin() { return m_rows.begin(); }
    auto end() { return m_rows.end(); }

private:
    std::deque<R> m_rows;
    std::unordered_map<K, std::size_t> m_index;
    std::size_t m_last = 0;
};

}  // namespace game
