#pragma once
// The hero's controller: turns the player's input into the controller's moves, picks the
// nearest enemy, keeps the hero animator's attack and defence flags, and queues the skills
// pressed on the HUD until the animator lets them go. Its weapon, pickups and death sit in
// their own files beside this one.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/data/enums.h"
#include "game/profile/drop_collector.h"
#include "game/profile/unit_survival_mode.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/hero/trap_kit.h"

namespace engine {
class joystick;
}

namespace game {

class item;
class player;
class item_drop;
class unit_interact;
class unit_bean;
class unit_light;
class ITrigger;
enum class e_trigger_type : std::int32_t;

class unit_player : public unit_ai, public drop_collector {
public:
    static void describe(engine::fields<unit_player>& f);
    // Item kinds that fly to the hero by themselves.
    static bool flies_by_itself(e_item_type type);
    // The controller of the profile's hero; none without one.
    static unit_player* hero();
    // The running game's profile; none without a root.
    static player* profile();

    // Seconds the attack button keeps the attack window open.
    static constexpr float attack_window = 0.2f;
    // A target this close is struck where the hero stands.
    static constexpr float strike_range = 5.0f;
    // A defence started again within this many seconds keeps the earlier start time.
    static constexpr float defence_restart = 0.2f;

    engine::weak<engine::joystick> m_joy_move;  // the HUD's, handed over when it starts
    engine::weak<engine::object> m_tag_res;     // template of the marker (asset)
    engine::weak<engine::object> m_tag;         // the marker, detached from the unit
    engine::weak<unit_light> m_light;           // the hero's lamp (asset)
    bool m_lock = false;                        // closes the per-frame step (asset)
    bool m_attack_start = false;                // the attack window is open
    engine::weak<engine::object> m_cam;         // the camera rig's child "0": its yaw turns the input
    float m_attack_time = 0.0f;                 // seconds left of the attack window
    std::shared_ptr<unit_survival_mode> m_survival;  // set for a run outside the camp
    std::string m_born_action;       // what the hero plays on arriving in a map (set by each build)
    float m_dffanse_time = 0.0f;     // game time the current defence began
    bool m_dffanse = false;          // defending
    std::shared_ptr<skill> m_stable_skill;
    std::shared_ptr<skill> m_dash_skill;
    bool m_start_dffanse = false;    // the defend button is held
    float m_dffanse_delay = 0.0f;    // seconds during which a new defence keeps m_dffanse_time
    glm::vec2 m_axis{0.0f};          // the "Horizontal" and "Vertical" axes
    float m_fear_time = 0.0f;        // game time of the fear walk's next turn
    float m_attack_dodge = 0.0f;

    // ---- Control ----------------------------------------------------------------------------
    // HUD calls.
    void attack_down();
    void attack_up();
    void dodge();
    void dffanse_start();
    void dffanse_end();
    // The checks of a skill press; a skill that passes waits in m_skill until the animator's
    // "lock" is off.
    void release_skill(const std::shared_ptr<skill>& s);
    // The index-th in-use skill that has a slot other than attack; nothing when there are fewer.
    void release_skill(int index);
    void set_sneak(bool sneak);
    void heal_mp();
    void stable_skill(unit_ex& target);
    void attack_dodge();
    void fear();
    void auto_move();

    void start() override;
    void update() override;
    void on_destroy() override;
    void message(s_message& msg) override;

    // ---- Weapon, wear and work state (unit_player_weapon.cpp) -------------------------------
    engine::weak<engine::object> m_hand_weapon;  // children "weapon" and "hide_effect"
    engine::weak<engine::object> m_back_weapon;  // children "weapon" and "show_effect"
    float m_recover_time = 0.0f;       // ms since the last loss
    float m_recovery_interval = 0.0f;  // ms since the last regeneration tick
    bool m_working = false;
    std::optional<trap_plan> m_pending_build;  // set by `build`, used by "place_build"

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
    // Keeps pending the trap of `kit` at `level` (value `level` of its row) and plays "show_build",
    // whose "place_build" puts it down. A broken kit (logged) leaves nothing pending.
    void build(const item* kit, std::int32_t level = 1);
    // Puts the pending trap down in camp 0 on the cell the hero faces, else the nearest free cell
    // around the hero, and spends its mana; it counts among the run's traps. Nothing pending:
    // nothing; no free cell: "build: no free cell" and nothing spent.
    void place_build();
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
    // A waiting drop leaves the list and flies in; a full bag refuses it (tip "100001", sound
    // 21) and it waits on. False when refused.
    bool take_drop(item_drop& drop);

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
    // Appends the unit row's skills at level 0 to the hero's list; the first of the list becomes
    // the basic attack (none when the list is empty).
    void add_row_skills();

private:
    unit_ex* hero_unit() const;
    void move();
    // Picks the target and, with the attack window open and a target in strike range, turns to
    // it: true when the hero stands and swings.
    bool attack_update(bool moving);
    void player_find_enemy(bool moving);
    void start_release();
    // The wanted direction from keys, axes or the joystick, before the camera's turn; false
    // when the hero stands.
    bool read_direction();
    void read_buttons();
    float now() const;
    // The hero's animation holds off skills.
    bool animator_locked() const;
    // Developer keys and buttons answer only with the root's developer flag.
    bool developer() const;

    float m_shared_cool_end = 0.0f;  // game time before which no skill starts
};

}  // namespace game
