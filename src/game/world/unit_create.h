#pragma once
// A map's spawner: creates one unit of a unit-table id with the camp, group, AI behaviour and
// guards it names, and keeps it so the map can ask whether it is dead. Created units stand
// inert until their action script or the map activates them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/units/ai/unit_ai.h"

namespace game {

class unit_ex;

class unit_create : public engine::component {
public:
    static void describe(engine::fields<unit_create>& f);

    std::int32_t m_id = 0;  // the unit-table id
    std::int32_t m_camp = 1;
    bool m_auto_create = true;    // create when the scene starts
    bool m_random_angle = true;   // face a random whole degree instead of the spawner's way
    std::string m_create_aciton = "idle";  // played after creation; empty plays none
    ai_type m_ai_type = ai_type::defense;
    std::vector<engine::weak<unit_create>> m_guards;  // spawners whose units guard this one
    std::int32_t m_group = 0;

    engine::weak<unit_ex> m_unit;  // the unit created
    // Whether it ever made its unit: a unit destroyed after its death leaves `m_unit` empty.
    bool made() const { return m_made; }

    // Creates the unit unless a live one is held.
    void create();
    // Map objects call these on spawners that create themselves; they change nothing.
    void activate() {}
    void auto_activate() {}

    void start() override;

private:
    bool m_made = false;
};

}  // namespace game
