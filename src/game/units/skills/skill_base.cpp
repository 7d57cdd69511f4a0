// The strike pipeline every effect kind shares: which units a strike may count on, what it
// sets off around the damage resolution, the hit effect and sound, and the mana refund.
#include "game/units/skills/skill_base.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/instantiate.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/core/unit_ex.h"
#include "game/units/ai/unit_move.h"
#include "game/units/skills/effect_components.h"
#include "game/units/hero/unit_player.h"

namespace game {

namespace {

// Decides whether a contact becomes a strike and carries out what follows from it. Contacts come
// in through hit(), which records the object, filters the unit behind it and applies the side
// effects; callers that pick their own target use release_on(), which skips those filters. Both
// build a strike_call and end in strike_resolver::release. The record of struck objects and the
// single mana refund last until enable() resets them. Releaser and damage come from m_skill, so an
// effect without one strikes no unit.
constexpr float shield_reach = 10.0f;
constexpr float push_step = 0.1f;
constexpr int push_steps = 9;
// Layer 10 stops the beam and the snap but does not block sight.
constexpr engine::layer_mask sight_layers = engine::layer_bit(9) | engine::layer_bit(15);

// The hit point moved into the struck body, a tenth of a metre more each step, while it
// comes nearer to the body's position; `d` is the way in.
glm::vec3 pushed_into(glm::vec3 pos, glm::vec3 d, const engine::object& body) {
    const glm::vec3 centre = body.get_transform().position();
    float c = glm::distance(pos, centre);
    for (int i = 1; i <= push_steps; ++i) {
        // Each step starts from the last accepted point, so they add up: 0.1 m, then 0.3 and 0.6
        // in total, at most 4.5 m after nine.
        const glm::vec3 candidate = pos + d * (push_step * static_cast<float>(i));
        const float dc = glm::distance(candidate, centre);
        // The first step that would lead away from the centre ends the search. From 0.25 m
        // straight towards it, the distance goes to 0.15, then 0.05; the third step would give
        // 0.25 and is dropped.
        if (dc > c) break;
        pos = candidate;
        c = dc;
    }
    return pos;
}

bool is_drone(const unit_ex& u) {
    return u.m_data && u.m_data->m_t_unit &&
           static_cast<e_unit_type>(u.m_data->m_t_unit->m_type) == e_unit_type::uav;
}

}  // namespace

// An installed override replaces the skill's own resolution for both call forms. Skill and target
// must be set, as they are dereferenced unchecked.
bool strike_resolver::release(engine::world& w, const strike_call& call) {
    if (const auto* resolver = w.find_service<strike_resolver>(); resolver && resolver->m_override)
        return resolver->m_override(call);
    if (call.short_form) return call.with->release(*call.target, call.damage_multiplier, call.hit_action);
    return call.with->release(*call.target, call.hit_pos, call.damage_multiplier, call.hit_action,
                              call.rebound_action, call.can_defended, call.sub_stable);
}

// Points closer than 0.00001 give a zero vector instead of a division by zero; hit_effect() tests
// for it.
glm::vec3 skill_base::direction_to(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    return len < 0.00001f ? glm::vec3(0.0f) : d / len;
}

void skill_base::knock_back(unit_ex& target) const {
    if (m_blast <= 0.0f) return;
    if (auto* motor = target.owner().get_component<unit_move>())
        motor->blast(direction_to(get_transform().position(), target.position()) * m_blast);
}

// Null both without a skill and once the releaser is gone, so callers need one check.
unit_ex* skill_base::releaser() const { return m_skill ? m_skill->m_release.get() : nullptr; }

// Searches upwards from the collider's object. A unit without data counts as none, so callers may
// read m_data unchecked.
unit_ex* skill_base::get_unit(const engine::object& collider_object) {
    auto* u = collider_object.get_component_in_parent<unit_ex>();
    return u && u->m_data ? u : nullptr;
}

bool skill_base::has_hit_unit(const engine::object& obj) const {
    return std::any_of(m_hit_units.begin(), m_hit_units.end(),
                       [&](const engine::weak<engine::object>& h) { return h.get() == &obj; });
}

void skill_base::hit(engine::object& obj, glm::vec3 hit_point) {
    if (has_hit_unit(obj)) return;
    // Recorded before the filters run, so an object refused below is not tried again until
    // enable().
    add_hit_unit(obj);
    if (obj.name() == "test") {
        hit_effect(&obj, hit_point);
        return;
    }
    unit_ex* from = releaser();
    unit_ex* target = m_skill ? get_unit(obj) : nullptr;
    // A strike whose releaser is gone counts on nobody.
    if (!target || !from || target == from || is_drone(*target)) return;
    // This comes before the target, sight and camp tests. A rebound shows the hit effect, makes
    // the releaser play the rebound action and ends the strike without damage or knock back.
    if (target->m_shield > 0.0f && !m_rebound_action.empty() &&
        sys::CurveRange(target->get_transform(), from->get_transform(), 0.0f, shield_reach,
                        target->m_shield)) {
        hit_effect(&obj, hit_point);
        from->action(m_rebound_action, nullptr, 1.0f, true);
        return;
    }
    // raycast() is true when the view is blocked, so that refuses the strike.
    if (!has_target(*target) || raycast(*target) || (m_identify && !from->is_enemy(*target))) return;
    const glm::vec3 here = get_transform().position();
    // An m_dis of 0 means no distance limit.
    if (m_dis > 0.0f && target->unit_dis(here) > m_dis) return;
    if (m_player_attack)
        if (auto* motor = from->owner().get_component<unit_move>()) motor->m_blast = glm::vec3(0.0f);
    // Knock back, shake and pause come before the resolution, so they happen even if the strike
    // then fails.
    knock_back(*target);
    if (sys* root = sys::instance()) {
        if (m_shake_cam > 0.0f) root->shake_cam(m_shake_cam);
        if (m_hit_puase > 0.0f) root->hit_pause(m_hit_puase);
    }
    // A named skill is looked up in the releaser's data and replaces m_skill for this strike.
    skill* with = m_skill_name.empty() ? m_skill.get()
                                       : (from->m_data ? from->m_data->get_skill(m_skill_name) : nullptr);
    if (!with) return;
    const strike_call call{with,         target,           hit_point,      m_damage_multiplier,
                           m_hit_action, m_rebound_action, m_can_defended, m_sub_stable,
                           false};
    // Stun, hit effect and refund need both a successful strike and a hit effect that is set.
    if (!strike_resolver::release(get_world(), call) || !m_hit_effect) return;
    if (unit_ai* ai = target->m_ai.get()) ai->set_stun_time(static_cast<float>(m_stun_time));
    hit_effect(&obj, hit_point);
    unit_ex* payer = with->m_release.get();
    if (!m_add_mp || !payer || !payer->m_unit_player || !payer->m_data) return;
    // Only a negative cost pays back: -5 adds 5 mana. Clearing m_add_mp limits this to one payment
    // per activation, however many units are struck.
    if (const s_t_skill* row = with->m_t_skill(); row && row->m_mp_cost < 0.0f) {
        m_add_mp = false;
        payer->m_data->add_mp(std::fabs(row->m_mp_cost));
    }
}

// True also when there is nothing to restrict: search is off, or the releaser has no targets.
bool skill_base::has_target(const unit_ex& target) const {
    const unit_ex* from = releaser();
    if (!m_skill || !search || !from || from->m_skill_targets.empty()) return true;
    return std::any_of(from->m_skill_targets.begin(), from->m_skill_targets.end(),
                       [&](const engine::weak<unit_ex>& t) { return t.get() == &target; });
}

bool skill_base::raycast(const unit_ex& target) const {
    const unit_ex* from = releaser();
    if (!from) return false;
    const glm::vec3 start = from->position();
    const glm::vec3 end = target.position();
    const float length = glm::distance(start, end);
    if (length <= 0.00001f) return false;
    auto& physics = get_world().service<engine::physics_world>();
    // The ray runs 1 m above the line between both positions, which keeps it off low ground.
    return physics.raycast(start + glm::vec3(0.0f, 1.0f, 0.0f), (end - start) / length, length, sight_layers)
        .has_value();
}

void skill_base::hit_effect(engine::object* obj, glm::vec3 pos) {
    const engine::object* source = m_hit_effect.get();
    if (!source) return;
    const glm::vec3 here = get_transform().position();
    // Must precede the turn, which is computed from the moved point.
    if (obj) pos = pushed_into(pos, direction_to(here, pos), *obj);
    std::optional<glm::quat> turn;
    // With both points equal there is no direction to look along, so the turn stays empty.
    if (const glm::vec3 to = direction_to(pos, here); m_hit_dir && to != glm::vec3(0.0f))
        turn = glm::quatLookAtLH(to, get_transform().up());
    show_hit_effect(*source, pos, turn);
    play_spaced_clip(get_world(), m_sounds, pos, m_sound_time);
}

void skill_base::play_random_sound(const std::vector<std::string>& clips, glm::vec3 pos) {
    play_random_clip(get_world(), clips, pos);
}

// An m_show_time of 0 leaves the effect on until something else switches it off.
void skill_base::enable() {
    m_add_mp = true;
    clear_hit_unit();
    if (m_show_time > 0.0f) invoke("hide", m_show_time, [this] { hide(); });
}

// Deactivates rather than destroys, so the object can be enabled again.
void skill_base::hide() { owner().set_active(false); }

// The target is not added to the struck objects, so repeated calls strike it again.
bool skill_base::release_on(unit_ex& target, float damage_multiplier, const std::string& hit_action) {
    if (!m_skill || !releaser()) return false;
    strike_call call;
    call.with = m_skill.get();
    call.target = &target;
    call.damage_multiplier = damage_multiplier;
    call.hit_action = hit_action;
    call.short_form = true;
    return strike_resolver::release(get_world(), call);
}

void skill_base::release_effects(const std::vector<engine::weak<engine::object>>& effects, bool level) {
    sys* root = sys::instance();
    for (const auto& e : effects) {
        engine::object* effect = e.get();
        if (!effect) continue;
        // Resets the world rotation, undoing any tilt taken from the carrier.
        if (level) effect->get_transform().set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        effect->set_active(true);
        if (root) root->set_skill(m_skill, effect);
    }
}

engine::object& skill_base::copy_release_effect(const engine::object& source, glm::vec3 pos, float lifetime) {
    engine::object& copy = engine::instantiate(source, nullptr);
    // Placed before activation, because effects such as the blade sweep read positions when
    // enabled.
    copy.get_transform().set_position(pos);
    copy.set_active(true);
    destroy_copy_after(copy, lifetime);
    if (sys* root = sys::instance()) root->set_skill(m_skill, &copy);
    // The reference is good only until the copy's lifetime runs out.
    return copy;
}

}  // namespace game
