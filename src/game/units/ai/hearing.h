#pragma once
// A noise: a trigger sphere that sends every controlled unit inside it, or walking into it,
// to search at the noise's place.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class hearing : public engine::component {
public:
    float m_radius = 5.0f;

    static void describe(engine::fields<hearing>& f) { f("m_radius", &hearing::m_radius); }
    void start() override;
    void on_trigger_enter(engine::component& other) override;
};

// A marker the assets carry with its radius.
class sound_trigger : public engine::component {
public:
    float m_radius = 1.0f;
    static void describe(engine::fields<sound_trigger>& f) { f("m_radius", &sound_trigger::m_radius); }
};

}  // namespace game
