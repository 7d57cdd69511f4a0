/*
 * Sets the picture once in start, then redraws the changing parts every frame through SetCool. The
 * cool-down comes from the skill itself, while the mana tint and the lock come from the hero
 * reached through sys and player.
 */
#include "game/screens/icons/ui_skill_icon.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/data/tables/units.h"
#include "game/profile/player.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<ui_skill_icon> registration{"ui_skill_icon"};

void ui_skill_icon::start() {
    // Found before SetCool runs, as that call already switches it.
    m_lock = owner().find("lock");
    const std::shared_ptr<skill> s = m_skill.lock();
    const s_t_skill* row = s ? s->m_t_skill() : nullptr;
    if (engine::image* icon = m_icon.get(); icon && row) icon->set_sprite(row->m_icon);
    SetCool();
}

void ui_skill_icon::SetCool() {
    const std::shared_ptr<skill> s = m_skill.lock();
    // Once the skill is gone the icon keeps its last look.
    if (!s) return;
    if (engine::image* cool = m_cool.get()) {
        const bool cooling = s->is_cool();
        cool->owner().set_active(cooling);
        if (cooling) cool->set_fill_amount(s->get_cool_rate());
    }
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    const unit_ex* hero = profile ? profile->m_unit.get() : nullptr;
    // Null if any link is missing; the tint then stays as it was and the lock is hidden.
    const unit_data* data = hero ? hero->m_data.get() : nullptr;
    const s_t_skill* row = s->m_t_skill();
    // Mana equal to the cost is enough: a cost of 30 is grey at 29 and white at 30.
    if (engine::image* icon = m_icon.get(); icon && data && row)
        icon->set_color(row->m_mp_cost > data->get_mp() ? glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) : glm::vec4(1.0f));
    if (engine::object* lock = m_lock.get())
        lock->set_active(data && data->has_buffer_type(static_cast<std::int32_t>(e_type_buffer::e_stop_skill)));
}

}  // namespace game
