/*
 * Builds skills and buffs as bare objects holding an id and either a level or the equipment that
 * sets it; the releaser is bound later by init. Equipment makes its own skill through the same
 * factory, and a one-shot release creates, binds and strikes in one call, then drops its
 * reference.
 */
#include "game/combat/skill_manager.h"

#include "engine/assets/component_registry.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/profile/item.h"

namespace game {

static const engine::register_component<skill_manager> registration{"skill_manager"};

void skill_manager::awake() {
    if (sys* root = sys::instance(); root && !root->m_skill_manager) root->m_skill_manager = this;
}

std::shared_ptr<skill> skill_manager::create_skill(std::int32_t id, std::int32_t level) {
    auto s = std::make_shared<skill>();
    s->m_id = id;
    s->set_level(level);
    return s;
}

std::shared_ptr<skill> skill_manager::create_skill(std::int32_t id, const equip& granted_by) {
    auto s = std::make_shared<skill>();
    s->m_id = id;
    // Only the address is kept, so the equipment must not move or die while the skill still uses
    // it.
    s->m_equip = &granted_by;
    return s;
}

void equip::make_skill() {
    // A missing item or row counts as id 0, which leaves m_skill as it was.
    const std::int32_t id = m_item && m_item->m_t_item ? m_item->m_t_item->m_skill : 0;
    if (id > 0) m_skill = skill_manager::create_skill(id, *this);
}

std::shared_ptr<buffer> skill_manager::create_buffer(std::int32_t id, std::int32_t level) {
    auto b = std::make_shared<buffer>();
    b->m_id = id;
    b->m_level = level;
    return b;
}

void skill_manager::release_skill(std::int32_t id, std::int32_t level, unit_ex* releaser, unit_ex* target) {
    if (!target) return;
    const auto s = create_skill(id, level);
    s->init(releaser, id);
    s->release(*target, 1.0f, "");
}

}  // namespace game
