/*
 * Runs the bar and the name tag that float over a unit. Each frame follow_unit places the widget,
 * or destroys it once the unit is gone, and the bar goes on only when that returns true. The bar
 * then reads the unit's values once: alpha compares them with the stored ones, and show writes the
 * sliders and stores the new values. That order matters, since show running first would erase the
 * very difference that brings the bar into view.
 */
#include "game/units/look/unit_widgets.h"

#include <string>

#include "engine/assets/instantiate.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/combat/buffer.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/ui/tweens.h"
#include "game/ui/world_screen_point.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<hp_prg> bar_registration{"hp_prg"};
static const engine::register_component<ui_name_tag> tag_registration{"ui_name_tag"};

// Running state such as m_alpha, temp_hp and the stored values stays out of this list; start sets
// it from the unit.
void hp_prg::describe(engine::fields<hp_prg>& f) {
    f("m_root", &hp_prg::m_root)("m_hp", &hp_prg::m_hp)("m_mp", &hp_prg::m_mp)("m_stable", &hp_prg::m_stable)(
        "m_group", &hp_prg::m_group)("m_buffer_root", &hp_prg::m_buffer_root)("m_buffer_icon", &hp_prg::m_buffer_icon)(
        "m_level", &hp_prg::m_level)("m_red_speed", &hp_prg::m_red_speed);
}

void ui_name_tag::describe(engine::fields<ui_name_tag>& f) { f("m_root", &ui_name_tag::m_root); }

bool follow_unit(engine::component& widget, const unit_widget_refs& refs, engine::rect* moved) {
    const unit_ex* unit = refs.m_unit.get();
    if (!unit) {
        widget.get_world().destroy(widget.owner());
        return false;
    }
    // With no rectangle to move, true still tells the caller that the unit exists.
    if (!moved) return true;
    const bool ahead =
        place_over(*moved, refs.m_main_cam.get(), refs.m_canvasTrans.get(), unit->get_name_pos());
    // Behind the camera the moving part hides; the widget itself keeps running.
    if (&moved->owner() != &widget.owner()) moved->owner().set_active(ahead);
    return true;
}

namespace {

// The order must match the fields of bar_values. All six are floats, so two swapped entries would
// still compile.
hp_prg::bar_values values_of(unit_data& d) {
    return {d.get_hp(), d.get_att(e_unit_attribute::e_max_hp), d.get_mp(), d.get_att(e_unit_attribute::e_max_mp),
            d.get_stable(), d.get_max_stable()};
}

}  // namespace

void hp_prg::start() {
    unit_ex* unit = m_unit.get();
    if (!unit || !unit->m_data) return;
    const bar_values v = values_of(*unit->m_data);
    m_max_hp = v.max_hp;
    m_alpha = 0.0f;
    if (engine::canvas_group* g = m_group.get()) g->set_alpha(0.0f);
    // The red trail starts at the current hit points, so a new bar shows no drain.
    m_hp_value = temp_hp = v.hp;
    m_mp_value = v.mp;
    m_stable_value = v.stable;
    if (engine::slider* mp = m_mp.get()) mp->owner().set_active(false);
    if (engine::text* level = m_level.get()) level->owner().set_active(true);
    if (engine::slider* hp = m_hp.get())
        if (engine::object* white = hp->owner().child("white")) {
            hp->m_fill_rect = white->get_component<engine::rect>();
            white->set_active(!unit->m_unit_player);
        }
    show(v);
}

void hp_prg::update() {
    if (!follow_unit(*this, *this, m_root.get())) return;
    // No null test is needed: follow_unit has just returned true, so the handle still resolves.
    unit_ex* unit = m_unit.get();
    if (!unit->m_data) return;
    // One read of the unit a frame serves both steps.
    const bar_values v = values_of(*unit->m_data);
    alpha(v);
    show(v);
}

// Places the widget at once instead of at the next update. Like update, it destroys the widget
// when the unit is gone.
void hp_prg::pos() { follow_unit(*this, *this, m_root.get()); }

void hp_prg::alpha() {
    unit_ex* unit = m_unit.get();
    if (unit && unit->m_data) alpha(values_of(*unit->m_data));
}

void hp_prg::alpha(const bar_values& v) {
    engine::canvas_group* group = m_group.get();
    if (!group) return;
    // The slider still holds the ratio of the last show, as alpha runs before it in a frame. At 30
    // of 100 hit points it reads 0.3, and the first branch then keeps the bar up without counting
    // m_alpha down.
    const engine::slider* hp = m_hp.get();
    // Low on hit points the bar stays in sight.
    if (hp && hp->value() < 0.4f) {
        if (group->alpha() < 1.0f) {
            m_alpha = 1.0f;
            group->set_alpha(1.0f);
        }
    } else if (v.hp != m_hp_value || v.mp != m_mp_value || v.stable != m_stable_value) {
        m_alpha = 3.0f;
        group->set_alpha(m_alpha);
    } else if (m_alpha > 0.0f) {
        m_alpha -= time().delta_time;
        group->set_alpha(m_alpha);
    }
}

void hp_prg::show() {
    unit_ex* unit = m_unit.get();
    if (unit && unit->m_data) show(values_of(*unit->m_data));
}

// Callers have already checked the unit and its data; the level step below relies on that.
void hp_prg::show(const bar_values& v) {
    const unit_ex* unit = m_unit.get();
    if (engine::slider* mp = m_mp.get()) mp->set_value(fill_ratio(v.mp, v.max_mp));
    if (engine::slider* stable = m_stable.get()) stable->set_value(fill_ratio(v.stable, v.max_stable));
    engine::slider* hp = m_hp.get();
    if (hp) hp->set_value(fill_ratio(v.hp, v.max_hp));
    m_hp_value = v.hp;
    m_mp_value = v.mp;
    m_stable_value = v.stable;
    // The text is rebuilt only when the level changes. m_shown_level starts at -1, so a unit of
    // level 1 gets its text on the first call.
    if (engine::text* level = m_level.get(); level && unit->m_data->m_level != m_shown_level) {
        m_shown_level = unit->m_data->m_level;
        level->set_text("Lv." + std::to_string(m_shown_level));
    }
    // Closes a share of the gap on each call. With m_red_speed 2, a frame of 0.02 s, the trail at
    // 100 and hit points at 60, it drops by 40 * 0.02 / 2 = 0.4 to 99.6. After healing the gap is
    // negative and the trail rises. A second show in one frame moves it twice, and a speed of zero
    // or less freezes it.
    if (m_red_speed > 0.0f) temp_hp -= (temp_hp - v.hp) * time().delta_time / m_red_speed;
    if (hp)
        if (engine::object* red = hp->owner().child("red"))
            if (auto* fill = red->get_component<engine::image>()) fill->set_fill_amount(fill_ratio(temp_hp, v.max_hp));
}

void hp_prg::update_buffer() {
    engine::object* root = m_buffer_root.get();
    const engine::object* icon = m_buffer_icon.get();
    const unit_ex* unit = m_unit.get();
    if (!root || !icon || !unit || !unit->m_data) return;
    sys::remove_child(root);
    const auto& buffs = unit->m_data->m_buffers;
    for (std::size_t i = 0; i < buffs.size(); ++i) {
        const buffer* b = buffs[i].get();
        if (!b || b->is_end()) continue;
        engine::object& copy = engine::instantiate(*icon, root);
        // The name is the index in m_buffers, not the place among the icons: if buff 1 of three
        // has ended, the icons are "0" and "2".
        copy.set_name(std::to_string(i));
        copy.get_transform().set_local_scale(glm::vec3(1.0f));
        copy.get_transform().set_local_position(glm::vec3(0.0f));
        // Switched on explicitly, so an inactive template still gives a visible icon.
        copy.set_active(true);
        const s_t_buffer* row = b->m_t_buffer();
        auto* picture = copy.get_component<engine::raw_image>();
        // An icon that does not load leaves the picture blank.
        if (row && picture && game_data::instance().get_asset_res(row->m_icon)) picture->set_texture_asset(row->m_icon);
    }
}

// The name is looked up once, here; update only moves the tag, so a later change of the unit's
// name does not reach it.
void ui_name_tag::start() {
    const unit_ex* unit = m_unit.get();
    const engine::rect* root = m_root.get();
    if (!unit || !unit->m_data || !unit->m_data->m_t_unit || !root) return;
    if (const engine::object* label = root->owner().child("text"))
        if (auto* t = label->get_component<engine::text>())
            t->set_text(game_data::instance().get_t_language(unit->m_data->m_t_unit->m_name));
}

void ui_name_tag::update() { follow_unit(*this, *this, m_root.get()); }

}  // namespace game
