// How a controller picks, starts and chains its skills.
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/combat/skill.h"
#include "game/units/ai/ai_find_target.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

// A skill of this controller type is turned down by usable, yet it can still be started by name or
// through m_select_skills, as neither way asks usable.
constexpr std::int32_t never_chosen = 2;
constexpr std::int32_t last_resort = -1;

// The caller must have checked releaser.m_data. The health bounds are inclusive: 30 of 120 hp is
// 0.25, which passes a window of 0.2 to 0.5. A maximum of zero counts as ratio 0 and avoids the
// division.
bool usable(skill& s, unit_ex& releaser) {
    if (s.get_controller_type() == never_chosen || s.is_cool() || s.is_release()) return false;
    const float max_hp = releaser.m_data->get_att(e_unit_attribute::e_max_hp);
    const float ratio = max_hp > 0.0f ? releaser.m_data->get_hp() / max_hp : 0.0f;
    if (ratio < s.get_min_hp() || ratio > s.get_max_hp()) return false;
    // A summoning skill is held back while the releaser still has a summoned unit.
    const s_t_skill* row = s.m_t_skill();
    if (row && row->m_type == static_cast<std::int32_t>(e_skill_type::summon) && releaser.get_summon_num() > 0)
        return false;
    return true;
}

}  // namespace

// Fills three lists and draws at random from the first that is not empty: in range, then general,
// then last resort. m_skill is cleared first, so a false return leaves no skill chosen.
bool unit_ai::select_skill() {
    m_skill = nullptr;
    unit_ex* u = m_unit.get();
    if (m_skill_delay > 0.0f || !u || !u->m_data) return false;
    std::vector<std::shared_ptr<skill>> in_range, general, fallback;
    // Names queued by action words go ahead of the normal choice and skip the cooldown, health and
    // distance tests. Unknown names drop out. The queue serves one selection, but the early return
    // above leaves it waiting while a delay runs.
    for (const std::string& name : m_select_skills)
        if (skill* s = u->m_data->get_skill(name)) in_range.push_back(s->shared_from_this());
    m_select_skills.clear();
    if (in_range.empty()) {
        const unit_ex* target = m_skill_target.get();
        for (const std::shared_ptr<skill>& s : u->m_data->m_skills) {
            if (!s || !usable(*s, *u)) continue;
            const std::int32_t type = s->get_controller_type();
            if (type == last_resort) {
                fallback.push_back(s);
                continue;
            }
            // A type 0 skill may enter both lists: it is preferred when the target is in range and
            // still available when it is not.
            if (type == 0) general.push_back(s);
            if (target) {
                const float d = u->unit_dis(target);
                // Both bounds are strict, so a target exactly at the minimum or maximum distance
                // is out of range.
                if (d > s->get_min_dis() && d < s->get_max_dis()) in_range.push_back(s);
            }
        }
    }
    for (auto* list : {&in_range, &general, &fallback})
        if (!list->empty()) {
            m_skill = (*list)[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(list->size())))];
            return true;
        }
    return false;
}

void unit_ai::release_skill(const std::string& name) {
    unit_ex* u = m_unit.get();
    if (skill* s = u && u->m_data ? u->m_data->get_skill(name) : nullptr) start_release(*s);
}

void unit_ai::release_skill() {
    if (m_skill) start_release(*m_skill);
}

void unit_ai::start_release(skill& s) {
    unit_ex* u = m_unit.get();
    if (!u) return;
    s.release_start(m_uav.get());
    u->m_skill_targets.clear();
    if (unit_ex* t = m_skill_target.get()) u->m_skill_targets.emplace_back(t);
    // This flag lets release_skill_end do its work once for this release.
    m_release_skill = true;
}

void unit_ai::release_skill_end() {
    if (!m_release_skill) return;
    m_release_skill = false;
    // A dead target is replaced before the next skill is picked, because select_skill measures
    // distances to m_skill_target.
    if (const unit_ex* t = m_skill_target.get(); t && t->is_die()) {
        m_skill_target = nullptr;
        find_enemy();
    }
    unit_ex* u = m_unit.get();
    if (m_skill && u && u->m_data) {
        // A named next skill is only made current here and its release is left to the caller,
        // whereas a connected skill is started at once. With neither, or with an unknown name,
        // select_skill chooses afresh.
        if (const std::string next = m_skill->get_next_skill(); !next.empty()) {
            if (skill* s = u->m_data->get_skill(next)) {
                s->init(u, s->m_id);
                m_skill = s->shared_from_this();
                return;
            }
            engine::log::warning("unit_ai: unit " + std::to_string(u->m_data->m_id) + " has no next skill '" +
                                 next + "'; selecting anew");
        } else if (m_skill->m_t_skill();  // reading the row refreshes the connected skill
                   std::shared_ptr<skill> connected = m_skill->m_connect_skill) {
            // The local copy keeps the connected skill alive even if this assignment drops the
            // last hold on the old skill that owned m_connect_skill.
            m_skill = connected;
            m_skill->release_start(nullptr);
            return;
        }
    }
    select_skill();
}

}  // namespace game
