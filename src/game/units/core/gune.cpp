#include "game/units/core/gune.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/units/skills/gune_jin_ji.h"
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

int gune::get_num() const { return m_t_gune && m_unit_data ? m_unit_data->get_gune_num(m_t_gune->m_id) : 0; }

bool gune::unlock() const {
    if (m_lock) return true;
    return m_t_gune && m_unit_data && get_num() >= m_t_gune->m_unlock;
}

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

}  // namespace game
