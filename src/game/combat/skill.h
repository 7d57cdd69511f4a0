#pragma once
// One usable ability of one unit: a skill-table row at a level, bound to its releaser, with
// charges, a cool-down, a release window, sub-skills and a connected skill.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/handle.h"
#include "game/data/enums.h"
#include "game/data/tables/units.h"

namespace game {

class unit_ex;
class equip;
struct skill_controller;

// The settings of an AI use rule that the skill reads.
struct skill_rule {
    std::int32_t m_type = 0;
    float m_min_hp = 0.0f;
    float m_max_hp = 1.0f;
    float m_min_dis = 0.0f;
    float m_max_dis = 0.0f;
    float m_cd = 0.0f;
    float m_time = 0.0f;
    std::string m_action;
    std::string m_next;
};

class skill : public std::enable_shared_from_this<skill> {
public:
    std::int32_t m_id = 0;  // without the level
    std::string m_name;     // the unit-description skill element of an AI unit's skill
    std::int32_t m_skill_level = 0;
    engine::weak<unit_ex> m_release;
    engine::weak<unit_ex> m_target;  // read by the missile effect kind
    float m_cool_duration = 0.0f;    // seconds
    float m_cool_time = 0.0f;        // game time when the cool-down ends
    // Game time until which a cooling strike holds a skill whose row counts no charges: the
    // charge rule alone would never call such an unused skill cooling.
    float m_strike_lock_time = 0.0f;
    float m_release_time = 0.0f;     // game time when the current release ends
    std::int32_t m_pos = 0;
    bool m_use = false;              // sits in one of the player's active skill slots
    const equip* m_equip = nullptr;  // the equipment that grants the skill; it owns the skill
    std::shared_ptr<skill> m_connect_skill;
    std::vector<std::shared_ptr<skill>> m_skills;  // released together with this one
    float m_perfect_time = 0.2f;                   // perfect-defence window against this skill

    // The row for m_id + get_level; a level change rebuilds the sub-skills and the connected
    // skill (at level 0, with this releaser). Null, logged once, when the table lacks it.
    const s_t_skill* m_t_skill();

    // The texture the row names; empty when the row, the asset or its texture is missing.
    std::optional<engine::asset> m_icon();

    void init(unit_ex* releaser, std::int32_t id);
    void set_level(std::int32_t level) { m_skill_level = level; }
    // The enhancement row's skill level for a skill granted by equipment, else m_skill_level.
    std::int32_t get_level() const;

    // The AI rule from the unit description, copied so that a description reload cannot leave
    // it dangling; empty for the player's skills.
    const std::optional<skill_rule>& m_skill_controller() const { return _controller; }
    void set_controller(const skill_controller* controller);

    // The AI rule's settings first, then the row's.
    float get_min_dis();
    float get_max_dis();
    float get_cd();
    float get_release_time();
    std::string get_action();
    float get_min_hp() const;
    float get_max_hp() const;
    std::string get_next_skill() const;
    std::int32_t get_controller_type() const;

    // Charges in use, clamped to [0, max(1, row count)].
    std::int32_t m_count() const { return _count; }
    void set_count(std::int32_t count);

    bool is_cool();
    float get_cool();       // seconds left
    float get_cool_rate();  // the part of the cool-down left, 0 to 1
    void reset_cool();
    // Starts a cool-down of that length unless further charges are left or a longer one runs.
    void cool_time(float duration);
    // Brings back the charges whose cool-downs have ended, one per period.
    void check_cool();
    bool is_release() const;

    // Begins a use: spends a charge, starts the cool-down and release window and plays the
    // skill's action on the releaser and, when it has that action, on `child` (may be null).
    void release_start(unit_ex* child);
    // One strike of this skill on a target: its sub-skills, its buffs, its type's effect and, for
    // a damaging type, the damage, shown at `hit_pos`. The target plays `hit_action` when hurt; a
    // perfect defence makes the releaser play `rebound_action` and lose `sub_stable` poise. True
    // only when hit points were taken.
    bool release(unit_ex& target, glm::vec3 hit_pos, float damage_multiplier, const std::string& hit_action,
                 const std::string& rebound_action, bool can_defended, float sub_stable);
    // The same at the target's name marker: defendable, no rebound, 10 poise lost to a perfect defence.
    bool release(unit_ex& target, float damage_multiplier, const std::string& hit_action);
    // Periodic damage: resistances and both damages, the number after `prefix` in `color`; no
    // critical hit, runes, defence or invincibility.
    void halo_attack(unit_ex& target, const std::string& color, const std::string& prefix);

    // Effects of the row's type on the unit struck; each fraction is the row's value 0.
    void add_hp(unit_ex& target);
    void add_hp_per(unit_ex& target);
    void add_mp_per(unit_ex& target);
    void cost_hp_per(unit_ex& target);
    void cost_mp_per(unit_ex& target);
    // Summons every unit id of the row's values around the releaser, after forgetting its summons.
    void summon();
    // One unit at a random free whole-metre cell near the releaser; null when none is free.
    unit_ex* summon(std::int32_t unit_id);
    // The row's units at the target's place, added to the releaser's summons.
    void create_unit(unit_ex& target);
    // Takes the hero back to the camp.
    void home();
    // Teleports the releaser to a random open spot at a whole distance from value 0 up to,
    // not including, value 1.
    void random_flash_move();
    // An open spot at that horizontal distance from the releaser, at its height; its own
    // position when every direction is blocked.
    glm::vec3 random_flash_move(float distance);

private:
    // A setting of the AI rule when the skill has one, else of its row (empty without either).
    template <class T>
    T setting(T skill_rule::*rule_value, T s_t_skill::*row_value);
    // Game time on the releaser's clock.
    float now() const;
    // The releaser's e_skill_cool_pe; 0 without a releaser.
    float cool_pe() const;
    // Keeps the running cool-down in the releaser's record, for a replacing skill object.
    void record_cool() const;
    // The hero's perfect defence or block of a strike of `damage`: true when it took the strike.
    // Otherwise the target plays its hit reaction.
    bool defence_takes(unit_ex& target, unit_ex& releaser, float damage, const std::string& hit_action,
                       const std::string& rebound_action, bool can_defended, float sub_stable);

    const s_t_skill* _t_skill = nullptr;
    std::int32_t _missing_key = -1;  // the row key last logged as missing
    std::optional<skill_rule> _controller;
    std::int32_t _count = 0;
};

}  // namespace game
