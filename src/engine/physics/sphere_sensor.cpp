/*
 * Turns one sphere query per poll into enter and exit calls by comparing the colliders touched now
 * with those kept from the last poll. The lists are compared by registration serial, and the
 * differences go to the components on the sensor's own object. Hooks run in the middle of this, so
 * the lists are settled first and receivers and colliders are looked up again before each call.
 */
#include "engine/physics/sphere_sensor.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

// Whether a collider is still the registration it was when it was listed.
collider* still_registered(const weak<collider>& body, std::uint64_t serial) {
    collider* c = body.get();
    return c && c->body() && c->serial() == serial ? c : nullptr;
}

}  // namespace

void sphere_sensor::poll() {
    if (!is_active_and_enabled()) return;
    const glm::vec3 c = get_transform().transform_point(m_center);
    m_now.clear();
    for (collider* other :
         get_world().service<physics_world>().overlap_sphere(c, m_radius, m_mask, trigger_query::ignore))
        if (&other->owner() != &owner()) m_now.push_back({other->serial(), other});
    // Both lists must already be in serial order; nothing sorts them here, so the order of the
    // query's answer counts. With 3, 5 kept and 5, 8 found, 3 has left and 8 has entered.
    auto by_serial = [](const touch& a, const touch& b) { return a.serial < b.serial; };
    std::vector<touch> left, entered;
    std::set_difference(m_touching.begin(), m_touching.end(), m_now.begin(), m_now.end(),
                        std::back_inserter(left), by_serial);
    std::set_difference(m_now.begin(), m_now.end(), m_touching.begin(), m_touching.end(),
                        std::back_inserter(entered), by_serial);
    // Swapped before any hook runs: a hook that disables the sensor clears m_touching, and a later
    // swap would fill it again.
    std::swap(m_touching, m_now);
    if (left.empty() && entered.empty()) return;

    // A hook may disable or destroy colliders and components: look each up again before it hears.
    std::vector<weak<component>> receivers;
    for (const auto& r : owner().components()) receivers.emplace_back(r.get());
    auto deliver = [&](bool entering, const touch& t) {
        for (auto& h : receivers) {
            collider* other = still_registered(t.body, t.serial);
            component* r = h.get();
            if (!other || !is_active_and_enabled()) return;
            if (!r || !r->is_active_and_enabled()) continue;
            if (entering)
                r->on_trigger_enter(*other);
            else
                r->on_trigger_exit(*other);
        }
    };
    for (const touch& t : left) deliver(false, t);
    for (const touch& t : entered) deliver(true, t);
}

}  // namespace engine
