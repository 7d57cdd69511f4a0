/*
 * Tracks the pointer through the enter and exit events in is_in, which on_drop reads to decide
 * whether to take the dropped object as a child.
 */
#include "game/ui/drop_slot.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

static const engine::register_component<drop_slot> registration{"drop_slot"};

void drop_slot::on_pointer_enter() {
    engine::log::info("OnPointerEnter ");
    is_in = true;
}

void drop_slot::on_pointer_exit() {
    engine::log::info("OnPointerExit ");
    is_in = false;
}

void drop_slot::on_drop(engine::object* dropped) {
    engine::log::info("ondrop " + (dropped ? dropped->path() : std::string("nothing")));
    if (is_in && dropped) SetPos_Parent(*dropped, owner());
}

void drop_slot::SetPos_Parent(engine::object& target, engine::object& parent) {
    target.set_parent(&parent);
    // Set after the change of parent, so the object ends up at the slot's position.
    target.get_transform().set_position(parent.get_transform().position());
}

}  // namespace game
