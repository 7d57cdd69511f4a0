#pragma once
// Small components of effect objects: objects shown a moment after activation, and an effect
// that keeps its world rotation fixed while it follows a turning unit.
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class delay_show : public engine::component {
public:
    static void describe(engine::fields<delay_show>& f);

    std::vector<engine::weak<engine::object>> m_objects;
    float m_delay = 1.0f;

    void on_enable() override;
    void on_disable() override;
    void set_active(bool active) { owner().set_active(active); }
    void show();

private:
    void hide();
};

class fixed_effect : public engine::component {
public:
    void update() override;
};

}  // namespace game
