#pragma once
// A skill's icon on the HUD's slots: its picture, the cool-down fill (the part of the cool-down
// left), a grey tint while the hero's mana is short of the skill's cost, and "lock" while the
// hero cannot use skills.
#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace game {

class skill;

class ui_skill_icon : public engine::component {
public:
    static void describe(engine::fields<ui_skill_icon>& f) {
        f("m_icon", &ui_skill_icon::m_icon)("m_cool", &ui_skill_icon::m_cool);
    }

    void start() override;
    void update() override { SetCool(); }
    void SetCool();

    // Held weakly: a skill lives as long as its unit's record and the equipment granting it.
    std::weak_ptr<skill> m_skill;
    engine::weak<engine::image> m_icon;
    engine::weak<engine::image> m_cool;
    engine::weak<engine::object> m_lock;  // the child "lock"
};

}  // namespace game
