#pragma once
// A collectible bean of a map: registers with the hero, flies to the hero when touched, and
// counts as collected on arrival.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "game/units/core/i_trigger.h"

namespace game {

class unit_bean : public engine::component, public ITrigger {
public:
    static void describe(engine::fields<unit_bean>& f) {
        f("m_time", &unit_bean::m_time)("m_controller", &unit_bean::m_controller);
    }
    static constexpr float hide_delay = 3.0f;

    float m_time = 1.0f;  // seconds of the flight to the hero
    std::string m_controller;

    bool Get() const { return m_get; }

    e_trigger_type Type() const override { return e_trigger_type::Bean; }
    std::string Controller() const override { return m_controller; }
    // Shows the bean.
    void StarUp() override;
    void Register() override;

    void start() override { Register(); }
    void on_trigger_enter(engine::component& other) override;

private:
    // The end of the flight: collected, the hero told, hidden a little later.
    void arrive();
    bool m_get = false;
    bool m_flying = false;
};

}  // namespace game
