// A unit's look: its floating hp bar and name tag, the white hit flash and the invisible
// material driven through its render parts, and the display fade.
#include <algorithm>

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/rect.h"
#include "game/core/sys.h"
#include "game/units/core/action_words.h"
#include "game/units/core/unit_assets.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"
#include "game/units/look/unit_render_part.h"
#include "game/units/look/unit_widgets.h"

namespace game {

namespace {

// Units of this rank get no floating hp bar from create_hp_prg.
constexpr std::int32_t boss_rank = 3;
// Flash and fade both run at 5 a second: a full flash is over in 0.2 s.
constexpr float fade_rate = 5.0f;

// A widget from its template under the screens' "prg_root", at the origin with scale 1; null
// (logged) without the template or the root.
engine::object* make_widget(const char* path) {
    const sys* root = sys::instance();
    engine::object* ui = root ? root->m_ui_root.get() : nullptr;
    engine::object* prg_root = ui ? ui->find("prg_root") : nullptr;
    if (!prg_root) {
        engine::log::error(std::string(path) + ": the screens have no prg_root");
        return nullptr;
    }
    const std::optional<std::string> text = read_text_asset(path);
    if (!text) {
        engine::log::error(std::string(path) + ": no such widget template");
        return nullptr;
    }
    // The prefab is built straight under prg_root, and a failed build is logged and gives null
    // like the other failures.
    engine::prefab_result built = engine::build_prefab(*engine::world::current(), *text, path, prg_root);
    if (!built.ok() || !built.root()) {
        engine::log::error(built.error);
        return nullptr;
    }
    engine::object* made = built.root();
    made->get_transform().set_local_position(glm::vec3(0.0f));
    made->get_transform().set_local_scale(glm::vec3(1.0f));
    return made;
}

// Gives the widget component its unit, the canvas rect and both cameras. The sys instance is used
// unchecked because make_widget returns a widget only when it has found one. W needs the members
// set below; a widget without a W is left alone.
template <class W>
void hand_over(engine::object& widget, unit_ex& unit) {
    W* w = widget.get_component<W>();
    if (!w) return;
    const sys* root = sys::instance();
    w->m_unit = &unit;
    if (const engine::object* ui = root->m_ui_root.get())
        w->m_canvasTrans = ui->get_component<engine::rect>();
    w->m_ui_cam = root->m_ui_cam;
    w->m_main_cam = root->player_camera();
}

}  // namespace

// The first call makes the bar and later calls show the same one again. The hero and units of
// boss_rank get none.
void unit_ex::create_hp_prg() {
    if (engine::object* bar = m_mini_hp_pro.get()) {
        bar->set_active(true);
        return;
    }
    const bool boss = m_data && m_data->m_t_unit && m_data->m_t_unit->m_rank == boss_rank;
    if (m_unit_player || boss) return;
    engine::object* bar = make_widget("ui/prg_0");
    if (!bar) return;
    bar->set_as_first_sibling();  // drawn behind the other widgets
    hand_over<hp_prg>(*bar, *this);
    m_mini_hp_pro = bar;
    bar->set_active(true);
}

// No handle to the tag is kept, so each call makes a new one.
void unit_ex::create_name_tag() {
    if (engine::object* tag = make_widget("ui/ui_name_tag")) hand_over<ui_name_tag>(*tag, *this);
}

// Runs m_while down to zero and passes each value to the parts. From 1 with frames of 0.02 s it
// loses 0.1 a frame and is over in about ten. The frame that reaches zero still passes it on,
// which clears the flash; later calls return at once.
void unit_ex::white() {
    if (m_while <= 0.0f) return;
    m_while = std::max(0.0f, m_while - fade_rate * time().delta_time);
    for (const auto& p : m_render_parts)
        if (unit_render_part* part = p.get()) part->white(m_while);
}

// The parts all get the same shared material, looked up by name; a unit that names none stays
// visible.
void unit_ex::invisible() {
    if (m_invisible_mat.empty()) return;
    const auto& mat = get_world().service<engine::material_library>().shared(m_invisible_mat);
    for (const auto& p : m_render_parts)
        if (unit_render_part* part = p.get()) part->set_mat(mat);
}

void unit_ex::end_invisible() { restart_part_mat(); }

// Each part restores its own material, so this undoes set_mat whatever material was put on.
void unit_ex::restart_part_mat() {
    for (const auto& p : m_render_parts)
        if (unit_render_part* part = p.get()) part->restart_mat();
}

// Moves m_alpha toward the target in either direction without overshooting. From 0 to 1 with
// frames of 0.06 s the step is 0.3: 0.3, 0.6, 0.9, then the gap of 0.1 is under a step and the
// value lands on 1. That exact landing is what lets the equality test above end the fade.
void unit_ex::alpha(bool) {
    if (m_alpha == m_target_alpha) return;
    const float step = fade_rate * time().delta_time;
    if (std::abs(m_target_alpha - m_alpha) < step)
        m_alpha = m_target_alpha;
    else
        m_alpha += m_target_alpha > m_alpha ? step : -step;
}

// A part that is already listed is not added twice, so it gets each flash value once a frame.
void unit_ex::add_renderer(unit_render_part& part) {
    const auto same = [&part](const auto& p) { return p.get() == &part; };
    if (std::none_of(m_render_parts.begin(), m_render_parts.end(), same)) m_render_parts.emplace_back(&part);
}

// A part that is not in the list is ignored.
void unit_ex::remove_renderer(const unit_render_part& part) {
    const auto it = std::find_if(m_render_parts.begin(), m_render_parts.end(),
                                 [&part](const auto& p) { return p.get() == &part; });
    if (it != m_render_parts.end()) m_render_parts.erase(it);
}

static const register_action_words look_words{
    {"invisible", {{}, [](unit_ex& u, const s_action&, s_action_set&) { u.invisible(); }}},
    {"end_invisible", {{}, [](unit_ex& u, const s_action&, s_action_set&) { u.end_invisible(); }}},
};

}  // namespace game
