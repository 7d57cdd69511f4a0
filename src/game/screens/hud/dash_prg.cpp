/*
 * Each frame turns the state of the hero's dodge skill into a fill, a place on the canvas above
 * the hero's world position, and two tween states. The skill is bound in start or, when the hero
 * comes later, in update, which does nothing else until then. tip and show remember their last
 * state, so update may call them every frame while the tweens are touched only on a change. dash
 * stands apart from this and passes the request on to the hero.
 */
#include "game/screens/hud/dash_prg.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/data/tables/units.h"
#include "game/ui/tweens.h"
#include "game/ui/world_screen_point.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<dash_prg> registration{"dash_prg"};

void dash_prg::describe(engine::fields<dash_prg>& f) {
    f("m_dis", &dash_prg::m_dis)("m_root", &dash_prg::m_root)("m_prg", &dash_prg::m_prg)("m_circle", &dash_prg::m_circle);
}

void dash_prg::dash() {
    if (unit_player* control = unit_player::hero()) control->dodge();
}

void dash_prg::start() {
    if (const unit_player* control = unit_player::hero()) m_dash = control->m_dash_skill;
    if (const sys* root = sys::instance()) {
        m_main_cam = root->player_camera();
        if (const engine::object* ui = root->m_ui_root.get()) m_canvasTrans = ui->get_component<engine::rect>();
    }
    reset();
}

void dash_prg::reset() {
    if (engine::object* root = m_root.get()) rest_tweens(*root);
}

void dash_prg::update() {
    // A gauge started before the hero binds its dodge once the hero is there.
    if (!m_dash)
        if (const unit_player* control = unit_player::hero()) m_dash = control->m_dash_skill;
    if (!m_dash) return;
    // Counts the charges spent, not those left: at 0 the fill is full, and at the row's count the
    // gauge flashes.
    const std::int32_t used = m_dash->m_count();
    const s_t_skill* row = m_dash->m_t_skill();
    const std::int32_t n = row ? row->m_count : 0;
    // The cool rate stands for the charge now recovering, and used - 1 adds the other spent ones
    // as whole charges. With 3 charges, 2 spent and a rate of 0.5, the ratio is taken of 1.5 to 3.
    if (engine::image* fill = m_prg.get())
        fill->set_fill_amount(used <= 0 ? 1.0f : 1.0f - fill_ratio(m_dash->get_cool_rate() + float(used - 1), float(n)));
    pos();
    tip(used >= n);
    show(used > 0);
}

void dash_prg::pos() {
    const unit_player* control = unit_player::hero();
    engine::rect* self = owner().get_component<engine::rect>();
    if (!control || !self) return;
    const glm::vec3 at = control->owner().get_transform().position() + glm::vec3(m_dis.x, m_dis.y, 0.0f);
    place_over(*self, m_main_cam.get(), m_canvasTrans.get(), at);
}

// Without this test the flashing tweens would restart every frame and never get past their first
// step.
void dash_prg::tip(bool show) {
    if (show == m_tip) return;
    m_tip = show;
    for (engine::image* part : {m_prg.get(), m_circle.get()})
        if (part) show ? (void)restart_tweens(part->owner()) : rest_tweens(part->owner());
}

void dash_prg::show(bool status) {
    if (status == m_show) return;
    m_show = status;
    // The same tweens serve both ways: restarted when the first charge is spent, played backwards
    // once none is.
    if (engine::object* root = m_root.get())
        for (engine::tween_animation* t : root->get_components<engine::tween_animation>())
            status ? t->restart() : t->play_backwards();
}

}  // namespace game
