// The skill's row, settings and charges; what needs the releaser's unit is in units/skill_release.cpp.
#include "game/combat/skill.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/combat/skill_manager.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"

namespace game {

// Resolves a skill's table row for its current level and runs its charges and cooldown on game
// time. The row is cached, and replacing it also rebuilds the sub-skills and the connected skill.
// Settings come from the controller when there is one, otherwise from the row. _count is the
// number of charges in use, and check_cool brings it up to date before the cooldown queries
// answer.
const s_t_skill* skill::m_t_skill() {
    const std::int32_t level = get_level();
    if (_t_skill && _t_skill->m_level == level) return _t_skill;
    // Each level has its own row: id 1000 at level 3 reads row 1003.
    const std::int32_t key = m_id + level;
    _t_skill = game_data::instance().get_t_skill(key);
    m_skills.clear();
    m_connect_skill.reset();
    if (!_t_skill) {
        // The lookup is repeated on each call while the row is missing, but the same key is logged
        // only once in a row.
        if (_missing_key != key) engine::log::error("skill " + std::to_string(key) + " has no skill row");
        _missing_key = key;
        return nullptr;
    }
    for (std::int32_t id : _t_skill->m_skills) {
        auto sub = skill_manager::create_skill(id, 0);
        // Sub-skills take the releaser as it is at this moment, so m_release should be set before
        // the first lookup.
        sub->m_release = m_release;
        m_skills.push_back(std::move(sub));
    }
    if (_t_skill->m_connect > 0) {
        m_connect_skill = skill_manager::create_skill(_t_skill->m_connect, 0);
        m_connect_skill->m_release = m_release;
    }
    return _t_skill;
}

std::optional<engine::asset> skill::m_icon() {
    const s_t_skill* row = m_t_skill();
    if (!row) return std::nullopt;
    std::optional<engine::asset> found = game_data::instance().get_asset_res(row->m_icon);
    if (found && found->is_texture()) return found;
    return std::nullopt;
}

std::int32_t skill::get_level() const {
    // With equipment, its level picks the enhance row that gives the skill level, and
    // m_skill_level is ignored; no such row means level 0.
    if (!m_equip) return m_skill_level;
    const s_t_enhance* row = game_data::instance().get_t_enhance(m_equip->m_level());
    return row ? row->m_skill_level : 0;
}

template <class T>
T skill::setting(T skill_rule::*rule_value, T s_t_skill::*row_value) {
    // The controller's value wins even when it is zero or empty.
    if (_controller) return (*_controller).*rule_value;
    const s_t_skill* row = m_t_skill();
    return row ? row->*row_value : T{};
}

float skill::get_min_dis() { return setting(&skill_rule::m_min_dis, &s_t_skill::m_min_dis); }
float skill::get_max_dis() { return setting(&skill_rule::m_max_dis, &s_t_skill::m_max_dis); }
float skill::get_cd() { return setting(&skill_rule::m_cd, &s_t_skill::m_cool_time); }
float skill::get_release_time() { return setting(&skill_rule::m_time, &s_t_skill::m_time); }
std::string skill::get_action() { return setting(&skill_rule::m_action, &s_t_skill::m_action); }

float skill::get_min_hp() const { return _controller ? _controller->m_min_hp : 0.0f; }
float skill::get_max_hp() const { return _controller ? _controller->m_max_hp : 1.0f; }
std::string skill::get_next_skill() const { return _controller ? _controller->m_next : std::string(); }
std::int32_t skill::get_controller_type() const { return _controller ? _controller->m_type : 0; }

void skill::set_count(std::int32_t count) {
    const s_t_skill* row = m_t_skill();
    // A row count of 3 limits set_count(5) to 3; a missing row or a count of 0 allows 1.
    const std::int32_t most = std::max(1, row ? row->m_count : 0);
    _count = std::clamp(count, 0, most);
}

void skill::check_cool() {
    const float t = now();
    // Gives back every charge that has come due, even after a long gap. With 2 in use, m_cool_time
    // 10, a cooldown of 4 and cool_pe() 0.25, time 12 leaves 1 in use and moves m_cool_time to 13.
    while (_count > 0 && t >= m_cool_time) {
        --_count;
        m_cool_time += get_cd() * (1.0f - cool_pe());
    }
}

bool skill::is_cool() {
    check_cool();
    if (now() < m_strike_lock_time) return true;
    // A row count of 0 holds one charge, as the setter's clamp has it.
    const s_t_skill* row = m_t_skill();
    // Both tests are needed: m_cool_time can lie ahead while a charge is still free.
    return now() < m_cool_time && _count >= std::max(1, row ? row->m_count : 0);
}

float skill::get_cool() {
    check_cool();
    return std::max(0.0f, m_cool_time - now());
}

float skill::get_cool_rate() {
    const float left = get_cool();
    // The duration test also keeps the division below from dividing by zero.
    if (left <= 0.0f || m_cool_duration <= 0.0f) return 0.0f;
    return left / m_cool_duration;
}

void skill::reset_cool() {
    _count = 0;
    m_cool_time = now();
    m_strike_lock_time = 0.0f;
}

void skill::cool_time(float duration) {
    if (_count > 1) return;
    const float end = now() + duration;
    // A cooldown is only ever lengthened here: with 5 s left, a call for 3 s changes nothing.
    if (m_cool_time >= end) return;
    m_cool_time = end;
    m_cool_duration = duration;
    record_cool();
}

bool skill::is_release() const { return now() < m_release_time; }

}  // namespace game
