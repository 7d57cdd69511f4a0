#include "game/units/skills/gune_jin_ji.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/units/skills/buffer_effects.h"
#include "game/units/core/gune.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

unit_ex* owner_unit(const gune& rune) { return rune.m_unit_data ? rune.m_unit_data->m_unit.get() : nullptr; }

bool is_thorns(const gune& rune) {
    return rune.m_t_gune && rune.m_t_gune->m_id == static_cast<std::int32_t>(e_gune::e_jin_ji);
}

// The rune's two effect objects under the unit's model; either may be missing.
void show_effects(const gune& rune, bool active) {
    const unit_ex* unit = owner_unit(rune);
    if (!unit || !rune.m_t_gune) return;
    for (const char* root : {"gune_effect/fixed/", "gune_effect/follow/"})
        if (engine::object* effect = unit->owner().find(root + rune.m_t_gune->m_effect))
            effect->set_active(active);
}

}  // namespace

// A rune switches its effect objects, and the thorns rune its component, on and off.
void gune::action() {
    if (unlock()) show_effects(*this, true);
    unit_ex* unit = owner_unit(*this);
    if (!unit || !is_thorns(*this)) return;
    auto* thorns = unit->owner().get_component<gune_jin_ji>();
    if (!thorns && unlock()) thorns = &unit->owner().add_component<gune_jin_ji>();
    if (thorns) thorns->init(*unit);
}

void gune::end() {
    show_effects(*this, false);
    if (unit_ex* unit = owner_unit(*this); unit && is_thorns(*this))
        if (auto* thorns = unit->owner().get_component<gune_jin_ji>()) unit->get_world().destroy(*thorns);
}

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
        // Whether it is an enemy first: that reads little of a unit, and of a crowd of the
        // owner's own camp nothing else.
        if (!u || !self->is_enemy(*u) || !u->m_data || !u->m_data->m_t_unit) continue;
        const auto type = static_cast<e_unit_type>(u->m_data->m_t_unit->m_type);
        if (type == e_unit_type::trap || type == e_unit_type::container) continue;
        engine::log::info("荆棘");
        if (unit_ex::unit_dis(u->owner(), owner()) <= reach) m_skill->halo_attack(*u, "white", "");
    }
}

}  // namespace game
