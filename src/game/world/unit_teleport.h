#pragma once
// One end of a teleport pair: a use of its object's interactable takes the hero to the other
// point of the map with the same `m_point`.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class unit_teleport : public engine::component {
public:
    static void describe(engine::fields<unit_teleport>& f) { f("m_point", &unit_teleport::m_point); }

    std::string m_point;  // the pair's name

    void start() override;
};

}  // namespace game
