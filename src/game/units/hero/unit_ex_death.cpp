// Death and revival of a unit: the kill's rewards and map events, a revive rune's self-revival,
// the forced death of map scripts, and the way back.
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/store/kv_store.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/profile/task_manager.h"
#include "game/units/core/gune.h"
#include "game/units/look/unit_die.h"
#include "game/units/core/unit_ex.h"
#include "game/units/ai/unit_move.h"
#include "game/units/hero/unit_player.h"

namespace game {

namespace {

constexpr std::int32_t revive_rune = static_cast<std::int32_t>(e_gune::e_fu_su);
constexpr float rune_revive_seconds = 3.0f;
constexpr float defeat_seconds = 1.0f;

// A delayed action of the bus that goes with the unit.
void after(unit_ex& u, const char* name, float seconds, std::function<void(unit_ex&)> action) {
    cmessage_center* bus = cmessage_center::instance();
    if (!bus) return;
    // The action holds the unit weakly: a unit destroyed during the wait is not called, where a
    // raw pointer would dangle.
    const engine::weak<unit_ex> self(&u);
    bus->add_delay_action(
        name, seconds,
        [self, action = std::move(action)] {
            if (unit_ex* unit = self.get()) action(*unit);
        },
        engine::weak<engine::tracked>(&u));
}

}  // namespace

// Both ways of dying come through here before anything else, and `die` does so before it looks for
// the rune, so a unit about to stand up again has lost its buffers too.
void unit_ex::end_activity() {
    cancel_invoke();
    if (m_data) m_data->remove_all_buffer();
    m_action_ex_sets.clear();
    remove_all_copy_effect();
}

// Run on a final or forced death, not while a rune revival is pending. `revive` undoes the
// controller and motor parts and builds the bar anew.
void unit_ex::stop_body() {
    if (auto* cc = m_unit_controller.get()) cc->set_enabled(false);
    if (auto* motor = owner().get_component<game::unit_move>()) motor->m_can_move = false;
    if (engine::object* bar = m_mini_hp_pro.get()) bar->set_active(false);
    remove_all_copy_effect();
}

void unit_ex::die() {
    if (m_life_over) return;
    // Set before any effect, so a second call, even one made from the events below, returns at
    // once and rewards are paid once per life. `revive` clears it.
    m_life_over = true;
    unit_player* hero = m_unit_player.get();
    player* p = unit_player::profile();
    if (hero && p) p->save();
    end_activity();
    set_animator_bool("die", true);
    if (has_atcion("die")) action("die");

    gune* rune = m_data ? m_data->get_gune(revive_rune) : nullptr;
    // `m_fu_su` marks the rune as spent: the next death finds it set and goes on to the final
    // branch.
    if (rune && rune->unlock() && !rune->m_fu_su) {
        // The delay only starts the "revive" action; life returns in the handler registered below
        // for the event of that name. Until then the unit is inactive with `m_life_over` still
        // set.
        after(*this, "revive", rune_revive_seconds, [](unit_ex& u) { u.action("revive"); });
        m_activate = false;
        engine::log::info("复苏 ");
        rune->m_fu_su = true;
        const float ratio = rune->get_float(0);
        set_event_action("revive", [this, ratio] {
            m_activate = true;
            revive(ratio);
        });
        // Leaving here skips `stop_body`, the rewards and the hero's defeat, as this death does
        // not count as final.
        return;
    }

    stop_body();
    reward_kill();
    if (hero) {
        if (sys* root = sys::instance()) root->m_game_pause = true;
        hero->die();
        // The defeat follows one second after the hero's own `die`, and the controller is looked
        // up again then because it may have gone in the meantime.
        after(*this, "revive", defeat_seconds, [](unit_ex& u) {
            if (unit_player* h = u.m_unit_player.get()) h->defeated(e_defeated_reason::PlayerDied);
        });
    } else if (m_camp == static_cast<std::int32_t>(e_camp::Enemy)) {
        if (p) p->kill_enemy(this);
    } else {
        release_trap();
    }
}

void unit_ex::reward_kill() {
    sys* root = sys::instance();
    if (!root || !m_data) return;
    const std::string id = std::to_string(m_data->m_id);
    if (item_manager* items = root->m_item_manager.get()) items->create_drop(this);
    if (task_manager* tasks = root->m_task_manager.get()) tasks->task(e_task_type_1::e_die, id);
    // A unit of id 1001 named "wolf" raises "die_id_1001" and then "die_name_wolf", so a map can
    // react to the kind or to a single named unit.
    root->map_scene_event(position(), &owner(), "die_id_" + id);
    root->map_scene_event(position(), &owner(), "die_name_" + owner().name());
    root->map_round_end();
    auto& store = get_world().service<engine::kv_store>();
    const std::string first_kill = "first_kill_" + id;
    if (const s_t_guidestory* guide =
            game_data::instance().get_t_guidestory(static_cast<std::int32_t>(e_story_type::Kill), m_data->m_id);
        guide && !store.has_key(first_kill)) {
        // The key is stored before the talk starts, and its presence alone is tested, so the story
        // plays for the first kill of each unit id and not again.
        store.set_string(first_kill, "");
        root->talk(guide->m_script_name);
    }
    // Again: the map's events may have shown the bar or made copies.
    if (engine::object* bar = m_mini_hp_pro.get()) bar->set_active(false);
    remove_all_copy_effect();
    if (m_data->m_t_unit && m_data->m_t_unit->m_die_skill > 0)
        if (std::shared_ptr<skill> last = skill_manager::create_skill(m_data->m_t_unit->m_die_skill, 0)) {
            last->m_release = this;
            last->release_start(nullptr);
        }
}

// Because `m_life_over` is set here, a later `die` does nothing: a forced death drops no loot,
// raises no map events and consults no rune.
void unit_ex::die_force() {
    if (m_life_over) return;
    m_life_over = true;
    end_activity();
    action("die");
    stop_body();
    if (!m_unit_player) owner().add_component<unit_die>();
    m_die = true;
}

void unit_ex::revive(float ratio) {
    m_die = false;
    m_life_over = false;
    if (m_data) {
        m_data->recover_hp(ratio);
        m_data->recover_mp(ratio);
        // Durability goes to the full maximum HP whatever `ratio` is; only HP and mana are given
        // the ratio.
        m_data->set_durability(m_data->get_att(e_unit_attribute::e_max_hp));
    }
    if (unit_player* hero = m_unit_player.get()) hero->revive(1.0f);
    if (auto* cc = m_unit_controller.get()) cc->set_enabled(true);
    if (auto* motor = owner().get_component<game::unit_move>()) motor->m_can_move = true;
    create_hp_prg();
}

}  // namespace game
