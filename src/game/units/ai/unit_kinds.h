#pragma once
// The kinds of controller a unit's asset carries: each starts with unit_ai::init and acts each
// frame only when the gate unit_ai::activate passes.
//   unit_defend   a turret: releases the skill set from outside while the target is in range
//   unit_follow   keeps close behind a leader
//   unit_medic    heals hurt friends, else attacks; patrols, searches and goes home between
//   unit_soldier  chases along paths, keeps its skill's distance, gets unstuck
//   unit_uav      a drone hovering beside its owner's anchor, striking with its owner's skills
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/character_controller.h"
#include "game/units/ai/unit_ai.h"

namespace game {

class unit_defend : public unit_ai {
public:
    static void describe(engine::fields<unit_defend>& f) { describe_ai(f); }
    void start() override { init(); }
    void update() override;
    void pursue();
};

class unit_follow : public unit_ai {
public:
    static void describe(engine::fields<unit_follow>& f) { describe_ai(f); }
    void start() override { init(); }
    void update() override;
    // Keeps close to the leader; true when it moved (or changed leader) this frame.
    bool move();
};

class unit_medic : public unit_ai {
public:
    bool m_find_unit = false;  // the next tick may choose a new patient or enemy

    static void describe(engine::fields<unit_medic>& f) { describe_ai(f); }
    void start() override;
    void update() override;
    // Chooses a patient to heal or an enemy to attack.
    void find_unit();
    void pursue();
};

class unit_soldier : public unit_ai, public engine::controller_hit_receiver {
public:
    glm::vec3 m_old_pos{0.0f};  // position at the last stuck check
    bool m_is_move = false;     // the stuck check runs
    float m_is_move_time = 0.0f;

    static void describe(engine::fields<unit_soldier>& f) { describe_ai(f); }
    void start() override { init(); }
    void update() override;
    void pursue();
    // The stuck check: after its first second, whether the unit moved less than 1 m since the
    // previous call.
    bool is_stop();
    void on_controller_collider_hit(const engine::controller_hit& hit) override;

private:
    // Walks toward the target along a path; reselects the skill when stuck.
    void chase();
};

class unit_uav : public unit_ai {
public:
    float m_max_dis = 3.0f;  // leash to the anchor
    float m_speed = 2.0f;    // approach rate
    engine::weak<engine::object> m_target;     // the anchor
    engine::weak<engine::object> m_ik_target;  // its weapon's aim point
    engine::weak<engine::object> m_root;       // the turret part that looks at the aim point
    std::vector<engine::weak<unit_ex>> m_units;  // units inside the drone's trigger

    static void describe(engine::fields<unit_uav>& f);
    void start() override { init(); }
    void late_update() override;
    void on_trigger_enter(engine::component& other) override;
    void on_trigger_exit(engine::component& other) override;
    void move();
    void attack();
};

// Kept beside the kinds; it does nothing.
class unit_manager : public engine::component {};

}  // namespace game
