#include "game/profile/item.h"

namespace game {

// Equipment rolls carry the attributes; a piece without rolled attributes adds nothing.
float equip::get_att(e_unit_attribute, std::int32_t, std::int32_t) const { return 0.0f; }

}  // namespace game
