#pragma once
// A map's trigger volume: the hero walking in makes the units of its spawners, once.
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class unit_create;

class unit_trigger : public engine::component {
public:
    static void describe(engine::fields<unit_trigger>&) {}

    std::vector<engine::weak<unit_create>> m_unit_creates;
    std::vector<std::string> m_unit_names;

    // Creates the unit of every spawner that does not create its own, then forgets them all.
    void active();

    void on_trigger_enter(engine::component& other) override;
};

}  // namespace game
