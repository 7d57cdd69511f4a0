#pragma once
// The hero's controller.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/data/enums.h"
#include "game/profile/drop_collector.h"
#include "game/survival/unit_survival_mode.h"
#include "game/units/unit_ai.h"

namespace game {

class item;
class player;
class item_drop;
class unit_interact;
class unit_bean;
class ITrigger;
enum class e_trigger_type : std::int32_t;

class unit_player : public unit_ai, public drop_collector {
public:
    static void describe(engine::fields<unit_player>& f) {
        f("m_hand_weapon", &unit_player::m_hand_weapon)("m_back_weapon", &unit_player::m_back_weapon);
    }
    // Item kinds that fly to the hero by themselves.
    static bool flies_by_itself(e_item_type type);
    // The controller of the profile's hero; none without one.
    static unit_player* hero();
    // The running game's profile; none without a root.
    static player* profile();

    std::shared_ptr<unit_survival_mode> m_survival;  // set for a run outside the camp
    std::shared_ptr<skill> m_dash_skill;
    float m_attack_time = 0.0f;    // the attack window
    bool m_dffanse = false;        // defending
    float m_dffanse_time = 0.0f;   // game time the current defence began
    float m_dffanse_delay = 0.0f;  // seconds in which a new defence keeps that start

    // ---- Weapon, wear and work state (unit_player_weapon.cpp) -------------------------------
    engine::weak<engine::object> m_hand_weapon;  // children "weapon" and "hide_effect"
    engine::weak<engine::object> m_back_weapon;  // children "weapon" and "show_effect"
    float m_recover_time = 0.0f;       // ms since the last loss
    float m_recovery_interval = 0.0f;  // ms since the last regeneration tick
    bool m_working = false;

    // Weapon wear by a blocked strike; at 0 the weapon breaks and the defence drops.
    void cost_durability(float amount);
    // Restarts the delay before durability regenerates.
    void reset_recovery();
    // Regeneration over a frame of `dt` seconds: alive, not broken, with a weapon state.
    void recover_durability(float dt);
    void show_weapon();
    void hide_weapon();
    void out_weapon();
    void put_weapon();
    void work_state();
    void fight_state();
    void build(const item* citem);
    void hide_tool_box();

    // ---- Pickups, interactables, beans, triggers (unit_player_pickups.cpp) ------------------
    std::vector<engine::weak<item_drop>> m_drops;  // waiting for the pick
    std::vector<engine::weak<unit_interact>> m_interacts;
    engine::weak<unit_interact> m_select_interact;
    std::vector<engine::weak<unit_bean>> m_beans;
    std::vector<engine::weak<engine::component>> m_triggers;  // each an ITrigger

    void add_drop(item_drop& drop) override;
    void remove_drop(item_drop& drop) override;
    bool pick_drop(item_drop& drop) override;
    glm::vec3 collector_position() const override;
    bool find_drop();
    // The pick command: the first waiting drop flies in unless the bag cannot take it.
    void pick_drop();

    void add_interact(unit_interact& interact);
    void remove_interact(const unit_interact& interact);
    bool find_interact();
    // The nearest listed interactable under 100 m, kept as the selection; none when none is.
    unit_interact* get_interact();
    void second();
    void activate_interacts();
    void activate_interact_completed();

    void init_bean(unit_bean& bean);
    int count_beans(bool collected);
    bool has_bean() const;
    void get_bean();
    void regist_trigger(ITrigger& trigger);
    void starup_trigger(e_trigger_type type);

    // Lays guide markers from the target back toward the hero; none replaces the trail.
    void guide(engine::object* target);

    // ---- Death, defeat, revive and restart (unit_player_death.cpp) --------------------------
    void die();
    void defeated(e_defeated_reason reason);
    void revive(float recover_rate);
    void restart();
    void reset_skills();

    // ---- Control --------------------------------------------------------------------------
    void update() override;
    void attack_dodge();
    void dffanse_end();

private:
    unit_ex* hero_unit() const;
};

}  // namespace game
