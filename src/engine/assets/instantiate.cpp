#include "engine/assets/instantiate.h"

#include <unordered_map>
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

    object& copy_tree(const object& original, object* parent) {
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
        for (const auto& child : original.children())
            if (!child->is_destroying()) copy_tree(*child, &copy);
        return copy;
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
    world& m_world;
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
