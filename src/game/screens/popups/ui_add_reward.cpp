#include "game/screens/popups/ui_add_reward.h"

#include <string>

#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/enums.h"
#include "game/data/tables/items.h"
#include "game/profile/item.h"
#include "game/profile/player.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_add_reward> registration{"ui_add_reward"};

namespace {

constexpr std::int32_t reward_sound = 3;
constexpr float icon_scale = 0.7f;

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

void ui_add_reward::init(const std::vector<std::shared_ptr<item>>& items, std::function<void()> action) {
    owner().set_active(true);
    engine::object* grid = m_grid.get();
    sys::remove_child(grid);
    for (const auto& it : items) {
        if (!grid || !it) continue;
        engine::object& icon = get_world().create_object(std::to_string(it->id()));
        icon.set_parent(grid);
        icon.get_transform().set_local_scale(glm::vec3(icon_scale));
        icon.add_component<engine::image>().set_sprite(it->m_t_item ? it->m_t_item->m_icon : "");
    }
    if (sys* root = sys::instance()) root->play_sound(reward_sound);
    // The items and the save that records them commit together.
    engine::store_batch batch(get_world().service<engine::kv_store>());
    player* p = profile();
    std::shared_ptr<item> kept_exp;
    for (const auto& it : items) {
        if (!it) continue;
        if (!is_experience(*it)) {
            if (p) p->add_item(it, false, false);
        } else if (!kept_exp) {
            kept_exp = it;
        } else {
            kept_exp->m_num += it->m_num;
        }
    }
    if (auto* b = child_widget<engine::button>(owner(), "button")) {
        b->on_click().clear();
        b->on_click().add(*this, [this, kept_exp, action = std::move(action)] { close(kept_exp, action); });
    }
    if (p) p->save();
}

void ui_add_reward::close(const std::shared_ptr<item>& kept_exp, const std::function<void()>& action) {
    owner().set_active(false);
    if (player* p = profile(); p && kept_exp) p->add_item(kept_exp, false, false);
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_message("restart_ui_player_bag_item");
    if (action) action();
}

}  // namespace game
