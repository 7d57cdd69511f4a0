// The root's short way to the shared popups: what it passes to each and when. A popup the scene
// lacks is logged and nothing is shown.
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/data/tables/units.h"
#include "game/profile/item.h"
#include "game/profile/player.h"
#include "game/screens/popups/detail_popups.h"
#include "game/screens/popups/ui_attr_change.h"
#include "game/screens/popups/ui_add_reward.h"
#include "game/screens/popups/ui_get_effect.h"
#include "game/screens/popups/ui_get_tip.h"
#include "game/ui/loading.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

// Passes each request on to a popup or to the screen manager. Most methods resolve a weak
// reference through the helper below, which logs the name and gives null when the target is gone,
// and act only on a live one. The detail popups with an init() are filled first and switched on
// after. show_add_reward differs: it reports success to its caller and, when its popup is missing,
// grants the items itself.
template <class T>
T* popup(const engine::weak<T>& ref, const char* name) {
    T* p = ref.get();
    if (!p) engine::log::error(std::string("uiNameError ") + name);
    return p;
}

// Where each kind of new thing flies, under the user-interface root.
const char* flight_target(std::string_view type) {
    // An unlisted type gives null, which show_get_effect takes as "no flight" and drops without a
    // log line. A listed type whose path is not in the scene is logged instead.
    if (type == "bag") return "main_gui/0/bag";
    if (type == "build") return "main_gui/right_bottom/0/build";
    if (type == "res") return "main_gui/right_top/res_show/starcoin/num";
    return nullptr;
}

}  // namespace

// sys::describe calls this. m_ui_manager, m_player and m_ui_root, which methods here also read,
// are registered there and not in this list.
void sys::describe_popups(engine::fields<sys>& f) {
    f("m_loading", &sys::m_loading)("m_get_tip", &sys::m_get_tip)("m_get_effect", &sys::m_get_effect)(
        "m_attr_change", &sys::m_attr_change)("m_att_detailed", &sys::m_att_detailed)(
        "m_skill_detailed", &sys::m_skill_detailed)("m_gune_detailed", &sys::m_gune_detailed)(
        "m_item_detailed", &sys::m_item_detailed)("m_equip_detailed", &sys::m_equip_detailed)(
        "m_food_detailed", &sys::m_food_detailed)("m_goblin_detailed", &sys::m_goblin_detailed)(
        "m_introduce_detailed", &sys::m_introduce_detailed)("m_stone_detailed", &sys::m_stone_detailed)(
        "m_skill_book_detailed", &sys::m_skill_book_detailed);
}

void sys::quit_game(const std::string& title, const std::string& des) {
    if (ui_manager* ui = popup(m_ui_manager, "ui_manager")) ui->quit_game(title, des);
}

void sys::show_get_tip(const std::string& title, const std::shared_ptr<item>& citem,
                       const std::string& target) {
    if (ui_get_tip* tip = popup(m_get_tip, "m_get_tip")) tip->init(title, citem, target);
}

void sys::show_get_tip(const std::string& title, const s_t_build& build) {
    if (ui_get_tip* tip = popup(m_get_tip, "m_get_tip")) tip->init(title, build);
}

void sys::show_get_tip(const std::string& title, const s_t_gune& gune) {
    if (ui_get_tip* tip = popup(m_get_tip, "m_get_tip")) tip->init(title, gune);
}

void sys::show_get_tip(const std::string& title, const std::shared_ptr<skill>& cskill) {
    // A null skill, a skill without a row and a row with slot 0 all end here silently, before the
    // popup is looked up.
    const s_t_skill* row = cskill ? cskill->m_t_skill() : nullptr;
    if (!row || row->m_slot == 0) return;
    if (ui_get_tip* tip = popup(m_get_tip, "m_get_tip")) tip->init(title, cskill);
}

void sys::show_get_tip(const s_t_first_unlock& unlock) {
    if (ui_get_tip* tip = popup(m_get_tip, "m_get_tip")) tip->init(unlock);
}

void sys::show_get_effect(glm::vec3 start, const std::string& type, const std::string& icon) {
    const char* path = flight_target(type);
    if (!path) return;
    // The path is searched again on each call, so a rebuilt interface is picked up and no stale
    // target is kept.
    engine::object* ui_root = m_ui_root.get();
    engine::object* target = ui_root ? ui_root->find(path) : nullptr;
    if (!target) {
        engine::log::error(std::string("uiNameError ") + path);
        return;
    }
    if (ui_get_effect* effect = popup(m_get_effect, "m_get_effect"))
        effect->init(start, *target, icon, 0.0f, nullptr);
}

// True means the items were handed to the popup or added to the profile. On false neither has
// happened and the action has not been run here.
bool sys::show_add_reward(const std::vector<std::shared_ptr<item>>& items, bool check,
                          std::function<void()> action) {
    player* profile = m_player.get();
    // With check set, a missing profile refuses just as a full bag does. Without it, fullness is
    // not tested here at all.
    if (check && (!profile || profile->is_bag_full(items))) return false;
    // The grant and its save commit once, together with the purchase that asks for them.
    engine::store_batch batch(get_world().service<engine::kv_store>());
    // The references are read directly, not through popup(), because a missing link leads to the
    // fallback below, which logs its own message.
    ui_manager* ui = m_ui_manager.get();
    engine::object* popup_object = ui ? ui->m_add_reward.get() : nullptr;
    ui_add_reward* reward = popup_object ? popup_object->get_component<ui_add_reward>() : nullptr;
    if (reward) {
        // From here the popup has both the items and the action; this method adds nothing to the
        // profile itself, so the items are not granted twice.
        reward->init(items, std::move(action));
        return true;
    }
    // Without the popup the items are still given: a purchase has been paid for already.
    engine::log::error("uiNameError m_add_reward: the rewards are given without the popup");
    if (!profile) return false;
    // One save after the loop covers the whole list, and the action runs last, when the items are
    // already in the profile.
    for (const auto& it : items) profile->add_item(it, false, false);
    profile->save();
    if (action) action();
    return true;
}

// A null item still makes a list of one entry, not an empty list.
bool sys::show_add_reward(const std::shared_ptr<item>& citem, bool check, std::function<void()> action) {
    return show_add_reward(std::vector<std::shared_ptr<item>>{citem}, check, std::move(action));
}

// Without the popup the action is not run, unlike in show_add_reward, whose fallback runs it.
void sys::show_attr_change(std::function<void()> action) {
    if (ui_attr_change* change = popup(m_attr_change, "m_attr_change")) change->show_text(std::move(action));
}

// The reference is to a plain object, so there is nothing to fill in before it is switched on.
void sys::show_att_detailed() {
    if (engine::object* detailed = popup(m_att_detailed, "m_att_detailed")) detailed->set_active(true);
}

// Returns the opened popup so that the caller can go on working with it; null when the scene has
// none, so check the result.
ui_skill_detailed* sys::show_skill_detailed(const std::shared_ptr<skill>& cskill) {
    ui_skill_detailed* detailed = popup(m_skill_detailed, "m_skill_detailed");
    if (!detailed) return nullptr;
    detailed->init(cskill);
    detailed->owner().set_active(true);
    return detailed;
}

void sys::show_gune_detailes(const s_t_gune& gune) {
    ui_gune_detailed* detailed = popup(m_gune_detailed, "m_gune_detailed");
    if (!detailed) return;
    player* profile = m_player.get();
    unit_ex* hero = profile ? profile->m_unit.get() : nullptr;
    // The popup opens even before a hero exists; init() then receives null for the unit data.
    detailed->init(hero ? hero->m_data.get() : nullptr, gune);
    detailed->owner().set_active(true);
}

void sys::show_levelup(std::int32_t pre, std::int32_t now) {
    if (ui_manager* ui = popup(m_ui_manager, "ui_manager")) ui->show_levelup(pre, now);
}

void sys::show_vip_levelup(std::int32_t pre, std::int32_t now) {
    if (ui_manager* ui = popup(m_ui_manager, "ui_manager")) ui->show_vip_levelup(pre, now);
}

// Switches the screen manager's network-error display on or off; m_loading plays no part in it.
void sys::ui_loading(bool show) {
    ui_manager* ui = popup(m_ui_manager, "ui_manager");
    if (!ui) return;
    if (show)
        ui->show_net_error();
    else
        ui->hide_net_error();
}

}  // namespace game
