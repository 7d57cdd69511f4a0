#include "game/units/look/unit_widgets.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/ui/world_screen_point.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<hp_prg> bar_registration{"hp_prg"};
static const engine::register_component<ui_name_tag> tag_registration{"ui_name_tag"};

void hp_prg::describe(engine::fields<hp_prg>& f) { f("m_root", &hp_prg::m_root); }

void ui_name_tag::describe(engine::fields<ui_name_tag>& f) { f("m_root", &ui_name_tag::m_root); }

bool follow_unit(engine::component& widget, const unit_widget_refs& refs, engine::rect* moved) {
    const unit_ex* unit = refs.m_unit.get();
    if (!unit) {
        widget.get_world().destroy(widget.owner());
        return false;
    }
    if (!moved) return true;
    const bool ahead =
        place_over(*moved, refs.m_main_cam.get(), refs.m_canvasTrans.get(), unit->get_name_pos());
    // Behind the camera the moving part hides; the widget itself keeps running.
    if (&moved->owner() != &widget.owner()) moved->owner().set_active(ahead);
    return true;
}

void hp_prg::update() { follow_unit(*this, *this, m_root.get()); }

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
