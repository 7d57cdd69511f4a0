// The root's live-unit list, unit queries, range tests and the combat effects that go through
// the root (camera shake, hit pause, handing a skill to effect objects). Unit creation is wiring
// and lives in app/.
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/units/skills/skill_base.h"
#include "game/units/hero/unit_player.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

// Rays for the ground skip unit bodies and the layer that casts ignore.
constexpr engine::layer_mask ground_layers =
    engine::default_raycast_layers & ~engine::layer_bit(unit_ex::unit_layer);
// Ground farther below the start point than this is not found.
constexpr float ground_ray_length = 10.0f;

}  // namespace

void sys::remove_unit(const unit_ex* obj) {
    auto it = std::find_if(m_units.begin(), m_units.end(), [obj](const auto& u) { return u.get() == obj; });
    if (it != m_units.end()) m_units.erase(it);
}

namespace {

// The units every map keeps: the hero and its drone.
struct kept_units {
    unit_ex* hero = nullptr;
    unit_ex* drone = nullptr;
    // An unset field equals a null argument, so callers rule out null units first.
    bool holds(const unit_ex* u) const { return u == hero || u == drone; }
};

// The drone is reached through the hero's control, so without a hero nothing is kept.
kept_units kept_of(const player* profile) {
    kept_units kept;
    kept.hero = profile ? profile->m_unit.get() : nullptr;
    if (kept.hero)
        if (unit_player* control = kept.hero->m_unit_player.get()) kept.drone = control->m_uav.get();
    return kept;
}

}  // namespace

// Hero and drone are put back after the clear, hero first, even if the list did not hold them
// before.
void sys::clear_unit() {
    const kept_units kept = kept_of(m_player.get());
    for (auto& u : m_units)
        if (unit_ex* unit = u.get(); unit && !kept.holds(unit)) get_world().destroy(unit->owner());
    m_units.clear();
    if (kept.hero) m_units.emplace_back(kept.hero);
    if (kept.drone) m_units.emplace_back(kept.drone);
}

// A dead hero waits for its revive or the way home; it is never cleared with the dead.
void sys::clear_death_unit() {
    const kept_units kept = kept_of(m_player.get());
    std::erase_if(m_units, [&](const engine::weak<unit_ex>& u) {
        unit_ex* unit = u.get();
        // Entries whose unit is already gone stay in the list; the queries below skip them.
        if (!unit || kept.holds(unit) || !unit->is_die()) return false;
        get_world().destroy(unit->owner());
        return true;
    });
}

// Destroys the units of every camp but the hero's, living or dead; with no hero the Player camp is
// spared. The drone gets no exception here and stays only if its camp matches.
void sys::clear_enemy() {
    player* profile = m_player.get();
    const unit_ex* hero = profile ? profile->m_unit.get() : nullptr;
    const std::int32_t player_camp = hero ? hero->m_camp : static_cast<std::int32_t>(e_camp::Player);
    std::erase_if(m_units, [&](const engine::weak<unit_ex>& u) {
        unit_ex* unit = u.get();
        if (!unit || unit->m_camp == player_camp) return false;
        get_world().destroy(unit->owner());
        return true;
    });
}

unit_ex* sys::get_unit(std::string_view name) const {
    for (const auto& u : m_units)
        if (unit_ex* unit = u.get(); unit && unit->owner().name() == name) return unit;
    return nullptr;
}

unit_ex* sys::get_unit(std::int32_t temp_id) const {
    for (const auto& u : m_units)
        if (unit_ex* unit = u.get();
            unit && unit->m_data && unit->m_data->m_t_unit && unit->m_data->m_t_unit->m_id == temp_id)
            return unit;
    return nullptr;
}

// Measures to the edge of the unit's body, not to its centre: a living unit 2.4 away with a radius
// of 0.5 counts as 1.9 and is found for a dis of 2.
bool sys::exist_unit(glm::vec3 pos, float dis) const {
    for (const auto& u : m_units) {
        const unit_ex* unit = u.get();
        if (unit && !unit->is_die() && glm::distance(pos, unit->position()) - unit->m_radius < dis)
            return true;
    }
    return false;
}

// Returns pos itself when the ray meets nothing.
glm::vec3 sys::get_ground_pos(glm::vec3 pos) const {
    auto hit = get_world().service<engine::physics_world>().raycast(pos, glm::vec3(0, -1, 0),
                                                                    ground_ray_length, ground_layers);
    return hit ? hit->point : pos;
}

// index is added to a running count and is not a position: after two calls with +1 it takes two
// with -1 to hide the marker.
void sys::look_at_show(std::int32_t index) {
    m_look_at_show += index;
    if (engine::object* marker = m_show_select.get()) marker->set_active(m_look_at_show > 0);
}

void sys::shake_cam(float shake) {
    auto* bus = cmessage_center::instance();
    if (!bus) return;
    auto msg = std::make_shared<s_message>("shake_cam");
    msg->m_floats.emplace_back(shake);
    bus->add_message(std::move(msg));
}

// A call during a pause is ignored, so it neither extends nor restarts it. The end is taken on the
// unscaled clock, which a changed time scale does not stretch.
void sys::hit_pause(float time) {
    if (m_hit_puase) return;
    m_hit_puase = true;
    m_hit_pause_end = get_world().time().unscaled_time + time;
}

// Has to be called regularly: the flag is cleared here once the end has passed, and until then
// hit_pause starts no new pause.
void sys::step_hit_pause() {
    if (!m_hit_pause_end || get_world().time().unscaled_time < *m_hit_pause_end) return;
    m_hit_puase = false;
    m_hit_pause_end.reset();
}

void sys::set_skill(const std::shared_ptr<skill>& release_skill, engine::object* obj) {
    if (!release_skill || !obj) return;
    for (skill_base* effect : obj->get_components_in_children<skill_base>(true))
        effect->m_skill = release_skill;
}

// Range tests.

namespace {

constexpr float degrees_per_radian = 57.29578f;

// Points that nearly coincide give a zero vector instead of a division by zero. angle_between
// turns that into 0 degrees, so a target on the spot counts as straight ahead.
glm::vec3 direction_to(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    return len <= 0.00001f ? glm::vec3(0.0f) : d / len;
}

float angle_between(glm::vec3 a, glm::vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * degrees_per_radian;
}

}  // namespace

// maxAngle is the whole opening, half of it to each side of dir: 90 allows 45 degrees either way.
// Both distance limits are inclusive.
bool sys::CurveRange(glm::vec3 pos, glm::vec3 dir, glm::vec3 target_pos, float minDistance, float maxDistance,
                     float maxAngle) {
    if (angle_between(dir, direction_to(pos, target_pos)) > maxAngle / 2) return false;
    const float d = glm::distance(pos, target_pos);
    return minDistance <= d && d <= maxDistance;
}

bool sys::CurveRange(const engine::transform& self, const engine::transform& target, float minDistance,
                     float maxDistance, float maxAngle) {
    return CurveRange(self.position(), self.forward(), target.position(), minDistance, maxDistance, maxAngle);
}

bool sys::CurveRange(const engine::transform& self, const engine::transform& target, float maxDistance,
                     float maxAngle) {
    return CurveRange(self, target, 0.0f, maxDistance, maxAngle);
}

bool sys::CircleRange(const engine::transform& self, const engine::transform& target, float minDistance,
                      float maxDistance) {
    const float d = glm::distance(self.position(), target.position());
    return minDistance <= d && d <= maxDistance;
}

bool sys::CircleRange(const engine::transform& self, const engine::transform& target, float maxDistance) {
    return CircleRange(self, target, 0.0f, maxDistance);
}

// Splits the distance into a part along forward and a part across it. A target 10 away at 30
// degrees is 8.66 ahead and 5 to the side, so it needs a maxWidth of at least 10 and a height
// range that includes 8.66.
bool sys::SquareRange(const engine::transform& self, const engine::transform& target, float maxWidth,
                      float minHeight, float maxHeight) {
    const glm::vec3 to = direction_to(self.position(), target.position());
    const glm::vec3 forward = self.forward();
    const float theta = angle_between(to, forward);
    // With a negative minHeight, the ahead test alone would let a target behind pass.
    if (glm::length(to) > 0.0f && glm::length(forward) > 0.0f && theta > 90.0f) return false;
    const float d = glm::distance(self.position(), target.position());
    const float ahead = std::cos(theta / degrees_per_radian) * d;
    const float side = std::sin(theta / degrees_per_radian) * d;
    return minHeight <= ahead && ahead <= maxHeight && side <= maxWidth / 2;
}

bool sys::SquareRange(const engine::transform& self, const engine::transform& target, float maxWidth,
                      float maxHeight) {
    return SquareRange(self, target, maxWidth, 0.0f, maxHeight);
}

// The area is a triangle with its tip at self, and maxDistance is the length of its slanted sides.
// With 10 and 60 degrees, h is 30: the reach is 8.66 straight ahead and grows to 10 at the edges,
// so the far side is a straight line, not an arc.
bool sys::TriangleRange(const engine::transform& self, const engine::transform& target, float maxDistance,
                        float maxAngle) {
    const float h = maxAngle / 2;
    const float theta = angle_between(self.forward(), direction_to(self.position(), target.position()));
    if (theta > h) return false;
    const float d = glm::distance(self.position(), target.position());
    return d <= std::cos(h / degrees_per_radian) * maxDistance / std::cos(theta / degrees_per_radian);
}

}  // namespace game
