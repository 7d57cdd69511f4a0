/*
 * Places an icon over a UI object found by path and hides it once a button is selected.
 * ui_manager::point finds the target and opens the icon, show_over moves and shows it, and update
 * watches for the press.
 */
#include "game/ui/point.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/rect.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<point> registration{"point"};

void point::show_over(engine::object& target) {
    auto* icon = owner().get_component<engine::rect>();
    const auto* at = target.get_component<engine::rect>();
    if (icon && at) icon->set_screen_position(at->screen_position());
    owner().set_active(true);
}

void point::update() {
    engine::world& w = get_world();
    if (!w.service<engine::input>().any_down()) return;
    const auto* presses = w.find_service<engine::pointer_dispatch>();
    // A press that leaves something other than a button selected, or nothing, keeps the icon up.
    const engine::object* selected = presses ? presses->selected() : nullptr;
    if (selected && selected->get_component<engine::button>()) owner().set_active(false);
}

void ui_manager::point(const std::string& path) {
    engine::object* target = m_root ? m_root->find(path) : nullptr;
    if (!target) return;
    // Qualified because inside ui_manager the plain name `point` means this method.
    if (auto* icon = opener<game::point>("ui_others/pointicon")) icon->show_over(*target);
}

}  // namespace game
