// The parts of a skill that read or drive its releaser's unit.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/units/ai/unit_ai.h"
#include "game/core/sys.h"
#include "game/units/core/gune.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

// Handles a skill's releaser side: its clock, its cooldown and the start of its action. The
// releaser can disappear while the skill lives on, so the methods that read it check it first.
// release_start() ties the rest together, from ending invisibility to playing the action.
constexpr std::int32_t shadow_rune_kind = 11;  // e_you_ying
constexpr float slowest_attack = 0.1f;

}  // namespace

float skill::now() const {
    if (const unit_ex* u = m_release.get()) return static_cast<float>(u->get_world().time().time);
    if (const sys* root = sys::instance()) return static_cast<float>(root->get_world().time().time);
    return 0.0f;
}

void skill::init(unit_ex* releaser, std::int32_t id) {
    m_id = id;
    m_release = releaser;
}

float skill::cool_pe() const {
    unit_ex* u = m_release.get();
    return u && u->m_data ? u->m_data->get_att(e_unit_attribute::e_skill_cool_pe) : 0.0f;
}

// Stores the cooldown in the unit's data under the skill id, where it can outlive this skill
// object; a later call overwrites the entry.
void skill::record_cool() const {
    if (unit_ex* u = m_release.get(); u && u->m_data) u->m_data->m_skill_cool_time[m_id] = {m_cool_time, m_cool_duration};
}

void skill::set_controller(const skill_controller* c) {
    if (!c) {
        _controller.reset();
        return;
    }
    // The values are passed by position, so their order must match skill_rule.
    _controller = skill_rule{c->m_type,    c->m_min_hp, c->m_max_hp, c->m_min_dis, c->m_max_dis,
                             c->m_cd,      c->m_time,   c->m_action, c->m_next};
}

void skill::release_start(unit_ex* child) {
    unit_ex* u = m_release.get();
    const s_t_skill* row = m_t_skill();
    if (!u || !u->m_data || !row) return;
    unit_data& data = *u->m_data;
    data.remove_buffer_type(static_cast<std::int32_t>(e_type_buffer::e_invisible));
    set_count(m_count() + 1);
    // cool_pe() is the share taken off: a cooldown of 10 s with 0.2 becomes 8 s.
    cool_time(get_cd() * (1.0f - cool_pe()));

    float speed = 1.0f;
    if (row->m_slot == static_cast<std::int32_t>(e_skill_slot::attack)) {
        speed = 1.0f + data.get_att(e_unit_attribute::e_attack_speed);
        if (const gune* shadow = data.get_gune(shadow_rune_kind); shadow && shadow->m_you_ying_time > now()) {
            speed *= shadow->get_float(0);
            engine::log::info("幽影" + std::to_string(shadow->m_you_ying_time - now()));
        }
        // The floor keeps the division below from meeting zero or a negative speed, as an
        // attribute of -1 would give.
        speed = std::max(speed, slowest_attack);
        u->set_animator_float("attack_speed", speed);
    }
    // With speed 1.5 a release point of 0.6 s comes after 0.4 s, in step with the faster action.
    m_release_time = now() + get_release_time() / speed;

    const std::string action = get_action();
    const std::shared_ptr<skill> self = weak_from_this().lock();
    if (u->has_atcion(action)) u->action(action, self, speed, true);
    // The child plays the same action at the same speed, even if the releaser has no such action.
    if (child && child->has_atcion(action)) {
        if (unit_ai* ai = child->m_ai.get()) ai->m_skill = self;
        child->action(action, self, speed, true);
    }
}

}  // namespace game
