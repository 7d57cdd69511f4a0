#pragma once
// Walks over the shown part of an object tree: the object and its descendants that are active
// and not being destroyed (an undressed piece lingers until the frame ends), parents first.
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace game {

inline bool is_shown(const engine::object& o) { return o.active_self() && !o.is_destroying(); }

// `visit` returns false to leave the object's children out.
template <class F>
void visit_shown(engine::object& o, F&& visit) {
    if (!is_shown(o) || !visit(o)) return;
    for (std::size_t i = 0; i < o.children().size(); ++i) visit_shown(*o.children()[i], visit);
}

// The shown objects of a tree in that order, taken before a caller moves any of them.
inline std::vector<engine::object*> shown_objects(engine::object& root) {
    std::vector<engine::object*> out;
    visit_shown(root, [&out](engine::object& o) {
        out.push_back(&o);
        return true;
    });
    return out;
}

// The first shown object of that name under `root` (root excluded) not on layer `skip_layer`.
inline engine::object* find_shown(engine::object& root, std::string_view name, int skip_layer = -1) {
    engine::object* found = nullptr;
    for (std::size_t i = 0; i < root.children().size() && !found; ++i)
        visit_shown(*root.children()[i], [&](engine::object& o) {
            if (found) return false;
            if (o.name() == name && o.layer() != skip_layer) found = &o;
            return !found;
        });
    return found;
}

}  // namespace game
