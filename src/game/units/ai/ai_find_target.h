#pragma once
// The target finder of a controller: a sphere on a child of the unit that lists the units
// around it with the threat each has done, and, while searching, decides ten times a second
// which enemy the unit should attack (reading the sphere just before).
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class object;
class world;
class sphere_sensor;
}  // namespace engine

namespace game {

class unit_ex;
class unit_ai;

struct skill_target {
    engine::weak<unit_ex> m_unit;
    float m_enmity = 0.0f;  // damage done to the finder's unit since listed
};

class ai_find_target : public engine::component {
public:
    static constexpr const char* object_name = "ai_find_target_obj";
    static constexpr float decision_interval = 0.1f;

    std::vector<skill_target> m_targets;
    engine::weak<unit_ai> m_release_unit;
    std::optional<skill_target> m_target_unit;  // the decided target
    engine::weak<ai_find_target> m_support;     // a friend's finder that held a target
    bool m_find = false;                        // searching is on

    void start() override;
    void on_trigger_enter(engine::component& other) override;
    void on_trigger_exit(engine::component& other) override;

    // The decided target while it is still an enemy, else null.
    unit_ex* get_target() const;
    ai_find_target* get_support_target() const;
    bool is_enemy(const unit_ex& unit) const;
    bool has_enemy() const;
    // Lists the unit once and adds the amount to its threat.
    void set_target_enmity(unit_ex& unit, float amount);
    // Forgets dead and gone units.
    void update_targets();
    // Forgets everything and stops searching.
    void clear();
    // Searching on: the finder's object becomes active.
    void start_search();
    // Whether walls or terrain block the line from 1 m above the finder to the target.
    bool raycast(const engine::object& target) const;
    // The decision; runs every decision_interval while the finder's object is active.
    void find_target();

private:
    // A body that entered or left the sphere; a poll's crossings are listed in one pass.
    struct crossing {
        engine::weak<unit_ex> m_unit;
        bool m_entering;
    };
    engine::weak<engine::sphere_sensor> m_sensor;
    std::vector<crossing> m_crossings;
    // apply_crossings' buffers: the crossings by unit and then order, the record each unit had,
    // the crossings that list a unit anew, the records that go.
    std::vector<std::pair<const unit_ex*, std::uint32_t>> m_by_unit;
    std::vector<std::uint32_t> m_record_of, m_entered;
    std::vector<bool> m_left;
    bool m_polling = false;
    unit_ex* owner_unit() const;
    void stop_search();
    void poll_sensor();
    void apply_crossings();
};

// Whether walls or terrain block a ray from 1 m above `from`, parallel to the line from `from`
// to `to` and as long.
bool sight_blocked(engine::world& w, glm::vec3 from, glm::vec3 to);

// The unit whose body a collider is: a non-trigger collider on the unit's own object.
unit_ex* body_unit(engine::component& collider);

}  // namespace game
