/*
 * Counts the "create_only" messages it hears on the bus between start and destruction, and takes
 * its own object out of the world once they exceed the limit.
 */
#include "game/world/unit_anvil.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/cmessage_center.h"

namespace game {

static const engine::register_component<unit_anvil> registration{"unit_anvil"};

void unit_anvil::start() {
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_handle(this);
}

void unit_anvil::on_destroy() {
    if (cmessage_center* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void unit_anvil::message(s_message& msg) {
    if (msg.m_type != "create_only") return;
    // With max_num 1, the first message brings the count to 1 and the object stays; the second
    // makes it 2 and removes it.
    if (++clear_count > max_num) remove();
}

void unit_anvil::remove() {
    if (cmessage_center* bus = cmessage_center::instance()) bus->remove_handle(this);
    get_world().destroy(owner());
}

}  // namespace game
