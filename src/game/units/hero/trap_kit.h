#pragma once
// What a build kit makes: a trap card names a first-unlock row, whose item is the kit; the kit
// row's value n is the unit-table id of the trap at level n, and the trap's mana cost is that of
// its unit row's first skill.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct s_t_item;

struct trap_plan {
    std::int32_t m_unit = 0;  // unit-table id
    float m_cost = 0.0f;      // mana
};

// The trap of `kit` at `level`; nothing (logged with `who` and the broken link) when the kit,
// its value, the unit row, its first skill or that skill's row is missing.
std::optional<trap_plan> trap_of_kit(const s_t_item* kit, std::int32_t level, const std::string& who);
// The kit item id a trap card's first-unlock id names; 0 (logged with `who`) when there is none.
std::int32_t kit_of_unlock(std::int32_t unlock_id, const std::string& who);

}  // namespace game
