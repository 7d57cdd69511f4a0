// The shell: its launch by the "skill_cannon" word, its arc and its landing.
#include "game/units/skills/skill_cannon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/combat/skill.h"
#include "game/units/core/action_operands.h"
#include "game/units/core/action_words.h"
#include "game/units/core/effect_copy.h"
#include "game/units/core/unit_ex.h"

namespace game {

// Ties the component name "skill_cannon" to this class. The action word of the same name below is
// a separate registration.
static const engine::register_component<skill_cannon> registration{"skill_cannon"};

namespace {

// Distance ahead of the unit where the shell lands when there is no live first target.
constexpr float shell_default_range = 5.0f;

// The "skill_cannon" word: a copy of the named shell flies at the first skill target, or ahead.
void launch_shell(unit_ex& u, const s_action& a, s_action_set& set) {
    const std::string* name = operands::name_of(a);
    const float* speed = operands::number_of(a);
    engine::object* source = name && speed ? u.get_effect_object(*name) : nullptr;
    // A missing name, a missing speed or an unknown effect object ends the word before anything is
    // copied.
    if (!source) return;
    engine::object& copy = detached_copy(*source);
    if (auto* shell = copy.get_component<skill_cannon>()) {
        shell->m_start_pos = copy.get_transform().position();
        shell->m_speed = *speed;
        shell->m_skill = set.m_skill;
        // Only the first target counts. When its handle is empty the shot goes ahead instead, so a
        // unit at (0, 0, 0) facing +z aims at (0, 0, 5).
        const unit_ex* target = u.m_skill_targets.empty() ? nullptr : u.m_skill_targets.front().get();
        shell->m_target_pos =
            target ? target->position() : u.position() + u.get_transform().forward() * shell_default_range;
    }
    // Comes after the fields are filled, because start() measures the path from m_target_pos.
    copy.set_active(true);
}

}  // namespace

static const register_action_words shell_words{
    {"skill_cannon", {{operands::name("name"), operands::number("speed")}, launch_shell}},
};

void skill_cannon::describe(engine::fields<skill_cannon>& f) {
    describe_base(f);
    f("m_speed", &skill_cannon::m_speed)("m_trail", &skill_cannon::m_trail)(
        "m_release_effects", &skill_cannon::m_release_effects)("m_destroy_time",
                                                               &skill_cannon::m_destroy_time);
}

void skill_cannon::start() {
    if (engine::object* trail = m_trail.get()) trail->set_active(true);
    m_start_pos = get_transform().position();
    const float distance = glm::distance(m_start_pos, m_target_pos);
    // The arc scales with the path: 8 units of distance give a height of 2.
    m_height = distance * 0.25f;
    // m_max_time holds a distance, not seconds. update() adds speed times delta, so 8 units at
    // speed 4 take 2 seconds.
    m_max_time = distance;
    // A shell aimed at its own start has no way to fly.
    if (m_max_time <= 0.0f) land();
}

void skill_cannon::update() {
    // After landing the object lives on for m_destroy_time; this return keeps land() from running
    // again each frame.
    if (m_cur_time >= m_max_time) return;
    m_cur_time += m_speed * time().delta_time;
    const float t = m_cur_time / m_max_time;
    // The clamp stops the last step from carrying the shell past its target point.
    const glm::vec3 along = glm::mix(m_start_pos, m_target_pos, std::clamp(t, 0.0f, 1.0f));
    // The sine is 0 at both ends and 1 at t = 0.5, where the shell is m_height above the straight
    // line.
    get_transform().set_position(along +
                                 glm::vec3(0.0f, m_height * std::sin(std::numbers::pi_v<float> * t), 0.0f));
    if (m_cur_time >= m_max_time) land();
}

void skill_cannon::land() {
    if (engine::object* trail = m_trail.get()) trail->set_active(false);
    release_effects(m_release_effects, false);
    // The delayed destroy leaves the object in the world for m_destroy_time after the trail is
    // switched off.
    get_world().destroy(owner(), m_destroy_time);
}

}  // namespace game
