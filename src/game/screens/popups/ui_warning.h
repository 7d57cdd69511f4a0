#pragma once
// The incoming-enemies or incoming-boss warning "ui_others/ui_warning": while shown the units,
// the map's time events and the input stand still; it goes off by itself after `m_time`.
#include <cstdint>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class ui_warning : public engine::component {
public:
    static void describe(engine::fields<ui_warning>& f) { f("m_time", &ui_warning::m_time); }

    void on_enable() override;
    void on_disable() override;

    // 0 warns of enemies, any other value of a boss.
    void Init(std::int32_t type);
    void close();

    float m_time = 2.0f;  // seconds shown
};

}  // namespace game
