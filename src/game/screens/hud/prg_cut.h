#pragma once
// A unit's value on the HUD as a fill with a lagging damage trail: a hit drops the fill at once
// while the trail waits and then falls at a steady step, sized to close that hit's gap in
// `m_red_speed` seconds; a later, bigger hit only makes the step larger and a gain clears it.
// Hits may shake the bar and flash a marker at the value's end. And the plain stability fill.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_values.h"
#include "engine/core/handle.h"

namespace engine {
class image;
class object;
class rect;
}  // namespace engine

namespace game {

class unit_ex;

enum class e_prg_type { HP = 0, MP = 1, Durability = 2, Stable = 3 };
constexpr engine::enum_values<e_prg_type, 4> declared_values(e_prg_type) {
    return {"e_prg_type", {e_prg_type::HP, e_prg_type::MP, e_prg_type::Durability, e_prg_type::Stable}};
}

class prg_cut : public engine::component {
public:
    static void describe(engine::fields<prg_cut>& f);

    float m_red_speed = 2.0f;
    engine::weak<engine::image> m_prg;
    engine::weak<engine::image> m_red_prg;
    engine::weak<engine::object> m_shake_root;
    engine::weak<engine::rect> m_white_sub;
    e_prg_type m_type = e_prg_type::HP;
    bool m_white = false;
    bool m_shake = false;

    engine::weak<unit_ex> m_unit;
    float m_hp = 0.0f;
    float m_max_hp = 0.0f;
    float m_red_hp = 0.0f;
    float _sub_hp = 0.0f;
    bool m_init = true;

    // Binds the unit; the trail and the remembered value start at its current value.
    void Init(unit_ex* unit);
    void reset_red();
    void shake();
    void update() override;

private:
    float e_max_hp() const;
    float e_now_hp() const;
};

class prg_stable : public engine::component {
public:
    static void describe(engine::fields<prg_stable>& f);

    engine::weak<engine::image> m_prg;
    engine::weak<unit_ex> m_unit;

    void update() override;
};

}  // namespace game
