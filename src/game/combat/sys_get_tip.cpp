// The root's "you got" popup for a skill, beside the skills it shows.
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/ui/ui_get_tip.h"

namespace game {

void sys::show_get_tip(const std::string& title, skill& got) {
    const s_t_skill* row = got.m_t_skill();
    if (!row || row->m_slot == 0) return;
    if (ui_get_tip* tip = m_get_tip.get()) tip->init(title, row->m_icon, row->m_name, row->m_des);
}

}  // namespace game
