#include "game/screens/popups/detail_popups.h"

#include "engine/core/object.h"

namespace game {

static const engine::register_component<ui_attr_change> attr_change{"ui_attr_change"};
static const engine::register_component<ui_skill_detailed> skill_detailed{"ui_skill_detailed"};
static const engine::register_component<ui_gune_detailed> gune_detailed{"ui_gune_detailed"};

void ui_attr_change::show_text(std::function<void()> action) {
    if (action) action();
    owner().set_active(true);
}

void ui_skill_detailed::init(std::shared_ptr<skill> cskill) { m_skill = std::move(cskill); }

void ui_gune_detailed::init(const unit_data* unit, const s_t_gune& gune) {
    m_unit = unit;
    m_gune = &gune;
}

}  // namespace game
