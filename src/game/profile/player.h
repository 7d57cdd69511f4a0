#pragma once
// The player's profile, reached through sys.
#include "engine/core/component.h"

namespace game {

class player : public engine::component {
public:
    // Writes the profile document to the key-value store.
    void save();
};

}  // namespace game
