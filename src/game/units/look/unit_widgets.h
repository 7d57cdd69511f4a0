#pragma once
// The widgets floating over a unit under the screens' "prg_root": its small hp bar and, for
// NPCs, its name tag. Both follow the unit each frame and go once the unit is gone; what the bar
// draws (sliders, level, buff icons) belongs to the HUD.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class camera;
class rect;
}  // namespace engine

namespace game {

class unit_ex;

// The four references the unit code hands a widget it makes.
struct unit_widget_refs {
    engine::weak<unit_ex> m_unit;
    engine::weak<engine::rect> m_canvasTrans;
    engine::weak<engine::camera> m_ui_cam;
    engine::weak<engine::camera> m_main_cam;
};

// Keeps `moved` over the unit's name height; false once the unit is gone (the widget then goes).
bool follow_unit(engine::component& widget, const unit_widget_refs& refs, engine::rect* moved);

class hp_prg : public engine::component, public unit_widget_refs {
public:
    static void describe(engine::fields<hp_prg>& f);

    engine::weak<engine::rect> m_root;  // the moving rectangle (template)

    void update() override;
    // The buff icons are drawn by the HUD; the unit's buffs ask for them here.
    void update_buffer() {}
};

class ui_name_tag : public engine::component, public unit_widget_refs {
public:
    static void describe(engine::fields<ui_name_tag>& f);

    engine::weak<engine::rect> m_root;  // the moving rectangle (template), its child "text" the name

    void start() override;
    void update() override;
};

}  // namespace game
