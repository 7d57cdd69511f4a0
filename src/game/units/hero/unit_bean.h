#pragma once
// A collectible bean of a map: registers with the hero, flies to the hero when touched, and
// counts as collected on arrival.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/units/core/i_trigger.h"

namespace game {

class unit_player;

class unit_bean : public engine::component, public ITrigger {
public:
    static void describe(engine::fields<unit_bean>& f) {
        f("m_time", &unit_bean::m_time)("show_obj", &unit_bean::show_obj)("m_effect", &unit_bean::m_effect)(
            "m_controller", &unit_bean::m_controller);
    }
    static constexpr float hide_delay = 3.0f;

    float m_time = 0.1f;                    // seconds of the flight to the hero
    engine::weak<engine::object> show_obj;  // the bean's look, hidden on arrival (template-set)
    engine::weak<engine::object> m_effect;  // the collected effect, shown on arrival (template-set)
    engine::weak<unit_player> m_unit_player;
    bool m_start = false;  // flying
    std::string m_controller;

    bool Get() const { return m_get; }

    e_trigger_type Type() const override { return e_trigger_type::Bean; }
    std::string Controller() const override { return m_controller; }
    // Shows the bean.
    void StarUp() override;
    void Register() override;
    void hide() { owner().set_active(false); }

    void awake() override { Register(); }
    void start() override;
    void update() override;
    void on_trigger_enter(engine::component& other) override;

private:
    // The end of the flight: collected, the hero told, hidden a little later.
    void arrive();
    bool m_get = false;
};

}  // namespace game
