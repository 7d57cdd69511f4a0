#pragma once
// Bars of one unit value read from children by path: hit points with a text and a lagging trail
// (the boss panel's), mana with a text, and durability flashing on loss.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class image;
class text;
}  // namespace engine

namespace game {

class unit_ex;

class ui_hp_prg : public engine::component {
public:
    static void describe(engine::fields<ui_hp_prg>&) {}

    engine::weak<unit_ex> m_unit;
    float m_hp = 0.0f;
    float m_max_hp = 0.0f;
    float m_red_hp = 0.0f;
    float _sub_hp = 0.0f;
    float m_red_speed = 2.0f;
    bool m_init = true;
    engine::weak<engine::image> m_prg;  // "hp/prg"
    engine::weak<engine::text> m_text;  // "text"

    void reset_red();
    void shake();
    void start() override;
    void update() override;

private:
    float e_max_hp() const;
    float e_now_hp() const;
};

class ui_mp_prg : public engine::component {
public:
    static void describe(engine::fields<ui_mp_prg>&) {}

    engine::weak<engine::image> m_prg;  // "mp/prg"
    engine::weak<engine::text> m_text;  // "text"
    float m_mp = 0.0f;
    float m_max_mp = 0.0f;
    engine::weak<unit_ex> m_unit;

    void start() override;
    void update() override;
};

class ui_durability_prg : public engine::component {
public:
    static void describe(engine::fields<ui_durability_prg>&) {}

    engine::weak<engine::image> m_prg;  // "block/prg"
    float m_now_value = 0.0f;
    float m_max_value = 0.0f;
    engine::weak<unit_ex> m_unit;
    bool m_init = true;

    void shake();
    void start() override;
    void update() override;
};

}  // namespace game
