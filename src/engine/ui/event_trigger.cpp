/*
 * Keeps callbacks by event type and calls the matching ones on a send. Clearing during a send only
 * marks entries and empties their callbacks; the outermost send erases them when it finishes, so
 * the list is not shortened under a running loop.
 */
#include "engine/ui/event_trigger.h"

#include <algorithm>

namespace engine {

static const register_component<event_trigger> registration{"event_trigger"};

event_trigger::entry& event_trigger::add_entry(event_trigger_type type) {
    // Boxed, so the returned reference stays valid when later additions grow the vector.
    m_triggers.push_back(std::make_unique<entry>(entry{type, {}}));
    return *m_triggers.back();
}

bool event_trigger::handles(event_trigger_type type) const {
    return std::any_of(m_triggers.begin(), m_triggers.end(),
                       [&](const auto& e) { return !e->cleared && e->event_id == type; });
}

void event_trigger::clear() {
    for (auto& e : m_triggers) {
        e->cleared = true;
        e->callback.clear();
    }
    if (m_sending == 0) drop_cleared();
}

void event_trigger::drop_cleared() {
    std::erase_if(m_triggers, [](const auto& e) { return e->cleared; });
}

bool event_trigger::handles_drag() const {
    return handles(event_trigger_type::begin_drag) || handles(event_trigger_type::drag) ||
           handles(event_trigger_type::end_drag);
}

void event_trigger::send(event_trigger_type type, const pointer_event_data& data) {
    // By index: a callback may add entries, or clear them (dropped once the send is over).
    ++m_sending;
    // The size is read again at each step, so an entry a callback adds for this event runs in the
    // same send; hiding the trigger stops the rest.
    for (std::size_t i = 0; i < m_triggers.size() && is_active_and_enabled(); ++i)
        if (!m_triggers[i]->cleared && m_triggers[i]->event_id == type) m_triggers[i]->callback.invoke(data);
    if (--m_sending == 0) drop_cleared();
}

}  // namespace engine
