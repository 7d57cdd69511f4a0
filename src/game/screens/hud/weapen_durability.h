#pragma once
// The gauge shown while the hero's weapon is broken: it fills over "recovery_durable_time" from
// each showing and then makes the weapon whole. "set_defense_tip" shows and hides it; the HUD
// registers it with the bus.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/message.h"

namespace engine {
class image;
class object;
}  // namespace engine

namespace game {

class unit_ex;

class weapen_durability : public engine::component, public IMessage {
public:
    static void describe(engine::fields<weapen_durability>& f) {
        f("m_slider", &weapen_durability::m_slider)("m_sub_min", &weapen_durability::m_sub_min)(
            "m_sub_max", &weapen_durability::m_sub_max)("m_effect_end", &weapen_durability::m_effect_end);
    }

    engine::weak<engine::image> m_slider;
    float m_sub_min = 0.0f;
    float m_sub_max = 0.0f;
    engine::weak<engine::object> m_effect_end;
    engine::weak<unit_ex> m_player;
    float m_time = 0.0f;  // seconds since shown

    void reset();
    void message(s_message& msg) override;
    void start() override;
    void on_enable() override { reset(); }
    void update() override;
};

}  // namespace game
