#pragma once
// The flying effect kinds besides the shell: the homing missile and its launcher, the arrow,
// the grenade, the orb, the path missile and the volley launcher.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/physics/physics_world.h"
#include "game/units/skills/skill_base.h"

namespace game {

// Flies straight, speeding up, and turns towards its target after a delay; arrives on a wall,
// the ground or an enemy, or when its life runs out.
class skill_missile_ex : public skill_base {
public:
    static void describe(engine::fields<skill_missile_ex>& f);

    engine::weak<unit_ex> m_target;
    bool m_olny_ground = false;
    glm::vec3 m_move_speed{10.0f, 10.0f, 1.0f};  // current, top, growth per second
    glm::vec3 m_angle_speed{0.0f, 10.0f, 1.0f};  // current, top, growth per second
    float m_track_delay = 0.0f;
    float m_track_min = 0.0f;
    bool m_track = true;
    engine::weak<engine::object> m_trail;
    std::vector<engine::weak<engine::object>> m_release_effects;
    float m_destroy_time = 0.0f;
    float m_life = 10.0f;
    std::optional<engine::raycast_hit> m_hit_info;
    glm::vec3 m_old_pos{0.0f};
    bool m_trigger = false;  // touched a unit it does not strike

    void start() override;
    void update() override;
    void on_trigger_enter(engine::component& other) override;
    void arrive(glm::vec3 pos);

private:
    void home_on(const unit_ex& target, float dt);
    bool m_flying = false;
};

// Fires volleys of homing missiles at the enemies inside a cone ahead of its unit, one missile
// per enemy before any gets a second.
class skill_missile_launcher : public skill_base {
public:
    static void describe(engine::fields<skill_missile_launcher>& f);

    std::vector<engine::weak<engine::object>> m_missile_effect;
    float m_interval = 0.0f;
    std::int32_t m_num = 0;
    float m_max_angle = 0.0f;
    float m_max_distance = 0.0f;
    float m_scatteri = 0.0f;
    std::int32_t m_max_num = 0;
    engine::weak<unit_ex> m_unit;
    std::int32_t m_num_index = 0;
    float m_time = 0.0f;
    std::vector<engine::weak<unit_ex>> m_units;
    std::vector<engine::weak<unit_ex>> m_temps;

    void start() override;
    void on_enable() override;
    void update() override;
    void find_unit();
    // A target not yet given a missile, else any found one; null when none is left.
    unit_ex* get_enemy();
};

// Flies at a constant velocity along its own axes and strikes the first enemy it meets.
class skill_bow : public skill_base {
public:
    static void describe(engine::fields<skill_bow>& f);

    glm::vec3 m_move{0.0f};
    std::optional<engine::raycast_hit> m_hit_info;
    glm::vec3 m_old_pos{0.0f};  // local
    float m_destroy_time = 10.0f;
    float m_destroy_delay = 0.0f;
    bool m_penetrate = false;
    std::vector<engine::weak<unit_ex>> m_hurts;
    bool m_destroy = false;

    void start() override;
    void update() override;

private:
    void stop();
};

// Thrown once by its rigid body; explodes into its release effect after its timer.
class skill_grenade : public skill_base {
public:
    static void describe(engine::fields<skill_grenade>& f);

    float m_force = 1.0f;
    float m_timer = 1.0f;
    engine::weak<engine::object> m_release_effects;
    // The blast's life: it must outlast the physics step that reports what stands in it.
    float m_destroy_time = 2.0f;
    std::vector<std::string> m_explode_sounds;
    std::vector<std::string> m_collision_sounds;

    void start() override;
    void on_trigger_enter(engine::component& other) override;
    void explode();
};

// Flies along its own axes and bursts on scenery, on another camp's unit, or at the end of
// its life.
class skill_magic_ball : public skill_base {
public:
    static void describe(engine::fields<skill_magic_ball>& f);

    glm::vec3 m_move{0.0f};
    std::vector<engine::weak<engine::object>> m_release_effects;
    float m_destroy_time = 10.0f;
    glm::vec2 m_random_angle{0.0f};  // yaw range, degrees
    float m_radius = 0.25f;

    void start() override;
    void update() override;
    void release_skill();

private:
    bool touches_target();
    bool m_released = false;
};

// Flies a Catmull-Rom curve through four points to its aim point.
class skill_missile : public skill_base {
public:
    static void describe(engine::fields<skill_missile>& f);

    engine::weak<engine::object> m_target_obj;
    glm::vec3 m_target{0.0f};
    glm::vec2 m_height{0.0f};  // rise, spread
    std::vector<glm::vec3> m_path;
    float m_speed = 10.0f;
    engine::weak<engine::object> m_trail;
    std::vector<engine::weak<engine::object>> m_release_effects;
    float m_destroy_time = 0.0f;

    void start() override;
    void arrive();

private:
    glm::vec3 aim_point() const;
};

// Fires volleys of copies of one projectile template.
class skill_launcher : public skill_base {
public:
    static void describe(engine::fields<skill_launcher>& f);

    engine::weak<engine::object> m_missile_effect;
    float m_interval = 0.0f;
    float m_scatteri = 0.0f;
    std::int32_t m_num = 0;
    engine::weak<engine::object> m_local;
    std::int32_t m_max_num = 0;
    std::int32_t m_num_index = 0;
    float m_time = 0.0f;

    void on_enable() override;
    void late_update() override;
};

}  // namespace game
