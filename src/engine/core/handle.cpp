/*
 * Keeps the slot table behind weak handles: a tracked item takes a slot when constructed and
 * returns it when destroyed, and a handle resolves only while its generation equals the slot's.
 */
#include "engine/core/handle.h"

namespace engine {
namespace {

struct slot {
    tracked* item = nullptr;
    std::uint32_t generation = 0;
};

// One table for the process: only the main thread creates, destroys or resolves items.
struct handle_table {
    std::vector<slot> slots;
    std::vector<std::uint32_t> free_slots;
};

handle_table& table() {
    static handle_table instance;
    return instance;
}

}  // namespace

tracked::tracked() {
    auto& t = table();
    if (t.free_slots.empty()) {
        t.slots.push_back({});
        m_handle_index = static_cast<std::uint32_t>(t.slots.size() - 1);
    } else {
        m_handle_index = t.free_slots.back();
        t.free_slots.pop_back();
    }
    slot& s = t.slots[m_handle_index];
    s.item = this;
    // A slot reused after generation 5 gets 6, so handles still holding 5 stop resolving.
    if (++s.generation == 0) s.generation = 1;  // 0 stays reserved for null
    m_handle_generation = s.generation;
}

tracked::~tracked() {
    auto& t = table();
    t.slots[m_handle_index].item = nullptr;
    t.free_slots.push_back(m_handle_index);
}

namespace detail {
tracked* resolve_handle(std::uint32_t index, std::uint32_t generation) {
    const auto& t = table();
    if (index >= t.slots.size()) return nullptr;
    const slot& s = t.slots[index];
    // A freed slot keeps its generation until reuse, so an old handle can still match here and
    // then gets the null item.
    return s.generation == generation ? s.item : nullptr;
}
}  // namespace detail

}  // namespace engine
