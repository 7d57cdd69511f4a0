/*
 * Announces the hero's entry into a named area: the trigger checks the store for an earlier visit,
 * then posts an "enter_area" message with the translated name and a first-visit flag. The code
 * given to Init selects both the store key and the text.
 */
#include "game/world/unit_area.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/core/cmessage_center.h"
#include "game/data/game_data.h"
#include "game/units/hero/unit_interact.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<unit_area> registration{"unit_area"};

void unit_area::Init(const std::string& code) {
    m_name_code = code;
    if (unit_interact* interact = owner().get_component<unit_interact>()) interact->sleep();
}

void unit_area::on_trigger_enter(engine::component& other) {
    if (!other.owner().get_component<unit_player>()) return;
    engine::kv_store& store = get_world().service<engine::kv_store>();
    const std::string key = "first_area_" + m_name_code;
    // Has to be read before the write below, after which the key exists and a first visit would
    // look like a repeat.
    const bool first = !store.has_key(key);
    if (first) store.set_string(key, "");
    auto msg = std::make_shared<s_message>("enter_area");
    msg->m_values = {game_data::instance().get_t_language(m_name_code)};
    msg->m_bools = {first};
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_message(std::move(msg));
}

}  // namespace game
