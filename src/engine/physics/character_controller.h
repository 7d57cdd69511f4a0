#pragma once
// A walking capsule (upright, centre offset, radius, height) that moves by sweeping against
// the non-trigger colliders of its collision mask: it slides along walls, climbs steps up to
// step_offset, walks slopes up to slope_limit degrees and falls with gravity. The controller
// is itself a collider (a capsule in its object's layer): casts and triggers see it.
// A disabled controller neither moves nor collides.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

class character_controller;

// What a move ran into.
struct controller_hit {
    character_controller* controller = nullptr;
    collider* hit_collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 move_direction{0.0f};
    float move_length = 0.0f;
};

// Components that also derive from this hear about every collider their object's
// controller runs into during a move.
class controller_hit_receiver {
public:
    virtual ~controller_hit_receiver() = default;
    virtual void on_controller_collider_hit(const controller_hit& hit) = 0;
};

class character_controller : public collider {
public:
    // Where the last move touched something.
    enum collision_flags : std::uint32_t { none = 0, sides = 1, above = 2, below = 4 };

    collider_shape shape() const override { return collider_shape::capsule; }

    // Moves by a displacement (no gravity); returns the collision_flags of the move.
    std::uint32_t move(glm::vec3 motion);
    // Walks at a horizontal velocity (m/s; its vertical part is ignored) for this frame's
    // delta time, with gravity; returns whether the controller stands on ground afterwards.
    bool simple_move(glm::vec3 velocity);
    bool is_grounded() const { return m_grounded; }
    std::uint32_t last_collision_flags() const { return m_flags; }
    // Displacement of the last move divided by its frame time.
    glm::vec3 velocity() const { return m_velocity; }
    // Flat ground found right under the capsule's axis by this frame's last move, while the
    // controller has not moved since: its point and the layer of its collider.
    struct flat_ground {
        glm::vec3 point;
        int layer;
    };
    std::optional<flat_ground> ground_below() const;

    float radius() const { return m_radius; }
    float height() const { return m_height; }
    void set_radius(float radius);
    void set_height(float height);
    float slope_limit() const { return m_slope_limit; }
    void set_slope_limit(float degrees) { m_slope_limit = degrees; }
    float step_offset() const { return m_step_offset; }
    void set_step_offset(float offset) { m_step_offset = offset; }
    // How far the capsule keeps from what it touches.
    float skin_width() const { return m_skin_width; }
    void set_skin_width(float width) { m_skin_width = width; }
    // Layers the controller collides with (default all).
    layer_mask collision_mask() const { return m_collision_mask; }
    void set_collision_mask(layer_mask mask) { m_collision_mask = mask; }

    character_controller();
    ~character_controller() override;
    static void describe(fields<character_controller>& f);

protected:
    std::unique_ptr<btCollisionShape> make_shape(glm::vec3 scale) const override;
    glm::vec3 closest_local(glm::vec3 local_point, glm::vec3 scale) const override;
    bool upright() const override { return true; }
    bool moves_itself() const override { return true; }

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    float m_slope_limit = 45.0f;
    float m_step_offset = 0.3f;
    float m_skin_width = 0.02f;
    layer_mask m_collision_mask = all_layers;

    struct sweep_result {
        glm::vec3 center;
        std::uint32_t flags;
        bool grounded;
        std::optional<flat_ground> ground;
    };
    // One try of a move from a capsule centre, stepping up first when asked; the hits it
    // made are in m_hits.
    sweep_result sweep_move(glm::vec3 center, glm::vec3 motion, bool step);
    // Whether any component of the object receives hits (the list is kept between moves).
    bool owner_receives_hits();
    void report_hits();
    float height_in_world() const;
    bool m_grounded = false;
    float m_fall_speed = 0.0f;  // accumulated by simple_move while airborne
    std::uint32_t m_flags = none;
    glm::vec3 m_velocity{0.0f};
    std::optional<flat_ground> m_ground;  // of the last move
    std::int64_t m_ground_frame = -1;
    glm::vec3 m_ground_position{0.0f};   // the object's position after that move
    std::vector<controller_hit> m_hits;  // of the last move, kept for its buffer
    // The last move's inputs, the state of what it gathered, and its outcome: a crowd's units
    // wedged among still neighbours repeat the same move frame after frame.
    struct move_inputs;
    struct remembered_move;
    std::unique_ptr<remembered_move> m_last_move;
    struct receiver {
        weak<component> as_component;
        controller_hit_receiver* as_receiver;  // the same object, cast once; read while the handle holds
    };
    std::vector<receiver> m_receivers;
    std::size_t m_receivers_seen_count = 0;
    weak<component> m_receivers_seen_last;
};

}  // namespace engine
