/*
 * Shows granted items and books them into the profile in one go. init() builds the icons, adds the
 * items, queues the caller's action, lays out the grid and saves. Experience takes a longer way:
 * it waits in m_held_exp until the popup is switched off, when on_disable() grants it. close()
 * relies on that order, taking the actions out first, then switching off, then running them.
 */
#include "game/screens/popups/ui_add_reward.h"

#include <string>

#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_view.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/enums.h"
#include "game/data/tables/items.h"
#include "game/profile/item.h"
#include "game/profile/player.h"
#include "game/screens/icons/ui_icon_manager.h"
#include "game/screens/popups/cell_rows.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_add_reward> registration{"ui_add_reward"};

namespace {

constexpr std::int32_t reward_sound = 3;
constexpr float icon_scale = 0.7f;
constexpr std::size_t scroll_past = 10;
constexpr std::size_t per_row = 5;
constexpr float gap = 12.0f;

// Experience is an item of the resource type whose first value names the experience slot; an item
// without a table row is treated as an ordinary one.
bool is_experience(const item& it) {
    const s_t_item* row = it.m_t_item;
    return row && row->m_type == static_cast<std::int32_t>(e_item_type::e_item_res) &&
           row->get_value_int(0) == static_cast<std::int32_t>(e_res_slot::e_res_slot_exp);
}

player* profile() {
    sys* root = sys::instance();
    return root ? root->m_player.get() : nullptr;
}

}  // namespace

void ui_add_reward::lay_out() {
    engine::object* grid = m_grid.get();
    engine::rect* area = grid ? grid->get_component<engine::rect>() : nullptr;
    if (!area) return;
    // The icons of an earlier show go at the end of the frame.
    const std::vector<engine::rect*> icons = live_rects(*grid);
    const float cell = cell_side(icons, gap);
    const std::size_t count = icons.size();
    // Example: 12 icons at 5 a row give 3 rows; with a cell of 100 the height is 300 and the rows
    // lie at y 100, 0 and -100.
    const std::size_t rows = (count + per_row - 1) / per_row;
    const float height = static_cast<float>(rows) * cell;
    // The width is that of five cells even for fewer icons, which place_in_rows() then centres.
    area->set_size_delta({static_cast<float>(per_row) * cell, height});
    // Each icon is laid out from the grid's centre.
    place_in_rows(icons, per_row, glm::vec2(cell), height / 2 - cell / 2);
    engine::object* around = grid->parent();
    engine::scroll_view* view = around ? around->get_component<engine::scroll_view>() : nullptr;
    if (!view) {
        engine::log::error("uiNameError " + owner().name() + " has no scroll view around its grid");
        return;
    }
    // Back to the top first: a longer list before may have left it scrolled down.
    view->m_vertical = true;
    view->set_vertical_normalized_position(1.0f);
    view->m_vertical = count > scroll_past;
    view->m_horizontal = false;
}

void ui_add_reward::init(const std::vector<std::shared_ptr<item>>& items, std::function<void()> action) {
    owner().set_active(true);
    engine::object* grid = m_grid.get();
    if (!grid) engine::log::error("uiNameError " + owner().name() + " has no grid");
    sys::remove_child(grid);
    ui_icon_manager* icons = ui_icon_manager::instance();
    for (const auto& it : items) {
        // A missing grid or icon manager costs only the picture; the loop further down still
        // grants the item.
        engine::object* icon = it && grid && icons ? icons->create_item_icon(it, true) : nullptr;
        if (!icon) continue;
        icon->set_parent(grid, false);
        icon->get_transform().set_local_position(glm::vec3(0.0f));
        icon->get_transform().set_local_scale(glm::vec3(icon_scale));
    }
    if (sys* root = sys::instance()) root->play_sound(reward_sound);
    // The items, the held experience and the save commit together.
    engine::store_batch batch(get_world().service<engine::kv_store>());
    player* p = profile();
    for (const auto& it : items) {
        if (!it || !p) continue;
        // Goes around add_item(), so the experience takes effect only when on_disable() grants it.
        if (is_experience(*it))
            p->m_held_exp += it->m_num;
        else
            p->add_item(it, false, false);
    }
    m_actions.push_back(std::move(action));
    if (auto* b = child_widget<engine::button>(owner(), "button")) {
        // The button is bound anew on each show; without the clear, a second show would make one
        // press call close() twice.
        b->on_click().clear();
        b->on_click().add(*this, [this] { close(); });
    }
    lay_out();
    if (p) p->save();
}

// Also runs when something other than the button switches the popup off: the actions are then
// dropped, but the experience is still granted.
void ui_add_reward::on_disable() {
    m_actions.clear();  // only the button runs them
    if (player* p = profile()) p->grant_held_exp();
}

void ui_add_reward::close() {
    // Taken out before the switch-off, because on_disable() clears m_actions. Running from a local
    // list also lets an action open this popup again and queue a new action without disturbing the
    // loop.
    const std::vector<std::function<void()>> actions = std::move(m_actions);
    m_actions.clear();
    owner().set_active(false);  // grants the held experience
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_message("restart_ui_player_bag_item");
    for (const auto& action : actions)
        if (action) action();
}

}  // namespace game
