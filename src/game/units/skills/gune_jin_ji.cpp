#include "game/units/skills/gune_jin_ji.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/units/skills/buffer_effects.h"
#include "game/units/core/gune.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

void gune_jin_ji::init(unit_ex& unit) {
    m_unit = &unit;
    if (!m_gune && unit.m_data) m_gune = unit.m_data->get_gune(static_cast<std::int32_t>(e_gune::e_jin_ji));
    if (!m_gune) return;
    if (!m_skill) m_skill = create_effect_skill(m_gune->get_int(0), &unit);
    if (!m_gune->unlock()) {
        cancel_invoke();
        return;
    }
    if (!is_invoking("release"))
        invoke_repeating("release", 0.0f, m_gune->get_float(1), [this] {
            if (!is_destroying()) release();
        });
}

void gune_jin_ji::release() {
    const unit_ex* self = m_unit.get();
    const sys* root = sys::instance();
    if (!self || !root || !m_gune) return;
    const float reach = m_gune->get_float(2);
    // A strike may kill units or make new ones: walk a copy of the handles.
    const std::vector<engine::weak<unit_ex>> units = root->m_units;
    for (const auto& handle : units) {
        unit_ex* u = handle.get();
        if (!u || !u->m_data || !u->m_data->m_t_unit) continue;
        const auto type = static_cast<e_unit_type>(u->m_data->m_t_unit->m_type);
        if (type == e_unit_type::trap || type == e_unit_type::container || !self->is_enemy(*u)) continue;
        engine::log::info("荆棘");
        if (unit_ex::unit_dis(u->owner(), owner()) <= reach) m_skill->halo_attack(*u, "white", "");
    }
}

}  // namespace game
