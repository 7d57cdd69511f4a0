#pragma once
// The gem and skill-book icons: bound by the pool, drawn by their own screens once those land.

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class stone;
struct s_t_skill_book;

class ui_stone_icon : public engine::component {
public:
    const stone* m_stone = nullptr;  // held by its item
};

class ui_skill_book_icon : public engine::component {
public:
    const s_t_skill_book* m_skill_book = nullptr;
};

}  // namespace game
