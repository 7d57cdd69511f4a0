/*
 * Builds one-collider objects for tests: `placed` creates the object and sets its position and
 * layer, then `box` and `sphere` add a collider to it and set its shape and trigger flag. They
 * return references, so a test can go on changing what it made.
 */
#pragma once
// Small scenes for the physics tests: objects with one collider each, placed and layered.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace physics_test {

inline engine::object& placed(engine::world& w, const std::string& name, glm::vec3 position, int layer = 0) {
    engine::object& o = w.create_object(name);
    o.get_transform().set_position(position);
    o.set_layer(layer);
    return o;
}

// `size` is the full edge length: width 1 centred at x = 5 puts the faces at 4.5 and 5.5.
inline engine::box_collider& box(engine::world& w, const std::string& name, glm::vec3 center, glm::vec3 size,
                                 int layer = 0, bool trigger = false) {
    auto& c = placed(w, name, center, layer).add_component<engine::box_collider>();
    c.set_size(size);
    c.set_trigger(trigger);
    return c;
}

inline engine::sphere_collider& sphere(engine::world& w, const std::string& name, glm::vec3 center,
                                       float radius, int layer = 0, bool trigger = false) {
    auto& c = placed(w, name, center, layer).add_component<engine::sphere_collider>();
    c.set_radius(radius);
    c.set_trigger(trigger);
    return c;
}

}  // namespace physics_test
