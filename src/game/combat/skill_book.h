#pragma once
// A learned skill book: attribute bonuses of its unit.
#include "game/data/enums.h"

namespace game {

class skill_book {
public:
    float get_att(e_unit_attribute att) const;
};

}  // namespace game
