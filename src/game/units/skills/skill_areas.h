#pragma once
// The effect kinds that stay where they are put or move with their carrier: the arc, blade and
// line sweeps, the trigger volume, the damage-over-time area, the whirlpool, the wall and the beam.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "game/units/skills/skill_base.h"

namespace engine {
class line_renderer;
class capsule_collider;
}  // namespace engine

namespace game {

// Traces rings of line segments around the object every frame.
class skill_cut_ex : public skill_base {
public:
    static void describe(engine::fields<skill_cut_ex>& f);

    float m_start = 0.0f;
    float m_end = 2.0f;
    std::int32_t m_step = 6;
    float m_step_angle = 30.0f;  // degrees
    float m_add_angle = 0.0f;    // degrees
    std::int32_t m_cut = 1;

    void on_enable() override;
    void update() override;
    void cut();
};

// Each blade point sweeps the path it moved since the last frame.
class skill_cut : public skill_base {
public:
    static void describe(engine::fields<skill_cut>& f);

    std::vector<engine::weak<engine::object>> m_points;
    std::vector<glm::vec3> m_starts;

    void on_enable() override;
    void update() override;
};

// Casts along poly-lines whose corners are the children of each line object.
class skill_line : public skill_base {
public:
    static void describe(engine::fields<skill_line>& f);

    std::vector<engine::weak<engine::object>> m_lines;

    void on_enable() override;
    void update() override;
    void chit(glm::vec3 from, glm::vec3 to);
};

// Strikes what enters its trigger volume.
class skill_range : public skill_base {
public:
    static void describe(engine::fields<skill_range>& f);

    void on_enable() override;
    void on_trigger_enter(engine::component& other) override;
};

// A unit inside a damage-over-time area and the time to its next tick.
struct skill_ray_intercal {
    engine::weak<unit_ex> m_unit;
    float m_time = 0.0f;
};

// Ticks the enemies inside its trigger volume every interval.
class skill_interval_ex : public skill_base {
public:
    static void describe(engine::fields<skill_interval_ex>& f);

    std::vector<skill_ray_intercal> m_skill_intervals;  // one per entering collider
    float m_attack_interval = 1.0f;

    void update() override;
    void on_disable() override;
    void on_trigger_enter(engine::component& other) override;
    void on_trigger_exit(engine::component& other) override;
    void release(unit_ex& target);
};

// Drags the units inside it towards its centre, or snaps far ones onto it, and may wander.
class skill_vortex : public skill_base {
public:
    static void describe(engine::fields<skill_vortex>& f);

    bool m_boss = false;   // bosses are immune
    float m_force = 1.0f;  // below 0: snap
    std::vector<engine::weak<unit_ex>> m_units;
    std::int32_t m_random_move_max = 0;
    engine::weak<engine::object> m_root;
    float m_speed = 1.0f;

    void start() override;
    void late_update() override;
    void on_trigger_enter(engine::component& other) override;
    void on_trigger_exit(engine::component& other) override;
    void random_move();

private:
    bool accepts(const unit_ex& u) const;
    void snap(unit_ex& u, const unit_ex& from) const;
    void pull(unit_ex& u) const;
};

// Turns to face its releaser once.
class skill_wall : public skill_base {
public:
    static void describe(engine::fields<skill_wall>& f);

    void start() override;
};

// Stretches a beam and its capsule from the object to the first obstacle ahead.
class skill_ray : public skill_base {
public:
    static void describe(engine::fields<skill_ray>& f);

    // The beam reaches this far when nothing is in the way.
    static constexpr float max_length = 100.0f;

    engine::weak<engine::object> beamStart;
    engine::weak<engine::object> beamEnd;
    engine::weak<engine::object> beam;
    engine::weak<engine::line_renderer> line;
    float beamEndOffset = 1.0f;
    float textureScrollSpeed = 8.0f;
    float textureLengthScale = 3.0f;
    engine::weak<unit_ex> m_unit;
    bool m_look_at = false;
    engine::weak<engine::capsule_collider> m_capsule;

    void start() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;
    void ray();

private:
    void show_pieces(bool show);
    glm::vec3 aim(glm::vec3 origin) const;
};

}  // namespace game
