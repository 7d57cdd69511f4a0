/*
 * Listens on the message bus from start() to on_destroy() and answers "enter_area" by writing the
 * area's name on one of two banners and replaying that banner's tweens.
 */
#include "game/ui/ui_information.h"

#include "engine/core/object.h"
#include "game/core/cmessage_center.h"
#include "game/ui/tweens.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_information> registration{"ui_information"};

void ui_information::start() {
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_handle(this);
}

void ui_information::on_destroy() {
    if (cmessage_center* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void ui_information::message(s_message& msg) {
    // The first value and first flag are read below, so a message lacking either is ignored.
    if (msg.m_type != "enter_area" || msg.m_values.empty() || msg.m_bools.empty()) return;
    // A true flag picks the discovery banner, false the plain area name.
    const char* banner = msg.m_bools[0] ? "achievement" : "areaname";
    engine::object* shown = owner().child(banner);
    if (!shown) return;
    set_child_text(*shown, "name", msg.m_values[0]);
    restart_tweens(*shown);
}

}  // namespace game
