#pragma once
// Listeners of a widget event (a click, a changed value). Each listener belongs to a component
// and is held weakly: it is skipped once its owner is destroyed or being destroyed. A listener
// may add or remove listeners while it runs: one added then first runs on the next call, one
// removed is not called again, even later in the same call.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

template <class... Args>
class listeners {
public:
    using id = std::uint64_t;

    id add(const component& owner, std::function<void(Args...)> call) {
        m_entries.push_back(
            std::make_unique<entry>(entry{m_next_id, weak<const component>(&owner), std::move(call)}));
        return m_next_id++;
    }
    void remove(id which) {
        for (auto& e : m_entries)
            if (e->key == which) e->removed = true;
        compact();
    }
    void clear() {
        for (auto& e : m_entries) e->removed = true;
        compact();
    }
    // Listeners that would still be called (their owners alive).
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& e : m_entries) n += callable(*e) ? 1 : 0;
        return n;
    }

    void invoke(const Args&... args) {
        ++m_depth;
        const std::size_t n = m_entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Entries are boxed: adding during a call moves the pointers, never the entry running.
            entry& e = *m_entries[i];
            if (callable(e)) e.call(args...);
        }
        --m_depth;
        compact();
    }

private:
    struct entry {
        id key;
        weak<const component> owner;
        std::function<void(Args...)> call;
        bool removed = false;
    };
    static bool callable(const entry& e) {
        if (e.removed) return false;
        const component* c = e.owner.get();
        return c && !c->is_destroying();
    }
    // Drops removed and orphaned entries, never while a call walks the list.
    void compact() {
        if (m_depth > 0) return;
        std::erase_if(m_entries, [](const auto& e) { return e->removed || !e->owner.get(); });
    }

    std::vector<std::unique_ptr<entry>> m_entries;
    id m_next_id = 1;
    int m_depth = 0;
};

}  // namespace engine
