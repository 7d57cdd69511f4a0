#pragma once
// The hero's lamp: its light level scales some attributes.
#include "engine/core/component.h"
#include "game/data/enums.h"

namespace game {

class unit_light : public engine::component {
public:
    // The current light level's multiplier for an attribute; 1 when the level lists none.
    float get_att(e_unit_attribute att) const;
    void set_brightness(float brightness);
};

}  // namespace game
