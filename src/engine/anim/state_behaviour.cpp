/*
 * Finds state behaviour types and their fields by name, in one registry built on first use so that
 * static registrations can reach it in any order.
 */
#include "engine/anim/state_behaviour.h"

#include <algorithm>

namespace engine {

const behaviour_field* behaviour_type::field(std::string_view field_name) const {
    for (const auto& f : fields)
        if (f.name == field_name) return &f;
    return nullptr;
}

behaviour_registry& behaviour_registry::global() {
    static behaviour_registry instance;
    return instance;
}

// A later type replaces an earlier one of the same name. Pointers from find do not survive this
// call.
void behaviour_registry::add(behaviour_type type) {
    std::erase_if(m_types, [&](const behaviour_type& t) { return t.name == type.name; });
    m_types.push_back(std::move(type));
}

const behaviour_type* behaviour_registry::find(std::string_view name) const {
    for (const auto& t : m_types)
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace engine
