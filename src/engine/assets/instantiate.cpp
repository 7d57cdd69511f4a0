#include "engine/assets/instantiate.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct copied_component {
    const component* original;
    component* copy;
    const component_type* type;
};

class tree_copier {
public:
    explicit tree_copier(world& w) : m_world(w) {}

    // Depth first, each object before its children and children in order, as a recursive copy
    // would go; a stack of its own keeps a deep tree off the call stack.
    object& copy_tree(const object& original, object* parent) {
        object& top = copy_object(original, parent);
        m_top = &top;
        std::vector<std::pair<const object*, object*>> pending;  // an original, its parent's copy
        push_children(original, top, pending);
        while (!pending.empty()) {
            const auto [child, copied_parent] = pending.back();
            pending.pop_back();
            push_children(*child, copy_object(*child, copied_parent), pending);
        }
        return top;
    }

    void copy_fields() {
        const copy_remap remap = [this](tracked* t) -> tracked* {
            auto it = m_map.find(t);
            return it == m_map.end() ? t : it->second;
        };
        for (const auto& c : m_components)
            for (const auto& f : c.type->fields)
                if (f.copy) f.copy(*c.original, *c.copy, remap);
    }

private:
    // One object with its components, without its children.
    object& copy_object(const object& original, object* parent) {
        object& copy =
            parent ? parent->create_child(original.name()) : m_world.create_object(original.name());
        m_map.emplace(&original, &copy);
        copy.set_active(original.active_self());
        copy.set_layer(original.layer());
        copy.set_tag(original.tag());
        const transform& from = original.get_transform();
        transform& to = copy.get_transform();
        to.set_local_position(from.local_position());
        to.set_local_rotation(from.local_rotation());
        to.set_local_scale(from.local_scale());

        for (const auto& c : original.components()) {
            const component_type* type = component_registry::global().type_of(*c);
            if (!type) {
                log::warning("instantiate: " + original.path() +
                             " has a component of an unregistered type, not copied");
                continue;
            }
            component& made = copy.add_component(type->make());
            made.set_enabled(c->enabled());
            m_map.emplace(c.get(), &made);
            m_components.push_back({c.get(), &made, type});
        }
        return copy;
    }

    // Queues the children of `original` to be copied under `copy`, the first on top. A copy placed
    // inside its own original is no child to copy: it would copy itself without end.
    void push_children(const object& original, object& copy,
                       std::vector<std::pair<const object*, object*>>& pending) const {
        const auto& children = original.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (!(*it)->is_destroying() && it->get() != m_top) pending.emplace_back(it->get(), &copy);
    }

    world& m_world;
    const object* m_top = nullptr;  // the copy of the tree's root
    std::unordered_map<const tracked*, tracked*> m_map;
    std::vector<copied_component> m_components;
};

}  // namespace

object& instantiate(const object& original, object* parent) {
    world& w = original.get_world();
    tree_copier copier(w);
    world::construction_scope scope(w);
    object& copy = copier.copy_tree(original, parent);
    copier.copy_fields();
    return copy;
}

}  // namespace engine
