/*
 * Drives buffs that act again and again. init ties the component to its buff, makes the skill from
 * the data row and starts the timer; each kind differs in its release, which acts on a carrier
 * that has moved, on the carrier at each tick, or on enemies around the releaser. init must come
 * before any tick, because release uses m_buffer and m_skill without testing them.
 */
#include "game/units/skills/buffer_effects.h"

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

std::shared_ptr<skill> create_effect_skill(std::int32_t id, unit_ex* releaser) {
    auto made = skill_manager::create_skill(id, 0);
    made->m_release = releaser;
    return made;
}

void buffer_effect::init(buffer& buff) {
    m_buffer = &buff;
    const s_t_buffer* row = buff.m_t_buffer();
    if (!row) return;
    // A repeated init keeps the skill and the running timer and only reads the values again.
    if (!m_skill) m_skill = create_effect_skill(row->get_value_int(0), buff.m_release.get());
    read_values(buff);
    if (is_invoking("release")) return;
    // The buff's end destroys this object; a tick due in that same frame must not run.
    invoke_repeating("release", 0.0f, row->get_value_float(1), [this] {
        if (!is_destroying()) release();
    });
}

void buffer_liu_xue::release() {
    unit_ex* target = m_buffer->m_target.get();
    if (!target || !m_skill->m_release) return;
    const glm::vec3 pos = get_transform().position();
    const glm::vec3 moved = pos - m_pos;
    // The length is squared, so the limit is 0.00001 units. m_pos stays put below it, so slow
    // drift adds up until it counts.
    if (glm::dot(moved, moved) < 1e-10f) return;
    m_pos = pos;
    m_skill->halo_attack(*target, "red", game_data::instance().get_t_language("100150"));
}

void buffer_interval::release() {
    unit_ex* target = m_buffer->m_target.get();
    if (!target || !m_skill->m_release) return;
    m_skill->release(*target, 1.0f, "");
}

void buffer_luo_lei::read_values(const buffer& buff) {
    const s_t_buffer& row = *buff.m_t_buffer();
    m_num = row.get_value_int(2);
    m_range = row.get_value_float(3);
}

// Centred on the buff's releaser, not on its carrier.
void buffer_luo_lei::release() {
    unit_ex* releaser = m_skill->m_release.get();
    const sys* root = sys::instance();
    if (!releaser || !root) return;
    std::vector<engine::weak<unit_ex>> struck;
    for (const auto& handle : root->m_units)
        if (unit_ex* u = handle.get();
            u && releaser->is_enemy(*u) &&
            sys::CircleRange(releaser->get_transform(), u->get_transform(), m_range))
            struck.push_back(handle);
    // Drops random units until m_num remain: with 7 in range and m_num 3, four go. The upper bound
    // of range must be exclusive, or the index could reach end().
    while (std::ssize(struck) > m_num)
        struck.erase(struck.begin() + engine::random::range(0, static_cast<int>(struck.size())));
    const s_t_skill* row = game_data::instance().get_t_skill(m_skill->m_id + m_skill->m_skill_level);
    if (!row) return;
    // A strike's script may kill units or make new ones; the handles stay valid either way.
    for (const auto& handle : struck)
        if (unit_ex* u = handle.get()) u->action_ex(row->m_action, false, m_skill);
}

}  // namespace game
