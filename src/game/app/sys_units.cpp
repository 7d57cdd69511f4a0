// Unit creation: a unit-table row, its template, the profile for the hero, the table's equipment
// and runes, the camera rig and the HUD. It knows units, profile, combat and world, so it sits in
// the wiring above them.
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/units/hero/unit_player.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/units/core/gune.h"
#include "game/units/core/unit_assets.h"
#include "game/units/core/unit_ex.h"
#include "game/ui/ui_manager.h"
#include "game/world/camera_root.h"

namespace game {

// Builds a unit in stages whose order matters: record and table row, template, record handed to
// the unit, equipment, runes and buffs, hero setup, and last the full hit points and other pools.
// Failures in the first two stages are logged and return null, with whatever was built destroyed.
// The helpers below work on the unit's record and expect its row to be found already. A hero with
// a saved profile skips the table's equipment, runes and buffs, but still goes through
// set_up_hero.
unit_ex* sys::create_unit(std::int32_t id, unit_ex* master) {
    player* profile = m_player.get();
    // There is one hero at a time: while it lives, asking again returns the same unit, and master,
    // the table row and the stat refill below are not touched.
    if (id == Constants::PlayerUnitId && profile)
        if (unit_ex* hero = profile->m_unit.get()) {
            if (camera_root* rig = m_player_cam.get()) rig->set_player();
            hero->m_activate = false;
            return hero;
        }

    auto record = std::make_unique<unit_data>();
    record->m_master = master;
    // The id has to be set before init(), since the row checked next is the one for this id.
    record->m_id = id;
    record->init();
    if (!record->m_t_unit) {
        engine::log::error("create_unit: no unit row " + std::to_string(id));
        return nullptr;
    }

    auto& w = get_world();
    const std::string& model = record->m_t_unit->m_model;
    const std::optional<std::string> text = read_text_asset(model);
    if (!text) {
        engine::log::error("create_unit: unit " + std::to_string(id) + " has no template '" + model + "'");
        return nullptr;
    }
    engine::prefab_result built = engine::build_prefab(w, *text, model);
    unit_ex* unit = built.ok() && built.root() ? built.root()->get_component<unit_ex>() : nullptr;
    if (!unit) {
        engine::log::error("create_unit: template '" + model + "' of unit " + std::to_string(id) +
                           (built.ok() ? " has no unit_ex" : " failed: " + built.error));
        // Every root is destroyed, not just the first, so a template that failed or lacks the
        // component leaves no stray objects in the world.
        for (engine::object* o : built.roots) w.destroy(*o);
        return nullptr;
    }
    unit->set_layer(unit_ex::unit_layer);
    unit->load_xml();
    unit->m_data = std::move(record);
    // record is empty after the move, so the rest of the method goes through this reference.
    unit_data& data = *unit->m_data;
    if (static_cast<e_unit_type>(data.m_t_unit->m_type) == e_unit_type::npc) unit->create_name_tag();
    data.m_unit = unit;

    // The message is handed over before equipment, runes and hit points are set. It carries a weak
    // reference, so it does not keep the unit alive.
    if (auto* bus = cmessage_center::instance()) {
        auto msg = std::make_shared<s_message>("create_unit");
        msg->m_object.emplace_back(engine::weak<unit_ex>(unit));
        bus->add_message(std::move(msg));
    }

    // Here the template's component decides who is the hero, whereas the early return above goes
    // by the id.
    const bool hero = unit->owner().get_component<unit_player>() != nullptr;
    // A saved profile brings the hero's own equipment and runes; everyone else, and a hero on
    // a first run, gets the unit row's.
    bool from_profile = false;
    if (hero && profile) {
        profile->m_unit = unit;
        from_profile = profile->load();
        if (!from_profile) profile->init_first();
        start_reset_timer();
    }
    if (!from_profile) {
        add_table_equipment(data);
        add_table_runes(data);
        for (std::int32_t buff : data.m_t_unit->m_buffers)
            if (buff != 0) data.add_buffer(unit, buff, 0);
    }
    if (hero) set_up_hero(*unit);
    // Runs after set_up_hero so that the runes added there are in the list too.
    data.init_gune();

    // The pools are filled from the maximums only now, when equipment, runes and buffs are in
    // place; filled earlier, they could miss what those add.
    data.set_hp(data.get_att(e_unit_attribute::e_max_hp));
    data.set_durability(data.get_att(e_unit_attribute::e_max_hp));
    data.set_mp(data.get_att(e_unit_attribute::e_max_mp));
    data.set_hp(data.get_att(e_unit_attribute::e_max_hp));
    data.set_stable(data.get_max_stable());

    if (engine::object* root = m_unit_root.get()) unit->owner().set_parent(root, false);
    m_units.emplace_back(unit);
    return unit;
}

void sys::add_table_equipment(unit_data& data) const {
    item_manager* items = m_item_manager.get();
    if (!items) return;
    const s_t_unit& row = *data.m_t_unit;
    player* profile = m_player.get();
    // Non-null only when this record is the profile's own hero, so no other unit's equipment
    // reaches the player's bag.
    player* hero = profile && profile->hero() == &data ? profile : nullptr;
    // Slot 0 is never filled: with a slot_count of 7, slots 1 to 6 would each get a piece.
    for (int slot = 1; slot < unit_data::slot_count; ++slot) {
        std::shared_ptr<item> piece =
            items->create_random_item(static_cast<e_item_slot>(slot), row.m_equip_quality);
        if (!piece) continue;
        if (piece->m_equip) {
            piece->m_equip->m_star = row.m_equip_star;
            piece->m_equip->set_level(row.m_equip_level);
        }
        // A first-run piece already worn there goes to a cell, its rune ending, rather than being lost.
        if (hero && data.m_items[static_cast<std::size_t>(slot)]) {
            hero->up_equip(piece);
            continue;
        }
        // A worn piece keeps its slot number in m_pos, equal to its index in m_items; change both
        // together.
        piece->m_pos = slot;
        data.m_items[static_cast<std::size_t>(slot)] = std::move(piece);
    }
}

void sys::add_table_runes(unit_data& data) const {
    for (std::int32_t id : data.m_t_unit->m_gunes) {
        if (id == 0) continue;
        const s_t_gune* row = game_data::instance().get_t_gune(id);
        // A missing row costs the unit that one rune; the remaining ids are still read.
        if (!row) {
            engine::log::error("create_unit: unit " + std::to_string(data.m_id) + " names missing rune " +
                               std::to_string(id));
            continue;
        }
        auto rune = std::make_shared<gune>();
        rune->m_t_gune = row;
        rune->m_lock = true;
        // A plain pointer to the record that holds the rune. create_unit has already moved the
        // record into the unit, and moving the owning pointer does not change the record's
        // address.
        rune->m_unit_data = &data;
        data.m_gunes.push_back(std::move(rune));
    }
}

void sys::set_up_hero(unit_ex& unit) {
    if (player* profile = m_player.get()) {
        profile->m_unit = &unit;
        unit.change_fashion(game_data::instance().get_t_fashion(profile->m_select_fashion_id));
    }
    if (camera_root* rig = m_player_cam.get()) {
        if (engine::object* cam = rig->m_cam.get()) cam->set_active(true);
        // The target is set before the rig is switched on, so the rig does not start with an old
        // unit.
        rig->m_unit = &unit;
        rig->owner().set_active(true);
    }
    // The HUD comes up a moment after the hero, once the map has settled.
    if (auto* bus = cmessage_center::instance()) {
        // The hero's root may be destroyed within the 0.1 s delay, so the action holds a weak
        // reference and checks it first.
        const engine::weak<sys> self(this);
        bus->add_delay_action("", 0.1f, [self] {
            if (!self) return;
            if (ui_manager* screens = self->m_ui_manager.get()) screens->show("main_gui");
            if (engine::object* ui = self->m_ui_root.get())
                if (engine::object* attr = ui->find("ui_attr_change")) attr->set_active(true);
        });
    }
    unit_data& data = *unit.m_data;
    // The loop goes by reference because each rune keeps the address of its table row; with a
    // copy, that pointer would dangle. Rows with role 1 are added on a first run and after a
    // loaded profile alike.
    for (const s_t_gune& row : game_data::instance().m_gunes) {
        if (row.m_role != 1) continue;
        auto rune = std::make_shared<gune>();
        rune->m_t_gune = &row;
        rune->m_unit_data = &data;
        data.m_gunes.push_back(std::move(rune));
    }
}

}  // namespace game
