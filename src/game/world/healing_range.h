#pragma once
// A healing spot: while the hero stands in its trigger, every `m_time` seconds it heals the hero
// by a fixed amount or a share of the hero's maximum hit points.
#include <cstdint>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_values.h"

namespace game {

enum class heal_type : std::int32_t { Fixed = 0, Percent = 1 };
constexpr engine::enum_values<heal_type, 2> declared_values(heal_type) {
    return {"heal_type", {heal_type::Fixed, heal_type::Percent}};
}

class healing_range : public engine::component {
public:
    static void describe(engine::fields<healing_range>& f) {
        f("m_type", &healing_range::m_type)("m_value", &healing_range::m_value)("m_time",
                                                                                &healing_range::m_time);
    }

    heal_type m_type = heal_type::Percent;
    float m_value = 0.0f;
    float m_time = 1.0f;  // seconds between heals
    float time = 0.0f;    // countdown to the next heal

    void on_trigger_enter(engine::component& other) override;
    void on_trigger_stay(engine::component& other) override;
};

}  // namespace game
