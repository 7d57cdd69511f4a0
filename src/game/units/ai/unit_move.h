#pragma once
// The movement motor of a unit: walks its character controller in a wanted direction, adds
// separation and knock-back velocities, keeps it on the ground and turns it toward a wanted
// facing. The controller's per-frame gate runs its frame step (move_update).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class character_controller;
}

namespace game {

class unit_ex;

class unit_move : public engine::component {
public:
    // Layers a unit stands on (the ground snap reads them).
    static constexpr int ground_layer = 10;
    static constexpr int upper_ground_layer = 16;

    float m_speed = 1.0f;           // m/s, the unit's move-speed attribute
    glm::vec3 m_move{0.0f};         // walking direction and speed factor
    float m_multiple_speed = 1.0f;  // extra speed factor
    glm::vec3 m_push{0.0f};         // separation velocity, decays
    glm::vec3 m_blast{0.0f};        // knock-back velocity, decays
    float m_blast_ratio = 1.0f;     // scale of every knock-back
    glm::quat m_rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the wanted facing
    engine::weak<engine::character_controller> m_unit_controller;
    engine::weak<unit_ex> m_unit;
    bool m_can_move = true;      // false while dead
    bool m_root_motion = false;  // the animation walks the unit
    bool m_rot_now = false;      // apply m_rotation at once next frame

    static void describe(engine::fields<unit_move>& f);

    void start() override;
    void on_enable() override;
    void update() override;

    // The frame step: move, then rotation.
    void move_update();
    // Walking, push and knock-back for this frame.
    void move();
    // Turning toward m_rotation for this frame.
    void rotation();

    // Faces along the direction when it is longer than 0.01; `now` turns at once next frame.
    void set_rotation(glm::vec3 direction, bool now);
    void set_rotation(glm::quat rotation);
    void set_move_dir(glm::vec3 direction) { m_move = direction; }
    void set_multiple_speed(float factor) { m_multiple_speed = factor; }
    // No walking direction; the animator's "speed" drops to 0.
    void stop_move();
    // Replaces the separation velocity.
    void push(glm::vec3 velocity) { m_push = velocity; }
    // Adds a knock-back, unless the unit's controller may not act now.
    void blast(glm::vec3 velocity);

private:
    // Puts the feet on the ground below, if any is in reach; whether it found ground.
    bool snap_to_ground();
};

// The vector eased toward zero by the frame's share; zero once shorter than the frame time.
glm::vec3 decay_velocity(glm::vec3 v, float dt);

}  // namespace game
