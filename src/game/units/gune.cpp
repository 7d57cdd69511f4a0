#include "game/units/gune.h"

#include "engine/core/object.h"
#include "game/units/unit_data.h"
#include "game/units/unit_ex.h"

namespace game {

namespace {

// The rune's two effect objects under the unit's model; either may be missing.
void show_effects(const gune& rune, bool active) {
    const unit_ex* unit = rune.m_unit_data ? rune.m_unit_data->m_unit.get() : nullptr;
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

// The rune of id 14 also brings a component of its own, which comes with the combat code.
void gune::action() {
    if (unlock()) show_effects(*this, true);
}

void gune::end() { show_effects(*this, false); }

}  // namespace game
