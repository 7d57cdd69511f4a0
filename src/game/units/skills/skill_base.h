#pragma once
// Base of the skill effect components on effect objects (arrows, sweeps, blasts, beams): the
// skill their strikes resolve with, the settings every kind shares and the strike pipeline.
// The kinds strike units, so their bodies live with the units (src/game/units/skill_*.cpp).
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class world;
}

namespace game {

class skill;
class unit_ex;

// What one strike hands to the damage resolution.
struct strike_call {
    skill* with = nullptr;
    unit_ex* target = nullptr;
    glm::vec3 hit_pos{0.0f};
    float damage_multiplier = 1.0f;
    std::string hit_action;
    std::string rebound_action;
    bool can_defended = true;
    float sub_stable = 10.0f;
    bool short_form = false;  // the resolution picks the hit position and the last three itself
};

// Where effect objects resolve their strikes: skill::release, unless the world replaces it
// (a test records the calls that way).
struct strike_resolver {
    std::function<bool(const strike_call&)> m_override;
    static bool release(engine::world& w, const strike_call& call);
};

class skill_base : public engine::component {
public:
    std::shared_ptr<skill> m_skill;
    bool search = false;
    std::vector<engine::weak<engine::object>> m_hit_units;  // collider objects struck
    bool m_only_one = true;
    float m_show_time = 0.0f;
    engine::weak<engine::object> m_hit_effect;
    bool m_hit_dir = false;
    float m_blast = 0.0f;
    float m_dis = 0.0f;
    std::vector<std::string> m_sounds;  // clip paths
    float m_sound_time = 0.0f;          // game time of the last hit sound
    bool m_identify = true;
    bool m_player_attack = false;
    std::string m_hit_action = "hit";
    std::string m_rebound_action;
    float m_shake_cam = 0.0f;
    float m_hit_puase = 0.0f;
    bool m_can_defended = true;
    float m_sub_stable = 10.0f;
    float m_damage_multiplier = 1.0f;
    std::int32_t m_stun_time = 0;
    std::string m_skill_name;
    bool m_add_mp = true;

    // The shared editor fields, for each kind's describe.
    template <class T>
    static void describe_base(engine::fields<T>& f);

    // One strike on the collider object `obj` at the world point `hit_point`.
    void hit(engine::object& obj, glm::vec3 hit_point);
    // The hit effect pushed into `obj` (may be null) from `pos`, with a hit sound.
    void hit_effect(engine::object* obj, glm::vec3 pos);
    // True when the releaser's line of sight to `target` is blocked.
    bool raycast(const unit_ex& target) const;
    bool has_target(const unit_ex& target) const;
    // The unit with a record on the collider's object or its nearest parent; null when none.
    static unit_ex* get_unit(const engine::object& collider_object);
    void add_hit_unit(engine::object& obj) { m_hit_units.emplace_back(&obj); }
    bool has_hit_unit(const engine::object& obj) const;
    void clear_hit_unit() { m_hit_units.clear(); }
    // Fresh hit list and mana refund, and the optional auto-hide, at each activation.
    void enable();
    void hide();

protected:
    // The unit vector from `from` to `to`; zero when they are closer than 0.00001.
    static glm::vec3 direction_to(glm::vec3 from, glm::vec3 to);
    // Pushes `target` away from the effect by m_blast, when it has a movement motor.
    void knock_back(unit_ex& target) const;
    // The releasing unit; null without a skill or once it is gone.
    unit_ex* releaser() const;
    // The skill's strike on `target` with the resolution's own hit position, defence and poise;
    // false without a skill or releaser.
    bool release_on(unit_ex& target, float damage_multiplier, const std::string& hit_action);
    // Activates each object, turned to world zero when `level`, and hands it the skill.
    void release_effects(const std::vector<engine::weak<engine::object>>& effects, bool level);
    // A world copy of `source` at `pos`, shown, with the skill, gone after `lifetime` seconds
    // (the copy's own timer decides when it has one).
    engine::object& copy_release_effect(const engine::object& source, glm::vec3 pos, float lifetime);
    // Plays a random clip of `clips` once at `pos` at the game's sound volume.
    void play_random_sound(const std::vector<std::string>& clips, glm::vec3 pos);
};

namespace detail {
template <class T, class V>
V T::*as_field(V skill_base::*member) {
    return static_cast<V T::*>(member);
}
}  // namespace detail

template <class T>
void skill_base::describe_base(engine::fields<T>& f) {
    using detail::as_field;
    f("search", as_field<T>(&skill_base::search));
    f("m_only_one", as_field<T>(&skill_base::m_only_one));
    f("m_show_time", as_field<T>(&skill_base::m_show_time));
    f("m_hit_effect", as_field<T>(&skill_base::m_hit_effect));
    f("m_hit_dir", as_field<T>(&skill_base::m_hit_dir));
    f("m_blast", as_field<T>(&skill_base::m_blast));
    f("m_dis", as_field<T>(&skill_base::m_dis));
    f("m_sounds", as_field<T>(&skill_base::m_sounds));
    f("m_identify", as_field<T>(&skill_base::m_identify));
    f("m_player_attack", as_field<T>(&skill_base::m_player_attack));
    f("m_hit_action", as_field<T>(&skill_base::m_hit_action));
    f("m_rebound_action", as_field<T>(&skill_base::m_rebound_action));
    f("m_shake_cam", as_field<T>(&skill_base::m_shake_cam));
    f("m_hit_puase", as_field<T>(&skill_base::m_hit_puase));
    f("m_can_defended", as_field<T>(&skill_base::m_can_defended));
    f("m_sub_stable", as_field<T>(&skill_base::m_sub_stable));
    f("m_damage_multiplier", as_field<T>(&skill_base::m_damage_multiplier));
    f("m_stun_time", as_field<T>(&skill_base::m_stun_time));
    f("m_skill_name", as_field<T>(&skill_base::m_skill_name));
    f("m_add_mp", as_field<T>(&skill_base::m_add_mp));
}

}  // namespace game
