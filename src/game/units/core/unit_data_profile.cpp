// The hero's record as the profile sees it, and the profile's and item factory's steps that need
// a unit.
#include "engine/core/log.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/combat/skill_book.h"
#include "game/combat/skill_manager.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/profile/unit_survival_mode.h"
#include "game/units/core/gune.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

// Null both when the player has no unit and when its unit has no data, so callers test the result
// as kill_enemy does. The record still belongs to the unit.
hero_record* player::hero() const {
    unit_ex* unit = m_unit.get();
    return unit && unit->m_data ? unit->m_data.get() : nullptr;
}

// Each entry of m_drops makes its own call at the unit's current position, so a group listed twice
// is asked for twice. A unit without data or a table row drops nothing.
void item_manager::create_drop(unit_ex* cunit) {
    if (!cunit || !cunit->m_data || !cunit->m_data->m_t_unit) return;
    const unit_data& data = *cunit->m_data;
    const glm::vec3 pos = cunit->owner().get_transform().position();
    for (std::int32_t group : data.m_t_unit->m_drops)
        create_drop(pos, group, static_cast<float>(data.m_level));
}

void unit_data::level_up(std::int32_t level) {
    m_level = level;
    recover(1.0f);
}

// Empty slots and runes without a row are left out, so a position in the result need not match one
// in m_gunes.
std::vector<const s_t_gune*> unit_data::rune_rows() const {
    std::vector<const s_t_gune*> rows;
    for (const auto& g : m_gunes)
        if (g && g->m_t_gune) rows.push_back(g->m_t_gune);
    return rows;
}

const s_t_gune* unit_data::unlocked_rune(std::int32_t kind) const {
    const gune* g = get_gune(kind);
    return g && g->unlock() ? g->m_t_gune : nullptr;
}

namespace {

// Matches by address, so row must be the very object the rune points to; an equal copy finds
// nothing.
gune* rune_of(const std::vector<std::shared_ptr<gune>>& runes, const s_t_gune& row) {
    for (const auto& g : runes)
        if (g && g->m_t_gune == &row) return g.get();
    return nullptr;
}

}  // namespace

// Acts only when get_num() is exactly m_unlock: with m_unlock 2, a result of 2 runs action() and
// returns true, while 1 or 3 does nothing and returns false.
bool unit_data::rune_worn(const s_t_gune& row) {
    gune* g = rune_of(m_gunes, row);
    if (!g || g->get_num() != row.m_unlock) return false;
    g->action();
    return true;
}

// Tests for below rather than equal: with m_unlock 2, end() runs at 1 and again at 0, but not at 2
// or 3.
void unit_data::rune_taken_off(const s_t_gune& row) {
    if (gune* g = rune_of(m_gunes, row); g && g->get_num() < row.m_unlock) g->end();
}

std::vector<std::int32_t> unit_data::skill_ids() const {
    std::vector<std::int32_t> ids;
    for (const auto& s : m_skills)
        if (s) ids.push_back(s->m_id);
    return ids;
}

std::vector<std::int32_t> unit_data::skill_book_ids() const {
    std::vector<std::int32_t> ids;
    for (const auto& b : m_skill_books)
        if (b && b->m_t_skill_book) ids.push_back(b->m_t_skill_book->m_id);
    return ids;
}

glm::vec3 unit_data::hero_position() const {
    const unit_ex* unit = m_unit.get();
    return unit ? unit->owner().get_transform().position() : glm::vec3(0.0f);
}

void unit_data::change_part(const std::string& name) {
    if (unit_ex* unit = m_unit.get()) unit->change_part(name);
}

void player::kill_enemy(unit_ex* _unit) {
    if (!_unit || !_unit->m_data) return;
    engine::log::info("kill_enemy " + std::to_string(_unit->m_data->m_id));
    const hero_record* h = hero();
    // Experience needs both a survival run and a table row; the calls below need neither.
    if (unit_survival_mode* run = h ? h->survival() : nullptr; run && _unit->m_data->m_t_unit)
        run->add_exp(_unit->m_data->m_t_unit->m_exp);
    if (sys* root = sys::instance()) root->map_mark_unit(*_unit);
    kill_enemy_id(_unit->m_data->m_id);
}

std::optional<hero_record::weakness> unit_data::weak_buff() const {
    const buffer* b = m_weak_buff();
    if (!b) return std::nullopt;
    const s_t_buffer* row = b->m_t_buffer();
    return weakness{b->m_remain_time(), row ? row->m_time : 0.0f};
}

// The skill is released by the unit on itself, and the buffer is looked up afterwards to see
// whether it took hold. Seconds of zero or less leave the buffer's time alone; the result is empty
// when no weak buffer is present.
std::optional<hero_record::weakness> unit_data::start_weakness(std::int32_t level, float seconds) {
    unit_ex* unit = m_unit.get();
    skill_manager::release_skill(Constants::WeakSkillId, level, unit, unit);
    if (buffer* b = m_weak_buff(); b && seconds > 0.0f) b->set_remain_time(seconds);
    return weak_buff();
}

void unit_data::end_weakness() {
    if (m_weak_buff()) remove_buffer(Constants::WeakBuffId);
}

}  // namespace game
