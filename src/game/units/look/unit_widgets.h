#pragma once
// The widgets floating over a unit under the screens' "prg_root": its small bar (hit points,
// mana and stability sliders, level, buff icons) and, for NPCs, its name tag. Both follow the
// unit each frame and go once the unit is gone.
#include <cstdint>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class camera;
class canvas_group;
class object;
class rect;
class slider;
class text;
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

    // From the template.
    engine::weak<engine::rect> m_root;  // the moving rectangle
    engine::weak<engine::slider> m_hp;
    engine::weak<engine::slider> m_mp;
    engine::weak<engine::slider> m_stable;
    engine::weak<engine::canvas_group> m_group;
    engine::weak<engine::object> m_buffer_root;
    engine::weak<engine::object> m_buffer_icon;  // copied once per buff shown
    engine::weak<engine::text> m_level;

    float m_max_hp = 0.0f;
    float m_hp_value = 0.0f;
    float m_mp_value = 0.0f;
    float m_stable_value = 0.0f;
    // Set to 3 on a change and lowered by the frame time: the group shows it capped at 1, so the
    // bar stays for 2 s after the last change and fades over the next.
    float m_alpha = 0.0f;
    float m_red_speed = 2.0f;
    float temp_hp = 0.0f;  // the red trail's value

    void start() override;
    void update() override;
    // Rebuilds the buff icons from the unit's buffs that have not ended.
    void update_buffer();
    void pos();
    void alpha();
    void show();

    // The unit's hit points, mana and stability with their maxima.
    struct bar_values {
        float hp, max_hp, mp, max_mp, stable, max_stable;
    };

private:
    void alpha(const bar_values& v);
    void show(const bar_values& v);
    std::int32_t m_shown_level = -1;
};

class ui_name_tag : public engine::component, public unit_widget_refs {
public:
    static void describe(engine::fields<ui_name_tag>& f);

    engine::weak<engine::rect> m_root;  // the moving rectangle (template), its child "text" the name

    void start() override;
    void update() override;
};

}  // namespace game
