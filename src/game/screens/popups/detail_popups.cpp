/*
 * Registers the detail popups by name through static objects, so no call is needed to make them
 * known, and stores what the skill and gune popups are given to show.
 */
#include "game/screens/popups/detail_popups.h"

#include "engine/core/object.h"

namespace game {

static const engine::register_component<ui_skill_detailed> skill_detailed{"ui_skill_detailed"};
static const engine::register_component<ui_gune_detailed> gune_detailed{"ui_gune_detailed"};
static const engine::register_component<ui_item_detailed> item_detailed{"ui_item_detailed"};
static const engine::register_component<ui_equip_detailed> equip_detailed{"ui_equip_detailed"};
static const engine::register_component<ui_food_detailed> food_detailed{"ui_food_detailed"};
static const engine::register_component<ui_goblin_detailed> goblin_detailed{"ui_goblin_detailed"};
static const engine::register_component<ui_introduce_detailed> introduce_detailed{"ui_introduce_detailed"};
static const engine::register_component<ui_stone_detailed> stone_detailed{"ui_stone_detailed"};
static const engine::register_component<ui_skill_book_detailed> skill_book_detailed{"ui_skill_book_detailed"};

// Shares ownership, so the skill lives at least as long as the popup holds it.
void ui_skill_detailed::init(std::shared_ptr<skill> cskill) { m_skill = std::move(cskill); }

// Both are kept as plain pointers without ownership: the unit and the gune must outlive their use
// here. The unit may be null, the gune may not.
void ui_gune_detailed::init(const unit_data* unit, const s_t_gune& gune) {
    m_unit = unit;
    m_gune = &gune;
}

}  // namespace game
