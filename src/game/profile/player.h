#pragma once
// The player's profile, reached through sys.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class unit_ex;

class player : public engine::component {
public:
    // Writes the profile document to the key-value store.
    void save();
    // Reads the saved profile into the hero's unit; false when there is none.
    bool load();
    // The first run's profile: starting inventory and skills.
    void init_first();
    // Whether the hero's unit exists yet (it does not before the login screen creates it).
    bool has_unit() const;

    engine::weak<unit_ex> m_unit;  // the hero's unit
    std::int32_t m_select_fashion_id = 0;
};

}  // namespace game
