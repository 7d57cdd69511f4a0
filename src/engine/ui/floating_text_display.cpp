#include "engine/ui/floating_text_display.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

static const register_component<floating_text_display> registration{"floating_text_display"};

void floating_text_display::describe(fields<floating_text_display>& f) {
    f("m_lifetime", &floating_text_display::m_lifetime);
}

void floating_text_display::show(std::string text, std::string color, glm::vec3 point) {
    m_entries.push_back({std::move(text), std::move(color), point, {}, 0.0f});
}

void floating_text_display::show(std::string text, std::string color, object& follow) {
    m_entries.push_back(
        {std::move(text), std::move(color), follow.get_transform().position(), weak<object>(&follow), 0.0f});
}

void floating_text_display::update() {
    const float dt = time().delta_time;
    for (floating_text& e : m_entries) {
        e.age += dt;
        if (const object* o = e.follow.get()) e.point = o->get_transform().position();
    }
    // Entries are kept in the order shown, so the expired ones lead.
    const auto live = std::find_if(m_entries.begin(), m_entries.end(),
                                   [this](const floating_text& e) { return e.age < m_lifetime; });
    m_entries.erase(m_entries.begin(), live);
}

}  // namespace engine
