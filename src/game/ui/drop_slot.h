#pragma once
// A drop target: it remembers whether the pointer is over it, and something dropped while it is
// becomes its child, moved onto it.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace engine {
class object;
}

namespace game {

class drop_slot : public engine::component {
public:
    static void describe(engine::fields<drop_slot>&) {}

    bool is_in = false;

    void on_pointer_enter();
    void on_pointer_exit();
    void on_drop(engine::object* dropped);
    static void SetPos_Parent(engine::object& target, engine::object& parent);
};

}  // namespace game
