#pragma once
// A dead monster's corpse: it lies still for `m_delay` seconds, then sinks 1 m a second, and the
// unit's object goes `m_time` + `m_delay` seconds after death.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class unit_die : public engine::component {
public:
    static void describe(engine::fields<unit_die>& f);

    float m_time = 5.0f;
    float m_delay = 5.0f;

    void start() override;
    void update() override;
};

}  // namespace game
