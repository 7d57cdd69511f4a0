/*
 * Queues texts with their birth time; each update drops the expired ones and moves the others
 * along with the objects they follow. Checking only the front is enough because one lifetime
 * serves all entries and they are appended in time order.
 */
#include "engine/ui/floating_text_display.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

static const register_component<floating_text_display> registration{"floating_text_display"};

void floating_text_display::describe(fields<floating_text_display>& f) {
    f("m_lifetime", &floating_text_display::m_lifetime);
}

void floating_text_display::show(std::string text, std::string color, glm::vec3 point) {
    m_entries.push_back({std::move(text), std::move(color), point, {}, time().time});
}

void floating_text_display::show(std::string text, std::string color, object& follow) {
    ++m_following;
    m_entries.push_back({std::move(text), std::move(color), follow.get_transform().position(),
                         weak<object>(&follow), time().time});
}

void floating_text_display::update() {
    // Entries are kept in the order shown, so the expired ones lead.
    const double now = time().time;
    while (!m_entries.empty() && now - m_entries.front().born >= m_lifetime) {
        // Only texts made with an object were counted, so only those are taken off.
        if (m_entries.front().follow != weak<object>()) --m_following;
        m_entries.pop_front();
    }
    // Fixed texts do not move, so without followers the scan is skipped.
    if (m_following == 0) return;
    for (floating_text& e : m_entries)
        if (const object* o = e.follow.get()) e.point = o->get_transform().position();
}

}  // namespace engine
