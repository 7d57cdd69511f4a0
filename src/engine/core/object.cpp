/*
 * Maintains the scene tree and the active and destroying flags that each object caches for itself
 * and its ancestors together. An object is owned by its parent's m_children, or by the world's
 * m_roots when it has no parent. Changes to activity or parent follow one order: note whether the
 * object was active, make the change, call refresh_hierarchy, then notify_activation. The world is
 * therefore told to wake or disable components only once the cached flags are right.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

object::object(world& w, std::string name) : m_world(w), m_name(std::move(name)), m_transform(*this) {}

object::~object() = default;

void object::refresh_hierarchy() {
    const bool active = m_active && (!m_parent || m_parent->m_active_in_hierarchy);
    const bool destroying = m_destroying || (m_parent && m_parent->m_destroying_in_hierarchy);
    // Children derive their flags from these two, so if neither changed the whole subtree is
    // already right and the walk stops.
    if (active == m_active_in_hierarchy && destroying == m_destroying_in_hierarchy) return;
    m_active_in_hierarchy = active;
    m_destroying_in_hierarchy = destroying;
    for (auto& c : m_components) c->m_owner_live = is_live();
    for (auto& ch : m_children) ch->refresh_hierarchy();
}

void object::set_active(bool active) {
    if (m_active == active) return;
    const bool was_active = active_in_hierarchy();
    m_active = active;
    refresh_hierarchy();
    notify_activation(was_active);
}

void object::notify_activation(bool was_active) {
    const bool now_active = active_in_hierarchy();
    if (was_active == now_active) return;
    if (now_active)
        m_world.wake(*this);
    else {
        // Children first, as the engine this stands in for does.
        std::vector<object*> stack{this};
        // Gathered in full before the first disable, so that a hook which changes the tree cannot
        // disturb the walk.
        std::vector<component*> order;
        while (!stack.empty()) {
            object* o = stack.back();
            stack.pop_back();
            for (auto& c : o->m_components) order.push_back(c.get());
            // A child that is itself inactive was already off before this change, so its subtree
            // is left out.
            for (auto& ch : o->m_children)
                if (ch->m_active) stack.push_back(ch.get());
        }
        for (component* c : order) m_world.disable(*c);
    }
}

void object::set_parent(object* new_parent, bool keep_world_position) {
    if (new_parent == m_parent) return;
    for (const object* p = new_parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    // Pose and activity are read while the old parent still applies; both are needed after the
    // move.
    const glm::vec3 world_pos = m_transform.position();
    const glm::quat world_rot = m_transform.rotation();
    const bool was_active = active_in_hierarchy();

    std::unique_ptr<object> self;
    auto& from = m_parent ? m_parent->m_children : m_world.m_roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership is taken out first, because erasing a pointer that still held this object would
    // delete it.
    self = std::move(*it);
    from.erase(it);
    m_parent = new_parent;
    (new_parent ? new_parent->m_children : m_world.m_roots).push_back(std::move(self));
    refresh_hierarchy();
    m_transform.mark_changed();

    if (keep_world_position) {
        m_transform.set_position(world_pos);
        m_transform.set_rotation(world_rot);
    }
    notify_activation(was_active);
    // Being destroyed (asked for, or torn down with a former parent) follows the object.
    if (m_destroying) m_world.m_pending_object_destroys.emplace_back(this);
}

void object::set_as_first_sibling() {
    auto& siblings = m_parent ? m_parent->m_children : m_world.m_roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    // The rotation keeps the others in order: moving c in a, b, c, d gives c, a, b, d.
    if (it != siblings.end()) std::rotate(siblings.begin(), it, it + 1);
}

object* object::child(std::string_view name) const {
    for (const auto& c : m_children)
        if (c->m_name == name && !c->m_destroying) return c.get();
    return nullptr;
}

object* object::find(std::string_view path) const {
    const object* o = this;
    while (!path.empty()) {
        // Empty steps are skipped, so "/a//b" finds the same object as "a/b", and an empty path
        // gives this object.
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        if (!step.empty()) {
            o = o->child(step);
            if (!o) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<object*>(o);
}

std::string object::path() const { return m_parent ? m_parent->path() + "/" + m_name : m_name; }

object& object::create_child(std::string name) {
    auto o = std::make_unique<object>(m_world, std::move(name));
    o->m_parent = this;
    // A new object starts out flagged active, so under an inactive or dying parent its flags must
    // be corrected here.
    o->refresh_hierarchy();
    object& ref = *o;
    m_children.push_back(std::move(o));
    return ref;
}

component& object::attach(std::unique_ptr<component> c) {
    component& ref = *c;
    ref.m_owner = this;
    ref.m_owner_live = is_live();
    m_components.push_back(std::move(c));
    // A kept null answer would hide the new component, so lookups are dropped before the world
    // hears of it.
    components_changed();
    m_world.component_added(ref);
    return ref;
}

}  // namespace engine
