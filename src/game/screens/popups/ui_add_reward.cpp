#include "game/screens/popups/ui_add_reward.h"

#include <string>

#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "engine/ui/button.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/enums.h"
#include "game/data/tables/items.h"
#include "game/profile/item.h"
#include "game/profile/player.h"
#include "game/screens/icons/ui_icon_manager.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_add_reward> registration{"ui_add_reward"};

namespace {

constexpr std::int32_t reward_sound = 3;
constexpr float icon_scale = 0.7f;
constexpr std::size_t scroll_past = 10;
constexpr std::size_t per_row = 5;
constexpr float cell = 128.0f * icon_scale + 12.0f;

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

void ui_add_reward::lay_out(std::size_t count) {
    m_scroll_vertical = count > scroll_past;
    engine::object* grid = m_grid.get();
    if (!grid) return;
    // Rows from the top; a scroll view around the grid takes over the moving.
    std::size_t i = 0;
    for (const auto& child : grid->children()) {
        const float column = static_cast<float>(i % per_row) - (per_row - 1) / 2.0f;
        const float row = static_cast<float>(i / per_row);
        child->get_transform().set_local_position(glm::vec3(column * cell, -cell / 2 - row * cell, 0.0f));
        ++i;
    }
}

void ui_add_reward::init(const std::vector<std::shared_ptr<item>>& items, std::function<void()> action) {
    owner().set_active(true);
    engine::object* grid = m_grid.get();
    if (!grid) engine::log::error("uiNameError " + owner().name() + " has no grid");
    sys::remove_child(grid);
    ui_icon_manager* icons = ui_icon_manager::instance();
    std::size_t shown = 0;
    for (const auto& it : items) {
        engine::object* icon = it && grid && icons ? icons->create_item_icon(it, true) : nullptr;
        if (!icon) continue;
        icon->set_parent(grid, false);
        icon->get_transform().set_local_position(glm::vec3(0.0f));
        icon->get_transform().set_local_scale(glm::vec3(icon_scale));
        ++shown;
    }
    if (sys* root = sys::instance()) root->play_sound(reward_sound);
    // The items, the held experience and the save commit together.
    engine::store_batch batch(get_world().service<engine::kv_store>());
    player* p = profile();
    for (const auto& it : items) {
        if (!it || !p) continue;
        if (is_experience(*it))
            p->m_held_exp += it->m_num;
        else
            p->add_item(it, false, false);
    }
    m_actions.push_back(std::move(action));
    if (auto* b = child_widget<engine::button>(owner(), "button")) {
        b->on_click().clear();
        b->on_click().add(*this, [this] { close(); });
    }
    lay_out(shown);
    if (p) p->save();
}

void ui_add_reward::on_disable() {
    m_actions.clear();  // only the button runs them
    if (player* p = profile()) p->grant_held_exp();
}

void ui_add_reward::close() {
    const std::vector<std::function<void()>> actions = std::move(m_actions);
    m_actions.clear();
    owner().set_active(false);  // grants the held experience
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_message("restart_ui_player_bag_item");
    for (const auto& action : actions)
        if (action) action();
}

}  // namespace game
