#pragma once
// The one component of its kind in a world (a root object, a message bus). The place is a world
// service, so each world sees only its own and the place goes with its world.
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {

template <class T>
class world_instance {
public:
    // The instance of the running world (world::current()); null without one.
    static T* get() {
        world* w = world::current();
        return w ? in(*w) : nullptr;
    }
    // The instance of `w`; null when none has claimed the place or it is destroyed.
    static T* in(const world& w) {
        const auto* place = w.find_service<world_instance>();
        return place ? place->m_instance.get() : nullptr;
    }
    // Takes the place in `w` for `c`; false when another live instance holds it.
    static bool claim(world& w, T& c) {
        auto& place = w.service<world_instance>();
        if (T* held = place.m_instance.get(); held && held != &c) return false;
        place.m_instance = &c;
        return true;
    }

private:
    weak<T> m_instance;
};

}  // namespace engine
