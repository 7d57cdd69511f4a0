#pragma once
// The controller of every acting unit: binds the unit to its skills, keeps the current skill
// and target, walks along paths through the motor, counts stun down and turns head and aim.
// Kinds of controller call the per-frame gate `activate` and then use these operations.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/aim_solver.h"
#include "engine/anim/look_at_solver.h"
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_values.h"
#include "engine/core/handle.h"
#include "game/core/message.h"

namespace engine {
class path_requester;
}  // namespace engine

namespace game {

class unit_ex;
class unit_move;
class unit_player;
class skill;
class ai_find_target;

enum class ai_type : std::int32_t { defense = 0, charge = 1, patrol = 2, hunter = 3 };
constexpr engine::enum_values<ai_type, 4> declared_values(ai_type) {
    return {"ai_type", {ai_type::defense, ai_type::charge, ai_type::patrol, ai_type::hunter}};
}

class unit_ai : public engine::component, public IMessage {
public:
    // Walls and terrain block the line of sight.
    static constexpr int scenery_layer = 9;
    static constexpr int terrain_layer = 15;

    engine::weak<unit_ex> m_unit;
    engine::weak<game::unit_move> m_unit_move;
    engine::weak<unit_player> m_player;   // the hero's controller on the same object, if any
    engine::weak<unit_ai> m_move_target;  // the leader a follower keeps close to
    float m_lock_time = 0.0f;             // game time until which the controller waits
    engine::weak<engine::path_requester> m_seeker;
    std::vector<glm::vec3> m_seeker_paths;  // the last path received
    float m_seeker_time = 0.0f;             // game time of the next allowed path request
    float m_seeker_rate = 0.5f;
    int m_path_id = 0;               // the next patrol point
    float m_step_dis = 1.0f;         // a follower's step behind its leader
    glm::vec3 m_move{0.0f};          // the wanted walking direction
    std::shared_ptr<skill> m_skill;  // the current (selected or queued) skill
    bool m_release_skill = false;    // a release awaits release_skill_end
    glm::vec3 m_home_pos{0.0f};
    std::vector<glm::vec3> m_paths;  // patrol points
    engine::weak<unit_ex> m_skill_target;
    engine::weak<ai_find_target> m_ai_find_target;
    ai_type m_ai_type = ai_type::defense;
    glm::vec3 m_target_pos{0.0f};  // where the unit walks: patrol point, home, a noise, a lost target
    float m_search_time = 0.0f;    // seconds the unit keeps searching at m_target_pos
    engine::weak<unit_ex> m_follow;
    engine::weak<engine::look_at_solver> m_lookat;
    engine::weak<engine::aim_solver> m_aim_ik;
    engine::weak<engine::object> m_aim_ik_target;
    bool m_aim_ik_lock = false;
    float m_aim_ik_weight = 0.0f;
    bool m_lookat_skill_target = false;
    float m_skill_delay = 0.0f;                // while above 0 no skill is selected (nothing counts it down)
    std::vector<std::string> m_select_skills;  // skill names to choose next
    float m_stun_time = 0.0f;                  // seconds of stun left
    engine::weak<unit_ex> m_uav;               // the unit's drone
    engine::weak<engine::object> m_uav_root;   // the anchor the drone hovers around

    // The editor fields of every controller kind.
    template <class T>
    static void describe_ai(engine::fields<T>& f) {
        f("m_ai_type", static_cast<ai_type T::*>(&unit_ai::m_ai_type))(
            "m_move_target", static_cast<engine::weak<unit_ai> T::*>(&unit_ai::m_move_target))(
            "m_step_dis", static_cast<float T::*>(&unit_ai::m_step_dis))(
            "m_paths", static_cast<std::vector<glm::vec3> T::*>(&unit_ai::m_paths))(
            "m_lookat", static_cast<engine::weak<engine::look_at_solver> T::*>(&unit_ai::m_lookat))(
            "m_aim_ik", static_cast<engine::weak<engine::aim_solver> T::*>(&unit_ai::m_aim_ik))(
            "m_aim_ik_target", static_cast<engine::weak<engine::object> T::*>(&unit_ai::m_aim_ik_target))(
            "m_aim_ik_lock", static_cast<bool T::*>(&unit_ai::m_aim_ik_lock))(
            "m_uav_root", static_cast<engine::weak<engine::object> T::*>(&unit_ai::m_uav_root));
    }
    static void describe(engine::fields<unit_ai>& f) { describe_ai(f); }

    // The base kind registers on the bus and initialises; nothing drives it each frame.
    void start() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void message(s_message&) override {}

    // Binding and set-up; every kind's start-up calls it.
    void init();
    // The per-frame gate: true when the unit may act this frame. Runs the motor's frame step.
    bool activate();
    // The gate's verdict without its frame effects (no motor step, no stun countdown).
    bool is_gate_open() const;

    void find_enemy();
    bool has_target() const;
    // Chooses m_skill; false (and none) when nothing fits.
    bool select_skill();
    void release_skill(const std::string& name);
    void release_skill();
    void release_skill_end();

    // Walks along m_move / toward a point along a path.
    void unit_move();
    void unit_move(glm::vec3 point);
    void stop_move(bool anim);
    // Follows, searches, patrols or goes home.
    void go_target();
    // Whether walls or terrain block the line from 1 m above the unit to the target.
    bool raycast(const engine::object& target);
    // Separates the unit from another it overlaps.
    void push();
    void move_to_target();
    void lookat();
    void add_uav(std::int32_t unit_id, std::int32_t level);
    void set_stun_time(float seconds);
    void set_search(glm::vec3 point);
    const std::vector<std::shared_ptr<skill>>& get_skills() const;

    // Turns the unit toward its target's horizontal direction.
    void face_target();
    // Walks straight away from the target.
    void back_off();
    // The distance to the target (radii taken off), or a large value without one.
    float target_dis() const;
    // The unit's skill at an index of its list, or null.
    std::shared_ptr<skill> skill_at(std::size_t index) const;

protected:
    // Drops the target when it is dead.
    void drop_dead_target();

private:
    void build_skills();
    void start_release(skill& s);
    // Steers the motor along m_move and lets the unit switch between "run" and "idle".
    void walk();
    engine::weak<engine::object> m_lookat_point;
};

// Buffer types the controller and the motor obey.
inline constexpr std::int32_t stun_buffer_type = 1, bind_buffer_type = 2, invisible_buffer_type = 3;
// Whether the unit has a record that carries a buffer of the type.
bool carries_buffer(const unit_ex& u, std::int32_t type);

// The horizontal direction from one point to another, normalised; zero when they coincide.
glm::vec3 horizontal_dir(glm::vec3 from, glm::vec3 to);
// The distance between two points on the ground plane (x, z).
float horizontal_distance(glm::vec3 a, glm::vec3 b);

}  // namespace game
