/*
 * Fills the lamp panel and pours oil into the lamp. start links the hero's lamp and hooks two of
 * its callbacks, after which time and att rewrite the texts, fires and glow whenever the lamp
 * reports a change. Opening the panel refreshes the attributes and the oil count. add_oil takes
 * one item from the profile and passes the oil on to the lamp. Without a linked lamp time and att
 * do nothing.
 */
#include "game/screens/hud/ui_light_gui.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/data/number_format.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"
#include "game/units/core/unit_tips.h"
#include "game/units/hero/unit_light.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<ui_light_gui> registration{"ui_light_gui"};

namespace {

constexpr int open_sound = 19, poured_sound = 26, no_oil_sound = 31;
constexpr glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f}, green{0.0f, 1.0f, 0.0f, 1.0f};

player* profile() {
    const sys* root = sys::instance();
    return root ? root->m_player.get() : nullptr;
}

std::string percent(float v) { return *format_number(v, "P0"); }

}  // namespace

// Pairs attribute i with value i and the child line att_path/i. A line that cannot be filled is
// logged and skipped, and the rest still go through; lines beyond the row's list are not touched.
void show_light_atts(engine::object& panel, const char* att_path, const s_t_light& row) {
    const auto& shows = game_data::instance().m_attr_shows;
    for (std::size_t i = 0; i < row.m_atts.size(); ++i) {
        const std::string path = std::string(att_path) + "/" + std::to_string(i);
        engine::object* line = panel.find(path);
        auto* value = line ? line->get_component<engine::text>() : nullptr;
        // Attribute numbers count from 1, so 3 reads shows[2]. A 0 becomes a huge index in the
        // cast, which the range check below rejects.
        const std::size_t show = static_cast<std::size_t>(row.m_atts[i] - 1);
        if (!value || i >= row.m_values.size() || show >= shows.size()) {
            engine::log::error("lamp attribute " + std::to_string(row.m_atts[i]) + " of level " + std::to_string(row.m_id) +
                               ": no line " + panel.name() + "/" + path + " or display row; skipped");
            continue;
        }
        value->set_text(percent(row.m_values[i]));
        // Exactly 1 is green; anything else, above or below, is red.
        value->set_color(row.m_values[i] != 1.0f ? red : green);
        set_child_text(*line, "attr", game_data::instance().get_t_language(shows[show].m_text));
    }
}

void ui_light_gui::start() {
    if (const player* p = profile())
        if (const unit_ex* hero = p->m_unit.get(); hero && hero->m_unit_player) m_light = hero->m_unit_player->m_light;
    if (engine::object* icon = owner().find("frame/oil/icon"))
        if (auto* picture = icon->get_component<engine::raw_image>())
            if (const s_t_item* oil = game_data::instance().get_t_item(m_item_id)) picture->set_texture_asset(oil->m_icon);
    if (unit_light* lamp = m_light.get()) {
        // The lamp keeps these callbacks and may outlive the panel, so they hold a weak handle and
        // look the panel up at each call.
        const engine::weak<ui_light_gui> self(this);
        lamp->m_action_update.push_back([self] {
            if (ui_light_gui* panel = self.get()) panel->time();
        });
        lamp->m_action_change.push_back([self] {
            if (ui_light_gui* panel = self.get()) panel->att();
        });
    }
    // The callbacks only bring later changes, so the first texts are written here.
    time();
    att();
    if (auto* close_button = child_widget<engine::button>(owner(), "close"))
        close_button->on_click().add(*this, [this] { close(); });
    if (auto* ok = child_widget<engine::button>(owner(), "frame/ok")) ok->on_click().add(*this, [this] { add_oil(); });
}

void ui_light_gui::on_enable() {
    // Has no effect while no lamp is linked; start calls att again once it has looked for one.
    att();
    if (const player* p = profile()) set_child_text(owner(), "frame/oil/num", std::to_string(p->get_item_num(m_item_id)));
    if (sys* root = sys::instance()) root->play_sound(open_sound);
}

void ui_light_gui::time() {
    const unit_light* lamp = m_light.get();
    if (!lamp) return;
    set_child_text(owner(), "frame/time", lamp->m_time_text());
    if (const s_t_light* row = lamp->get_t_Light()) set_child_text(owner(), "frame/per", percent(row->m_brightness));
}

void ui_light_gui::att() {
    const unit_light* lamp = m_light.get();
    if (!lamp) return;
    const s_t_light* row = lamp->get_t_Light();
    if (!row) {
        engine::log::error("ui_light_gui: no lamp row for level " + std::to_string(lamp->m_brightness) + "; skipped");
        return;
    }
    set_child_text(owner(), "frame/per", percent(row->m_brightness));
    show_light_atts(owner(), "frame/att", *row);
    // The lamp's m_brightness is a whole level, the row's is a fraction: level 2 lights fires 0
    // and 1, while a row value of 0.5 gives the glow alpha 0.5 and scale 8.
    for (int i = 0; i < unit_light::m_max_light; ++i)
        if (engine::object* fire = owner().find("frame/brightness/" + std::to_string(i) + "/fire"))
            fire->set_active(i < lamp->m_brightness);
    if (engine::object* glow = owner().find("frame/light/0"))
        if (auto* picture = glow->get_component<engine::image>()) picture->set_color({1.0f, 1.0f, 1.0f, row->m_brightness});
    if (engine::object* glow = owner().find("frame/light/1"))
        glow->get_transform().set_local_scale(glm::vec3(16.0f * row->m_brightness));
}

void ui_light_gui::close() {
    if (sys* root = sys::instance())
        if (ui_manager* screens = root->m_ui_manager.get()) screens->hide();
}

void ui_light_gui::add_oil() {
    auto& tweens = get_world().service<engine::tween_clock>();
    for (const char* path : {"frame/oil/num", "frame/oil/icon"}) {
        engine::object* o = owner().find(path);
        if (!o) continue;
        // The object's own tweens could write the scale too, so they are paused and the scale is
        // reset before the punch; a quick second press then does not start from a half-finished
        // one.
        for (engine::tween_animation* t : o->get_components<engine::tween_animation>()) t->pause();
        o->get_transform().set_local_scale({1.0f, 1.0f, 0.0f});
        tweens.punch_scale(*o, glm::vec3(0.1f), 0.3f, 10, 1.0f);
    }
    player* p = profile();
    sys* root = sys::instance();
    // The punch above plays with or without oil. The lamp is filled only if the item was really
    // taken, and the count is read again after that; with no profile or no oil the tip is shown
    // instead.
    if (p && p->consume_item(m_item_id, 1)) {
        if (unit_light* lamp = m_light.get()) lamp->add_oil();
        set_child_text(owner(), "frame/oil/num", std::to_string(p->get_item_num(m_item_id)));
        if (root) root->play_sound(poured_sound);
        return;
    }
    show_language_tip("100029");
    if (root) root->play_sound(no_oil_sound);
}

}  // namespace game
