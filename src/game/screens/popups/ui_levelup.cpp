/*
 * Turns a rise in level into a merged list of rewards, shows them as icons and gives them to the
 * player in the same pass. init collects the rewards of each level gained through add_item, then
 * draws and grants each merged entry, and saves once at the end. Granting does not depend on
 * drawing: an icon that cannot be made costs only the picture. close() hides the popup and, at
 * home, may clear the screen for a waiting level guide.
 */
#include "game/screens/popups/ui_levelup.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "engine/tween/tween_clock.h"
#include "engine/ui/button.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/enums.h"
#include "game/data/game_data.h"
#include "game/data/tables/items.h"
#include "game/data/tables/world.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/screens/icons/ui_icon_manager.h"
#include "game/screens/popups/cell_rows.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_levelup> registration{"ui_levelup"};

namespace {
constexpr std::int32_t levelup_sound = 68;
constexpr float icon_scale = 0.7f;
constexpr std::size_t icons_per_row = 4;  // as many as "item_root" holds across
constexpr float icon_gap = 12.0f;
}  // namespace

// May change the count of `citem` and may keep the object itself in the list, so the caller must
// pass an item made for this purpose, not one the player already holds.
void ui_levelup::add_item(std::vector<std::shared_ptr<item>>& m_items, const std::shared_ptr<item>& citem) {
    const std::int32_t id = citem->id();
    // Resources have no stack limit here, so one entry per id takes the whole amount.
    if (citem->type() == e_item_type::e_item_res) {
        for (const auto& held : m_items)
            if (held->id() == id) {
                held->m_num += citem->m_num;
                return;
            }
    } else if (const std::int32_t stack = citem->m_t_item->m_stack; stack > 1) {
        for (const auto& held : m_items) {
            if (held->id() != id) continue;
            if (held->m_num + citem->m_num <= stack) {
                held->m_num += citem->m_num;
                return;
            }
            // The overflow is worked out before the held stack is filled. With a stack of 10, 7
            // held and 5 coming, the new item keeps 5 + 7 - 10 = 2 and the held one becomes 10; a
            // stack already at 10 leaves the 5 unchanged.
            citem->m_num = citem->m_num + held->m_num - stack;
            held->m_num = stack;
        }
    }
    // Reached by items that do not stack, by the first of a kind and by what is left after filling
    // earlier stacks.
    m_items.push_back(citem);
}

void ui_levelup::init(std::int32_t pre, std::int32_t now) {
    sys* root = sys::instance();
    player* p = root ? root->m_player.get() : nullptr;
    item_manager* factory = root ? root->m_item_manager.get() : nullptr;
    // Without a player or an item factory nothing could be granted, so the popup does not open at
    // all.
    if (!p || !factory) return;
    root->play_sound(levelup_sound);
    owner().set_active(true);
    if (engine::text* t = m_level_text.get()) t->set_text(std::to_string(now));

    auto& data = game_data::instance();
    std::vector<std::shared_ptr<item>> rewards;
    // The level left behind is excluded and the new one included: a rise from 3 to 5 pays levels 4
    // and 5. A missing row is logged and skipped, and the other levels still pay.
    for (std::int32_t level = pre + 1; level <= now; ++level) {
        const s_t_exp* row = data.get_t_exp(level);
        if (!row) {
            engine::log::error("ui_levelup: no experience row " + std::to_string(level));
            continue;
        }
        // Ids and counts are parallel lists, and the shorter one sets the number of rewards read.
        for (std::size_t i = 0; i < row->m_reward_id.size() && i < row->m_reward_num.size(); ++i) {
            std::shared_ptr<item> reward = factory->create_item(row->m_reward_id[i], row->m_reward_num[i], false);
            // add_item reads m_t_item without a check, so an item lacking its row has to be
            // dropped here.
            if (!reward || !reward->m_t_item) {
                engine::log::error("ui_levelup: no item " + std::to_string(row->m_reward_id[i]) + " of level " +
                                   std::to_string(level));
                continue;
            }
            add_item(rewards, reward);
        }
    }

    engine::object* item_root = owner().find("item_root");
    if (!item_root) engine::log::error("uiNameError " + owner().name() + "/item_root");
    sys::remove_child(item_root);
    ui_icon_manager* icons = ui_icon_manager::instance();
    // The rewards and the save that records them commit together.
    engine::store_batch batch(get_world().service<engine::kv_store>());
    for (const auto& reward : rewards) {
        if (engine::object* icon = item_root && icons ? icons->create_item_icon(reward, true) : nullptr) {
            icon->set_parent(item_root, false);
            icon->get_transform().set_local_position(glm::vec3(0.0f));
            icon->get_transform().set_local_scale(glm::vec3(icon_scale));
            get_world().service<engine::tween_clock>().punch_scale(*icon, glm::vec3(0.1f), 0.3f, 10, 1.0f);
            if (auto* b = icon->get_component<engine::button>())
                // The item detail popup comes with the inventory screens.
                b->on_click().add(*this, [] { engine::log::error("uiNameError ui_item_detailed"); });
        }
        // Stands outside the icon branch so that the reward is granted even when there is no icon
        // to show.
        p->add_item(reward, false, false);
    }
    // Runs after the loop because centring a row needs all of its icons in place.
    if (item_root) centre_in_rows(live_rects(*item_root), icons_per_row, icon_gap);
    p->save();

    if (auto* b = child_widget<engine::button>(owner(), "button")) {
        // init runs at every opening and the popup is reused, so the old action is cleared first;
        // otherwise one click would call close() several times.
        b->on_click().clear();
        b->on_click().add(*this, [this] { close(); });
    }
}

void ui_levelup::close() {
    owner().set_active(false);
    sys* root = sys::instance();
    player* p = root ? root->m_player.get() : nullptr;
    // The guide is asked for only when the player is at home; elsewhere closing just hides the
    // popup.
    if (!p || !p->m_at_home || !p->show_level_story()) return;
    // A level guide waits: clear the way so it runs at once.
    if (ui_manager* ui = root->m_ui_manager.get()) {
        ui->clear_all();
        if (cmessage_center* bus = cmessage_center::instance()) bus->remove_delay_action("auto_dig");
        ui->show_main_gui();
    }
}

// Opening also pays, so a second call with the same two levels would grant the rewards again.
void ui_manager::show_levelup(std::int32_t pre, std::int32_t now) {
    if (auto* levelup = opener<ui_levelup>("ui_others/ui_levelup")) levelup->init(pre, now);
}

}  // namespace game
