/*
 * Switches its object on or off on bus messages, after filtering them by type and id.
 */
#include "game/world/unit_tipeffect.h"

#include "engine/core/object.h"
#include "game/core/cmessage_center.h"

namespace game {

static const engine::register_component<unit_tipeffect> registration{"unit_tipeffect"};

void unit_tipeffect::awake() {
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_handle(this);
}

void unit_tipeffect::on_destroy() {
    if (cmessage_center* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void unit_tipeffect::Init(std::int32_t _type, const std::string& _id) {
    type = _type;
    id = _id;
}

void unit_tipeffect::message(s_message& msg) {
    // The type is compared even when it is 0, while an empty id accepts every id. For type 2 and
    // id "a", ints {2} with no values passes; ints {2} with value "b" is ignored.
    if (!msg.m_ints.empty() && msg.m_ints.front() != type) return;
    if (!id.empty() && !msg.m_values.empty() && msg.m_values.front() != id) return;
    if (msg.m_type == "hide_tip_effect")
        owner().set_active(false);
    else if (msg.m_type == "display_tip_effect")
        owner().set_active(true);
}

}  // namespace game
