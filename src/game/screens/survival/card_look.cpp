/*
 * Fills in the nodes of a dealt card and takes small screen steps that depend on a child node, the
 * game root or the run being there. Nothing here keeps state of its own, but `light_stars` has to
 * follow `restart_animations` when both work on one node. Missing card parts are skipped in
 * silence, while `set_shown` and `current_run` log what they did not find.
 */
#include "game/screens/survival/card_look.h"

#include "engine/core/log.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/sys.h"
#include "game/units/hero/unit_player.h"
#include "game/ui/widget_paths.h"

namespace game {

void dress_card(engine::object& node, const card_looks& looks, std::size_t look, const std::string& icon,
                const std::string& name, const std::string& des) {
    if (auto* background = node.get_component<engine::image>(); background && look < looks.m_backgrouds.size())
        background->set_sprite(looks.m_backgrouds[look]);
    if (auto* picture = child_widget<engine::image>(node, "icon")) picture->set_sprite(icon);
    if (auto* label = child_widget<engine::text>(node, "name")) {
        label->set_text(name);
        if (look < looks.m_name_colors.size()) label->set_color(looks.m_name_colors[look]);
    }
    if (auto* label = child_widget<engine::text>(node, "des")) {
        label->set_text(des);
        if (look < looks.m_des_colors.size()) label->set_color(looks.m_des_colors[look]);
    }
}

void light_stars(engine::object& stars, std::int32_t shown, std::int32_t lit, std::int32_t playing) {
    std::int32_t i = 0;
    for (const auto& place : stars.children()) {
        place->set_active(i < shown);
        if (engine::object* grey = place->find("grey")) grey->set_active(false);
        if (engine::object* gold = place->find("gold")) {
            gold->set_active(i < lit);
            for (auto* shine : gold->get_components_in_children<engine::tween_animation>()) {
                shine->restart();
                // The restart comes first, so a paused shine is held at its beginning and not
                // wherever an earlier call left it. With `shown` 3, `lit` 2 and `playing` 1,
                // places 0 and 1 are gold and only place 1 moves.
                if (i != playing) shine->pause();
            }
        }
        ++i;
    }
}

void restart_animations(engine::object& root) {
    for (auto* t : root.get_components_in_children<engine::tween_animation>()) t->restart();
}

void set_shown(engine::object& screen, std::string_view path, bool on) {
    if (engine::object* child = screen.find(path))
        child->set_active(on);
    else
        engine::log::error("uiNameError " + screen.name() + "/" + std::string(path));
}

void play_card_sound(std::int32_t id) {
    if (sys* root = sys::instance()) root->play_sound(id);
}

unit_survival_mode* current_run(std::string_view what) {
    unit_player* control = unit_player::hero();
    // The run belongs to the hero: callers borrow the pointer and must not free it.
    unit_survival_mode* run = control ? control->m_survival.get() : nullptr;
    if (!run) engine::log::error(std::string(what) + ": no survival run");
    return run;
}

}  // namespace game
