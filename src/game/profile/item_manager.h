#pragma once
// The maker of items, beside the root object.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "game/data/enums.h"

namespace game {

class item;

class item_manager : public engine::component {
public:
    // A random equipment piece of that slot and quality, or none when no item row fits.
    std::shared_ptr<item> create_random_item(e_item_slot slot, std::int32_t quality);
};

}  // namespace game
