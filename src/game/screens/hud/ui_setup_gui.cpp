/*
 * Ties the settings held by sys to sliders and toggle groups in both directions. Init() copies
 * settings into the controls with m_setting_controls raised, so the listeners wired in start() do
 * not write them back; after that, listeners and save_setup() copy controls into settings. Slider
 * changes reach sys at once but are stored only by save(), which a toggle turned on or the closing
 * of the screen triggers. The pause flag is raised in on_enable() and lowered in close() and
 * on_disable().
 */
#include "game/screens/hud/ui_setup_gui.h"

#include <cmath>
#include <span>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_setup_gui> registration{"ui_setup_gui"};

namespace {

constexpr std::int32_t open_sound = 1;
constexpr std::int32_t close_sound = 2;
constexpr std::int32_t ask_home_sound = 40;

// A toggle of a group and the setting it stands for.
struct choice {
    const char* name;
    int value;
};
constexpr choice quality_choices[] = {{"low", 0}, {"middle", 1}, {"high", 2}};
constexpr choice fps_choices[] = {{"low", 30}, {"high", 60}};
constexpr choice screen_choices[] = {{"low", 0}, {"middle", 1}, {"high", 2}};

engine::toggle* toggle_of(engine::object& group, const char* name) {
    return child_widget<engine::toggle>(group, name);
}

// Only the toggle of `current` on.
void show_choice(engine::object* group, std::span<const choice> choices, int current) {
    // A missing group or toggle is passed over. If `current` matches no entry, every toggle found
    // ends up off.
    if (!group) return;
    for (const choice& c : choices)
        if (engine::toggle* t = toggle_of(*group, c.name)) t->set_is_on(c.value == current);
}

// The setting of the first toggle that is on; false when none is.
bool chosen(engine::object* group, std::span<const choice> choices, int& value) {
    // Entries are tried in table order, so the first one wins if several are on. `value` is left
    // untouched when false is returned.
    if (!group) return false;
    for (const choice& c : choices)
        if (engine::toggle* t = toggle_of(*group, c.name); t && t->is_on()) {
            value = c.value;
            return true;
        }
    return false;
}

// Looks the slider up through the object on each use, giving null when either is gone.
engine::slider* slider_of(const engine::weak<engine::object>& o) {
    engine::object* found = o.get();
    return found ? found->get_component<engine::slider>() : nullptr;
}

// The slider's share of its maximum (0 for a maximum of 0).
float volume_of(const engine::slider& s) { return s.max_value() != 0.0f ? s.value() / s.max_value() : 0.0f; }

}  // namespace

void ui_setup_gui::on_enable() {
    if (sys* root = sys::instance()) root->m_pause = true;
    Init();
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    // With no profile the button is hidden too, as it is unknown whether there is a camp to go
    // back to.
    if (engine::object* back = owner().find("frame/button_root/return")) back->set_active(profile && !profile->m_at_home);
}

void ui_setup_gui::start() {
    engine::object* group = m_quality.get();
    engine::object* toggles = group ? group->parent() : nullptr;
    // Starts from the parent of the quality group, so toggles of sibling groups under it are wired
    // by the same loop.
    if (toggles)
        for (engine::toggle* t : toggles->get_components_in_children<engine::toggle>(true)) {
            // The listener keeps a weak handle, so a toggle that has gone is skipped when its
            // label would be coloured.
            const engine::weak<engine::toggle> handle(t);
            t->on_value_changed().add(*this, [this, handle](bool on) {
                if (engine::toggle* changed = handle.get()) highlight_label(*changed);
                ChangeToggle(on);
            });
            highlight_label(*t);
            // Applies the initial state by hand: a toggle that is already on goes through the same
            // sound and save as a click on it.
            ChangeToggle(t->is_on());
        }
    if (engine::slider* music = slider_of(m_music_slider))
        music->on_value_changed().add(*this, [this, music](float) { SetMusic(*music); });
    if (engine::slider* sound = slider_of(m_sound_slider))
        sound->on_value_changed().add(*this, [this, sound](float) { SetSound(*sound); });
    for (const char* value : {"ok", "cancel", "return"})
        if (auto* b = child_widget<engine::button>(owner(), std::string("frame/button_root/") + value))
            b->on_click().add(*this, [this, value] { click(value); });
}

void ui_setup_gui::on_disable() {
    // Going with its world, its controls may be gone already; every change was saved as made.
    if (!is_destroying()) save();
    if (sys* root = sys::instance()) root->m_pause = false;
}

void ui_setup_gui::Init() {
    const sys* root = sys::instance();
    if (!root) return;
    // While this is set, ChangeToggle(), SetMusic() and SetSound() leave the settings alone.
    // Otherwise the first control set here could save the others' outdated states over the real
    // settings.
    m_setting_controls = true;
    if (engine::slider* music = slider_of(m_music_slider)) {
        // Settings hold the volume as a share, the slider in its own units: a share of 0.5 on a
        // maximum of 100 puts it at 50. volume_of() is the reverse.
        music->set_value(root->m_music_volume() * music->max_value());
        // The label is written directly, so it is right even if the slider's listener is not wired
        // yet.
        SetValue(*music);
    }
    if (engine::slider* sound = slider_of(m_sound_slider)) {
        sound->set_value(root->m_sound_volume() * sound->max_value());
        SetValue(*sound);
    }
    show_choice(m_quality.get(), quality_choices, root->m_quality);
    show_choice(m_frame.get(), fps_choices, root->m_fps);
    show_choice(m_resolving.get(), screen_choices, root->m_screen);
    m_setting_controls = false;
}

// Reads every control again rather than just the changed one. A group with no toggle on, or with
// its object missing, leaves its setting as it was.
void ui_setup_gui::save_setup() {
    sys* root = sys::instance();
    if (!root) return;
    if (engine::slider* music = slider_of(m_music_slider)) SetMusic(*music);
    if (engine::slider* sound = slider_of(m_sound_slider)) SetSound(*sound);
    if (int v = 0; chosen(m_quality.get(), quality_choices, v)) root->set_quality(v);
    if (int v = 0; chosen(m_frame.get(), fps_choices, v)) root->set_fps(v);
    if (int v = 0; chosen(m_resolving.get(), screen_choices, v)) root->set_screen(v);
}

// The controls must be copied into sys first, since sys then stores its own current values.
void ui_setup_gui::save() {
    save_setup();
    if (sys* root = sys::instance()) root->save_setup();
}

// Picking another option turns one toggle off and one on; ignoring the off change gives one sound
// and one save per choice.
void ui_setup_gui::ChangeToggle(bool active) {
    if (!active || m_setting_controls) return;
    if (sys* root = sys::instance()) root->play_sound(open_sound);
    save();
}

// The label follows the slider even during Init(), but the setting changes only outside it.
void ui_setup_gui::SetMusic(engine::slider& s) {
    SetValue(s);
    sys* root = sys::instance();
    if (!root || m_setting_controls) return;
    root->set_music_volume(volume_of(s));
    // The music source has its own volume, so it is updated here for the change to be heard at
    // once.
    if (engine::audio_source* music = root->m_play_mus()) music->m_volume = root->m_music_volume();
}

void ui_setup_gui::SetSound(engine::slider& s) {
    SetValue(s);
    sys* root = sys::instance();
    if (root && !m_setting_controls) root->set_sound_volume(volume_of(s));
}

// The label is a sibling of the slider, found through their common parent. lround rounds halves
// away from zero, so 49.5 shows as "50".
void ui_setup_gui::SetValue(engine::slider& s) {
    engine::object* beside = s.owner().parent();
    if (beside) set_child_text(*beside, "value", std::to_string(std::lround(s.value())));
}

void ui_setup_gui::click(const std::string& value) {
    sys* root = sys::instance();
    if (!root) return;
    if (value == "cancel" || value == "ok") {
        close();
        root->play_sound(value == "ok" ? close_sound : open_sound);
    } else if (value == "return") {
        root->play_sound(ask_home_sound);
        ui_manager* ui = screens();
        if (!ui) return;
        const game_data& data = game_data::instance();
        // The answer comes later, when this screen may be gone. The weak handle lets the callback
        // detect that and do nothing, and the root is fetched again for the same reason.
        const engine::weak<ui_setup_gui> self(this);
        ui->show_confirm_normal(data.get_t_language("t_shop_tips_02"), data.get_t_language("t_back_desc_01"), [self] {
            sys* r = sys::instance();
            ui_setup_gui* screen = self.get();
            if (!r || !screen) return;
            r->play_sound(close_sound);
            r->go_home();
            screen->close();
        }, "", "");
    }
}

void ui_setup_gui::highlight_label(engine::toggle& t) {
    constexpr float grey = 192.0f / 255.0f;
    if (auto* label = child_widget<engine::text>(t.owner(), "Label"))
        label->set_color(t.is_on() ? glm::vec4(0.0f, 0.0f, 0.0f, 1.0f) : glm::vec4(grey, grey, grey, 1.0f));
}

// Switching the object off leads to on_disable(), which saves the settings and clears the pause
// once more.
void ui_setup_gui::close() {
    if (sys* root = sys::instance()) root->m_pause = false;
    owner().set_active(false);
}

}  // namespace game
