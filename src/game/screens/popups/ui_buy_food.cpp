/*
 * Opens a purchase dialog, arms its ok button and carries one press through to the saved profile;
 * two daily purchases are built on top of it. An opener reads price and limit from the tables,
 * `offer` turns them into goods, a price item and two callbacks, and `show` binds these to the ok
 * button. `purchase` then runs check, payment and follow-up in that order. Text, price and limit
 * are fixed when the dialog opens, while the purchase counter is read again at the press.
 */
#include "game/screens/popups/ui_buy_food.h"

#include <cmath>
#include <limits>

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/enums.h"
#include "game/data/game_data.h"
#include "game/data/tables/items.h"
#include "game/data/tables/shop.h"
#include "game/data/tables/world.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/screens/icons/ui_icon_manager.h"
#include "game/screens/popups/cell_rows.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_buy_food> registration{"ui_buy_food"};

namespace {

constexpr const char* confirm_buy_path = "ui_others/ui_confirm_buy";
constexpr std::int32_t press_sound = 65;
constexpr float goods_scale = 0.8f;
constexpr std::size_t goods_per_row = 3;  // as many as "frame/item_root" holds across
constexpr float icon_gap = 12.0f;

void play(std::int32_t id) {
    if (sys* root = sys::instance()) root->play_sound(id);
}

player* profile() {
    sys* root = sys::instance();
    return root ? root->m_player.get() : nullptr;
}

}  // namespace

// `show` calls this by hand as well, so it may run more than once. `m_bound` keeps one listener
// per closer; without it a click would hide the dialog and play the sound twice. The ok button is
// left out because its listener differs with each purchase.
void ui_buy_food::start() {
    if (m_bound) return;
    m_bound = true;
    // A click on the root's own button closes the dialog just as cancel does; either button may be
    // missing.
    for (engine::button* b : {owner().get_component<engine::button>(), child_widget<engine::button>(owner(), "frame/cancel")})
        if (b) b->on_click().add(*this, [this] {
                hide();
                play(press_sound);
            });
}

void ui_buy_food::Init() {
    // The icons of the last opening must go before `show` adds new ones, or both sets of goods
    // would stand side by side.
    if (engine::object* root = owner().find("frame/item_root"))
        if (ui_icon_manager* icons = ui_icon_manager::instance()) icons->remove_child_icon(*root);
    owner().set_active(true);
}

void ui_buy_food::hide() { owner().set_active(false); }

// Wraps the single item in a list of one. A null item stays in that list: it gets no icon but
// still reaches `purchase`.
void ui_buy_food::show(const std::string& title, const std::string& des, std::shared_ptr<item> items,
                       std::shared_ptr<item> exchange, std::function<bool()> check, std::function<void()> ok) {
    show(title, des, std::vector<std::shared_ptr<item>>{std::move(items)}, std::move(exchange), std::move(check),
         std::move(ok));
}

void ui_buy_food::show(const std::string& title, const std::string& des, std::vector<std::shared_ptr<item>> items,
                       std::shared_ptr<item> exchange, std::function<bool()> check, std::function<void()> ok) {
    start();
    Init();
    set_child_text(owner(), "frame/title", title);
    set_child_text(owner(), "frame/des", des);
    set_child_text(owner(), "frame/cancel/text", game_data::instance().get_t_language("t_back_button_01"));
    if (engine::object* line = owner().find("frame/line")) line->set_active(true);
    engine::object* item_root = owner().find("frame/item_root");
    ui_icon_manager* icons = ui_icon_manager::instance();
    // Skipping an icon changes only the picture. The item stays in `items` and is still part of
    // what the press buys.
    for (const auto& good : items) {
        engine::object* icon = good && icons && item_root ? icons->create_item_icon(good, true) : nullptr;
        if (!icon) continue;
        icon->set_parent(item_root, false);
        icon->get_transform().set_local_position(glm::vec3(0.0f));
        icon->get_transform().set_local_scale(glm::vec3(goods_scale));
        icon->set_active(true);
    }
    // Each icon was placed at zero, so they lie on top of one another until this step, which needs
    // all of them under the root.
    if (item_root) centre_in_rows(live_rects(*item_root), goods_per_row, icon_gap);
    // The picture follows the exchange item, whatever its currency, in spite of the name in the
    // path.
    if (auto* diamond = child_widget<engine::image>(owner(), "frame/ok/diamond"))
        diamond->set_sprite(exchange && exchange->m_t_item ? exchange->m_t_item->m_icon : std::string());
    set_child_text(owner(), "frame/ok/price", exchange ? std::to_string(exchange->m_num) : std::string());
    auto* b = child_widget<engine::button>(owner(), "frame/ok");
    if (!b) return;
    // The listener of an earlier `show` would otherwise stay on the button, and one press would
    // run both purchases.
    b->on_click().clear();
    // The arguments are moved out last, since the icon loop and the price label above still read
    // them.
    b->on_click().add(*this, [this, items = std::move(items), exchange = std::move(exchange),
                              check = std::move(check), ok = std::move(ok)] { purchase(items, exchange, check, ok); });
}

void ui_buy_food::purchase(const std::vector<std::shared_ptr<item>>& items, const std::shared_ptr<item>& exchange,
                           const std::function<bool()>& check, const std::function<void()>& ok) {
    play(press_sound);
    player* p = profile();
    if (!p) return;
    // Price, goods, count and mission land in one commit; a kill leaves all or none of them.
    engine::store_batch batch(get_world().service<engine::kv_store>());
    // Asked before anything is paid, so a refusal costs nothing; without a check the purchase goes
    // ahead. After a refusal here or a failed payment the dialog stays open, because `hide` is
    // reached only on success.
    if (check && !check()) {
        batch.abandon("purchase refused by its check");
        return;
    }
    if (!p->buy_item(items, exchange)) {
        batch.abandon("purchase not paid");
        return;
    }
    // The follow-up runs only for paid goods and before `save`, so what it changes, such as the
    // daily counter, is saved together with the payment. The batch lives until this method returns
    // and so spans both.
    if (ok) ok();
    hide();
    p->save();
}

// ---- Openers ------------------------------------------------------------------------------------

namespace {

// A float constant; 0 (logged) when the table lacks it.
float constant(const char* name) {
    const auto& c = game_data::instance().m_const;
    const auto it = c.find(name);
    if (it != c.end()) return it->second;
    engine::log::error(std::string("no constant ") + name);
    return 0.0f;
}

// Cut toward zero, held inside the int range.
std::int32_t to_count(float value) {
    // NaN fails both comparisons below and would reach the cast, whose result is undefined for it.
    if (std::isnan(value)) return 0;
    // The largest int, 2147483647, has no exact float and rounds up to 2147483648. Hence `>=`
    // below: a value equal to `top` is already outside the range. In between the fraction is
    // dropped, so 59.9 gives 59.
    constexpr float top = static_cast<float>(std::numeric_limits<std::int32_t>::max());
    constexpr float bottom = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    if (value >= top) return std::numeric_limits<std::int32_t>::max();
    if (value <= bottom) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The main chapter's gold per minute; a chapter past the table takes the highest row below it.
std::int32_t chapter_gold(std::int32_t chapter_id) {
    const auto& data = game_data::instance();
    // Steps down one id at a time, with -1 as the last one tried. If the table ended at 10,
    // chapter 12 would try 12 and 11 and return the gold of 10. An id below -1 never enters the
    // loop and gives 0.
    for (std::int32_t id = chapter_id; id >= -1; --id)
        if (const s_t_main_chapter* row = data.get_t_main_chapter(id)) {
            if (id != chapter_id)
                engine::log::error("show_buy_gold: no main chapter " + std::to_string(chapter_id) + ", chapter " +
                                   std::to_string(id) + " used");
            return row->m_gold;
        }
    engine::log::error("show_buy_gold: no main chapter at or below " + std::to_string(chapter_id));
    return 0;
}

// One daily purchase of `goods_id` for `price` diamonds: `count` purchases made, `limit` a day.
struct daily_purchase {
    // `title` and `des` are language keys, looked up in `offer`, not finished text.
    const char* title;
    const char* des;
    std::int32_t goods_id;
    std::int32_t goods_num;
    std::int32_t price;
    // Points at a counter field rather than at a value, so `offer` can read and raise the food or
    // the gold counter with the same code.
    std::int32_t player::*count;  // member of profile_state through player
    std::int32_t limit;
    e_mission_type mission;
};

// Both callbacks capture copies of the fields they need, since `d` is a temporary of the opener
// and is gone by the time ok is pressed.
void offer(ui_manager& ui, const daily_purchase& d) {
    sys* root = sys::instance();
    player* p = profile();
    item_manager* factory = root ? root->m_item_manager.get() : nullptr;
    if (!p || !factory) return;
    const std::shared_ptr<item> goods = factory->create_item(d.goods_id, d.goods_num, false);
    const std::shared_ptr<item> price = factory->create_item(Constants::DiamondId, d.price, false);
    if (!goods || !price) {
        // Names the goods id if the goods are missing, even when the price is missing too;
        // otherwise the diamond id.
        engine::log::error("daily purchase: no item row " + std::to_string(goods ? Constants::DiamondId : d.goods_id));
        return;
    }
    auto& data = game_data::instance();
    const std::int32_t done = p->*d.count;
    // Shows what is left of the day: with a limit of 5 and 2 purchases made it reads 3/5. At 0/5
    // the dialog still opens, and the refusal comes with the press.
    const std::string des = data.get_t_language(d.des, std::to_string(d.limit - done) + "/" + std::to_string(d.limit));
    // The listener can outlive the player, so both callbacks test this handle before they use it.
    const engine::weak<player> self(p);
    const std::int32_t limit = d.limit, goods_num = d.goods_num;
    const auto count = d.count;
    auto check = [self, count, limit, goods_num] {
        if (!self) return false;
        // A missing constant or chapter row arrives here as an amount of 0; without this test the
        // player would pay for nothing.
        if (goods_num <= 0) {
            engine::log::error("daily purchase refused: goods of " + std::to_string(goods_num));
            return false;
        }
        // With a limit of 5, counts 0 to 4 pass and 5 is refused with a tip.
        if (self.get()->*count >= limit) {
            if (sys* r = sys::instance()) r->show_tip(game_data::instance().get_t_language("100101"), "sound/ui/show_tip");
            return false;
        }
        return true;
    };
    const e_mission_type mission = d.mission;
    // `purchase` calls this after the payment, so a refused or unpaid press neither uses up the
    // daily limit nor advances the mission.
    auto ok = [self, count, mission] {
        if (!self) return;
        player* buyer = self.get();
        buyer->*count += 1;
        buyer->complete_mission(mission, {1});
    };
    ui.show_confirm_buy(data.get_t_language(d.title), des, goods, price, check, ok);
}

}  // namespace

void ui_manager::show_buy_food() {
    player* p = profile();
    const s_t_vip* vip = p ? p->get_t_vip() : nullptr;
    // Price rows are numbered by the purchase about to be made: with none made yet, row 1 applies.
    // A missing player leaves `vip` and `row` null, so the one test below covers that case too.
    const s_t_price* row = p ? game_data::instance().get_t_price(p->m_buy_food_count + 1) : nullptr;
    if (!vip || !row) {
        engine::log::error("show_buy_food: no VIP or price row");
        return;
    }
    // The braces fill `daily_purchase` by position. Amount, price and limit are all plain
    // integers, so swapping two of them would still compile.
    offer(*this, {"t_energy_title", "t_energy_desc_01", Constants::FoodId, to_count(constant("physical_strength")),
                  row->m_stamina_price, &player::m_buy_food_count, vip->m_stamina_num, e_mission_type::buy_stamina});
}

// The reverse of the food purchase: here the amount grows with the chapter, while the price is one
// constant for every purchase of the day.
void ui_manager::show_buy_gold() {
    player* p = profile();
    const s_t_vip* vip = p ? p->get_t_vip() : nullptr;
    if (!vip) {
        engine::log::error("show_buy_gold: no VIP row");
        return;
    }
    // Multiplied as floats and cut only in `to_count`, which caps an oversized product instead of
    // letting it overflow. With a constant of 10 and a chapter gold of 250 this offers 2500.
    const float gold = constant("gold_num") * static_cast<float>(chapter_gold(p->m_main_chapter_id));
    offer(*this, {"t_gold_01", "t_gold_03", Constants::GoldId, to_count(gold), to_count(constant("gold_price")),
                  &player::m_buy_gold_count, vip->m_resource, e_mission_type::buy_gold});
}

// If the dialog cannot be opened, nothing happens: neither callback runs and nothing is paid.
void ui_manager::show_confirm_buy(const std::string& title, const std::string& des, std::shared_ptr<item> goods,
                                  std::shared_ptr<item> exchange, std::function<bool()> check,
                                  std::function<void()> ok) {
    if (auto* dialog = opener<ui_buy_food>(confirm_buy_path))
        dialog->show(title, des, std::move(goods), std::move(exchange), std::move(check), std::move(ok));
}

void ui_manager::show_confirm_buy(const std::string& title, const std::string& des,
                                  std::vector<std::shared_ptr<item>> goods, std::shared_ptr<item> exchange,
                                  std::function<bool()> check, std::function<void()> ok) {
    if (auto* dialog = opener<ui_buy_food>(confirm_buy_path))
        dialog->show(title, des, std::move(goods), std::move(exchange), std::move(check), std::move(ok));
}

}  // namespace game
