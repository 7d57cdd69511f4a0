#pragma once
// Popups whose contents the inventory and attribute screens draw: each keeps what it was given
// and shows itself.
#include <functional>
#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class skill;
class unit_data;
struct s_t_gune;

class ui_skill_detailed : public engine::component {
public:
    void init(std::shared_ptr<skill> cskill);
    std::shared_ptr<skill> m_skill;
};

class ui_gune_detailed : public engine::component {
public:
    void init(const unit_data* unit, const s_t_gune& gune);
    const unit_data* m_unit = nullptr;
    const s_t_gune* m_gune = nullptr;
};

// Detail popups under "ui_detailed" whose bodies come with the inventory and skill screens.
class ui_item_detailed : public engine::component {};
class ui_equip_detailed : public engine::component {};
class ui_food_detailed : public engine::component {};
class ui_goblin_detailed : public engine::component {};
class ui_introduce_detailed : public engine::component {};
class ui_stone_detailed : public engine::component {};
class ui_skill_book_detailed : public engine::component {};

}  // namespace game
