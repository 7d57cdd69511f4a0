#pragma once
// The settings screen ("ui_setup_gui" under the screen root, switched on by the HUD): music and
// effects volume, graphics quality, frame rate and resolution, and in a dungeon the way back to
// the camp. The game is paused while it is open; every change applies at once, and a toggle
// turned on and every closing write the settings to the store.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class object;
class slider;
class toggle;
}  // namespace engine

namespace game {

class ui_setup_gui : public engine::component {
public:
    static void describe(engine::fields<ui_setup_gui>& f) {
        f("m_quality", &ui_setup_gui::m_quality)("m_frame", &ui_setup_gui::m_frame)(
            "m_resolving", &ui_setup_gui::m_resolving)("m_music_slider", &ui_setup_gui::m_music_slider)(
            "m_sound_slider", &ui_setup_gui::m_sound_slider);
    }

    // Pauses the game, sets the controls from the settings and shows "frame/button_root/return"
    // only away from the camp.
    void on_enable() override;
    // Wires the controls; every toggle's change listener then hears its state once.
    void start() override;
    // Saves (unless it is being destroyed), and lifts the pause whoever switched it off.
    void on_disable() override;

    // The controls from the settings (music and sound sliders, the three toggle groups).
    void Init();
    // The settings from the controls; save() also writes them to the store.
    void save_setup();
    void save();
    // A toggle changed: turned on, sound 1 and save().
    void ChangeToggle(bool active);
    void SetMusic(engine::slider& s);
    void SetSound(engine::slider& s);
    // The "value" text beside the slider shows its value as a whole number.
    static void SetValue(engine::slider& s);
    // "cancel" (sound 1) and "ok" (sound 2) close; "return" (sound 40) asks, and its ok goes to
    // the camp; any other value does nothing.
    void click(const std::string& value);
    // The toggle's "Label" black while on, grey (192/255) while off.
    static void highlight_label(engine::toggle& t);
    // Unpauses and switches the screen off.
    void close();

    engine::weak<engine::object> m_quality;    // toggles "low", "middle", "high"
    engine::weak<engine::object> m_frame;      // toggles "low" (30 a second), "high" (60)
    engine::weak<engine::object> m_resolving;  // toggles "low", "middle", "high"
    engine::weak<engine::object> m_music_slider;
    engine::weak<engine::object> m_sound_slider;

private:
    bool m_setting_controls = false;  // Init's own toggle changes save nothing
};

}  // namespace game
