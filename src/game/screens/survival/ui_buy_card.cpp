/*
 * Runs the card shop of a survival run: it deals cards into the slots, sells them for coins,
 * refreshes the deal for a price and lists the owned cards. A deal passes from `show` or
 * `on_enable` through `start_deal` and `deal` to `deal_next`, which places one card per timed call
 * until `end_deal` lifts the input mask. `m_show_cards` and `m_locks` run parallel to `m_cards`,
 * and a null shown card marks a slot to be filled. The game is paused from `on_enable` until
 * `close`, which also remembers a deal it interrupted.
 */
#include "game/screens/survival/ui_buy_card.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/unit_survival_mode.h"
#include "game/screens/popups/cell_rows.h"
#include "game/screens/survival/card_look.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_buy_card> registration{"ui_buy_card"};

namespace {

constexpr std::int32_t card_sound = 104;
constexpr std::int32_t buy_sound = 105;
// Also the sound of a finished deal, a lock change, a refresh and an opened detail box.
constexpr std::int32_t close_sound = 2;
constexpr float first_wait = 0.3f;
constexpr float deal_gap = 0.08f;
constexpr float pick_wait = 0.5f;
constexpr float owned_icon_gap = 8.0f;
// Names of the two delayed calls of a deal. `show` and `close` cancel by these names, and `close`
// asks by them whether a deal is still under way.
constexpr const char* wait_effect = "wait_effect";
constexpr const char* dealing = "deal";
constexpr std::int32_t first_card = 30700;
// Counted from 0, so this is the third card place.
constexpr std::size_t first_card_slot = 2;
constexpr const char* first_buy_card = "first_buy_card";

constexpr std::int32_t type_of(e_card_type t) { return static_cast<std::int32_t>(t); }

// Deal row `num`, else the last row (logged); null for an empty table.
const s_t_shop_card_pro* deal_row(std::int32_t num) {
    const game_data& data = game_data::instance();
    if (const s_t_shop_card_pro* row = data.get_t_shop_card_pro(num)) return row;
    const s_t_shop_card_pro* last = nullptr;
    // The table is searched for the highest number and not taken to be sorted. With rows 1 to 40,
    // a request for 41 gets row 40.
    for (const s_t_shop_card_pro& row : data.m_shop_card_pro)
        if (!last || row.m_num > last->m_num) last = &row;
    engine::log::error("ui_buy_card: no deal row " + std::to_string(num) +
                       (last ? "; using row " + std::to_string(last->m_num) : std::string()));
    return last;
}

// The result indexes the three look lists of the screen, so a new look needs an entry in each of
// them.
std::size_t look_of(std::int32_t type) {
    switch (static_cast<e_card_type>(type)) {
        case e_card_type::Buff:
        case e_card_type::AttFixed: return 2;
        case e_card_type::Trap: return 1;
        default: return 0;
    }
}

void tip(const char* id) {
    if (sys* root = sys::instance()) root->show_tip(game_data::instance().get_t_language(id), "sound/ui/show_tip");
}

void set_mask(bool on) {
    if (ui_manager* ui = screens()) ui->set_mask(on);
}

// Both flags are set together, so game and timed events stop and resume as one.
void set_pause(bool on) {
    if (sys* root = sys::instance()) {
        root->m_game_pause = on;
        root->m_time_event_pause = on;
    }
}

struct panel_of_type {
    std::size_t panel;
    const char* title;
};

}  // namespace

std::int32_t card_reset_price(std::int32_t price, std::int32_t card_num, std::int32_t reset_num, float num_rate,
                              float refresh_rate) {
    // The price grows with the cards still on offer and with the refreshes already made. A price
    // of 100 with 4 cards, 3 refreshes and both rates 2 gives 1 * 2 * 2 = 4. With no cards left
    // the first factor is 0 for a positive rate, and the refresh is free.
    const float a = std::pow(static_cast<float>(card_num), 1.0f / num_rate);
    const float b = std::pow(static_cast<float>(reset_num) + 1.0f, 1.0f / refresh_rate);
    const float cost = std::ceil(static_cast<float>(price) / 100.0f * a * b);
    // Tested before the cast, because converting a float that is out of range, infinite or NaN to
    // an integer is undefined. Such a price becomes the largest integer instead.
    if (!std::isfinite(cost) || cost >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(cost);
}

// The values go by position (skill, buff, trap, level_max), and all are plain integers: a changed
// order would still compile.
card_limits ui_buy_card::limits() const { return {SKILL_COUNT, BUFF_COUNT, TRAP_COUNT, 0}; }

void ui_buy_card::start() {
    bind();
    if (auto* bus = cmessage_center::instance()) bus->add_handle(this);
}

void ui_buy_card::on_destroy() {
    // The bus was given a bare `this`, so it has to be taken off before the component is gone.
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void ui_buy_card::message(s_message& msg) {
    // Only noted here; the new deal is made by the next `on_enable`.
    if (msg.m_type == "reset_survival") m_reset = true;
}

void ui_buy_card::bind() {
    // Both `start` and `on_enable` call this, and `on_enable` does so on every opening. Without
    // the guard each opening would add another listener to every button.
    if (m_bound) return;
    m_bound = true;
    if (auto* b = child_widget<engine::button>(owner(), "close")) b->on_click().add(*this, [this] { close(); });
    if (auto* b = child_widget<engine::button>(owner(), "reset/button")) b->on_click().add(*this, [this] { reset(); });
    if (auto* b = child_widget<engine::button>(owner(), "ui_item_detailed"))
        b->on_click().add(*this, [this] { set_shown(owner(), "ui_item_detailed", false); });
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        engine::object* node = m_cards[i].get();
        if (!node) continue;
        if (auto* b = child_widget<engine::button>(*node, "lock/on")) b->on_click().add(*this, [this, i] { set_lock(i, true); });
        if (auto* b = child_widget<engine::button>(*node, "lock/off")) b->on_click().add(*this, [this, i] { set_lock(i, false); });
    }
}

void ui_buy_card::on_enable() {
    bind();
    unit_survival_mode* run = current_run("ui_buy_card");
    if (!run) {
        close();
        return;
    }
    set_pause(true);
    // Makes the first deal after each opening wait `first_wait` seconds; later refreshes in the
    // same opening deal at once.
    first = true;
    m_show_cards.resize(m_cards.size(), nullptr);
    m_locks.resize(m_cards.size(), false);
    // A new run drops all cards and locks first, since `show` would otherwise pass over the locked
    // slots and keep their cards.
    if (m_reset) {
        m_card_num = static_cast<std::int32_t>(m_cards.size());
        for (std::size_t i = 0; i < m_cards.size(); ++i) {
            m_show_cards[i] = nullptr;
            m_locks[i] = false;
            show_lock(i, false);
        }
        show(run->m_buy_num + 1);
        show_flops();
        m_reset = false;
    } else if (m_deal_cut) {
        // Goes straight to `start_deal`, not through `show`: the cards dealt before the
        // interruption stay, and only slots without a card are filled.
        start_deal(run->m_buy_num + 1);
    }
    update_coins();
    // Has to come after the branch above, which may have set `m_card_num`, one of the factors of
    // the price.
    update_price();
    set_shown(owner(), "ui_item_detailed", false);
}

void ui_buy_card::show(std::int32_t num) {
    // A delayed step of the previous deal would otherwise go on filling slots alongside the new
    // one.
    cancel_invoke(wait_effect);
    cancel_invoke(dealing);
    for (std::size_t i = 0; i < m_show_cards.size() && i < m_cards.size(); ++i) {
        // A locked slot keeps its card, and because that card is not null `deal_next` passes over
        // it too.
        if (m_locks[i]) continue;
        m_show_cards[i] = nullptr;
        engine::object* node = m_cards[i].get();
        if (!node) continue;
        node->set_active(false);
        node->get_transform().set_local_scale(glm::vec3(m_orignal_scale));
        // The pick effect of a recent purchase may still be showing beside the card.
        if (engine::object* parent = node->parent())
            if (engine::object* fx = parent->find("ui_card_pick")) fx->set_active(false);
    }
    start_deal(num);
}

void ui_buy_card::start_deal(std::int32_t num) {
    m_deal_cut = false;
    if (first) {
        first = false;
        invoke(wait_effect, first_wait, [this, num] { deal(num); });
    } else {
        deal(num);
    }
}

void ui_buy_card::deal(std::int32_t num) {
    // Blocks input while cards come in. Each way out of the deal ends in `end_deal` or `close`,
    // and both lift the mask again.
    set_mask(true);
    auto& store = get_world().service<engine::kv_store>();
    // Until the key is stored, a deal consists of one fixed card in the third place, and the other
    // slots get nothing. The key is written only after the card is placed, so if the card or the
    // slot is missing an ordinary deal follows and the next deal tries again.
    if (!store.has_key(first_buy_card)) {
        const s_t_shop_card* card = game_data::instance().get_t_shop_card(first_card);
        if (card && first_card_slot < m_cards.size() && m_cards[first_card_slot]) {
            update_card(first_card_slot, *card);
            store.set_string(first_buy_card, "1");
            end_deal();
            return;
        }
        engine::log::error("ui_buy_card: no card " + std::to_string(first_card) + " or no third slot for the first deal");
    }
    m_next = 0;
    deal_next(num);
}

void ui_buy_card::deal_next(std::int32_t num) {
    unit_survival_mode* run = current_run("ui_buy_card");
    const s_t_shop_card_pro* pro = run ? deal_row(num) : nullptr;
    while (pro && m_next < m_cards.size()) {
        // Moved on before any test, so a skipped or empty slot is not visited again in this deal.
        const std::size_t index = m_next++;
        if (m_show_cards[index] || !m_cards[index]) continue;
        // Built anew for each slot, because `m_show_cards` now holds the card placed just before
        // and the candidates depend on it.
        const shop_card_slot slot(game_data::instance().m_shop_card, *pro, run->m_shop_card, m_show_cards, limits());
        const s_t_shop_card* card = slot.deal();
        if (!card) continue;  // left empty
        update_card(index, *card);
        // The rest of the deal runs from this delayed call. After the last slot it is called once
        // more, finds nothing left and ends the deal, so the mask stays on for one more gap.
        invoke(dealing, deal_gap, [this, num] { deal_next(num); });
        return;
    }
    end_deal();
}

void ui_buy_card::end_deal() {
    play_card_sound(close_sound);
    set_mask(false);
}

void ui_buy_card::update_card(std::size_t index, const s_t_shop_card& card) {
    m_show_cards[index] = &card;
    engine::object* node = m_cards[index].get();
    if (!node) return;
    dress_card(*node, {m_backgrouds, m_name_colors, m_des_colors}, look_of(card.m_type), card.m_icon_path, card.m_name,
               card.m_des);
    set_shown(*node, "new", card.m_quality == 1);
    set_child_text(*node, "price", std::to_string(card.m_price));
    if (auto* b = node->get_component<engine::button>()) {
        // The node is used again for each deal, so the listener of the previous card has to go
        // before a new one is added.
        b->on_click().clear();
        // Holds the slot index and not the card: `buy` looks up whatever the slot shows at the
        // time of the click.
        b->on_click().add(*this, [this, index] { buy(index); });
        b->set_interactable(true);
    }
    show_lock(index, false);
    node->set_active(true);
    restart_animations(*node);
    const std::int32_t top = card.m_quality_max();
    const bool once = card.m_type == type_of(e_card_type::OnceSkill);
    // A card at its top quality shows the "starb" mark in place of single stars, and a once-only
    // skill shows neither.
    set_shown(*node, "starb", !once && card.m_quality == top);
    set_shown(*node, "stars", !once && card.m_quality != top);
    if (engine::object* stars = node->find("stars"); stars && !once && card.m_quality != top)
        light_stars(*stars, top, card.m_quality, card.m_quality - 1);
    play_card_sound(card_sound);
}

void ui_buy_card::show_lock(std::size_t index, bool locked) {
    engine::object* node = index < m_cards.size() ? m_cards[index].get() : nullptr;
    if (!node) return;
    // The "off" button shows only on a locked card and the "on" button only on an unlocked one, so
    // a single click always flips the state.
    for (const char* mark : {"lock/icon1", "lock/icon2", "lock/off"}) set_shown(*node, mark, locked);
    set_shown(*node, "lock/on", !locked);
}

void ui_buy_card::set_lock(std::size_t index, bool locked) {
    if (index >= m_locks.size()) return;
    m_locks[index] = locked;
    show_lock(index, locked);
    play_card_sound(close_sound);
}

void ui_buy_card::buy(std::size_t index) {
    // An empty slot sells nothing, which also stops a second click on a card just bought.
    if (index >= m_show_cards.size() || !m_show_cards[index]) return;
    // Refers to the card itself and not to the slot's pointer, so it stays usable after the slot
    // is emptied below.
    const s_t_shop_card& card = *m_show_cards[index];
    unit_survival_mode* run = current_run("ui_buy_card");
    if (!run) {
        close();
        return;
    }
    if (run->m_coins() < card.m_price) {
        tip("100276");
        return;
    }
    run->set_coins(run->m_coins() - card.m_price);
    // A scripted run is read from its log.
    engine::log::info("ui_buy_card: bought card " + std::to_string(card.m_id) + " for " + std::to_string(card.m_price) +
                      " coins");
    // The purchase and both counters come before the updates: `update_price` reads the next deal
    // row from `m_buy_num` and the cards left from `m_card_num`, and `update_flops` reads the
    // run's card list.
    run->add_shop_card(card);
    ++run->m_buy_num;
    --m_card_num;
    update_coins();
    update_price();
    update_flops(card.m_type);
    engine::object* node = m_cards[index].get();
    engine::object* parent = node ? node->parent() : nullptr;
    // The effect is a sibling of the card node, so it can still be seen once the card is hidden.
    engine::object* effect = parent ? parent->find("ui_card_pick") : nullptr;
    if (effect) effect->set_active(true);
    if (node)
        if (auto* b = node->get_component<engine::button>()) b->set_interactable(false);
    m_show_cards[index] = nullptr;
    if (node) node->set_active(false);
    m_locks[index] = false;
    show_lock(index, false);
    // Held weakly, because the effect may be destroyed before the delay is over.
    const engine::weak<engine::object> shown(effect);
    invoke("wait", pick_wait, [shown] {
        if (engine::object* fx = shown.get()) fx->set_active(false);
    });
    play_card_sound(buy_sound);
}

void ui_buy_card::reset() {
    unit_survival_mode* run = current_run("ui_buy_card");
    if (!run) {
        close();
        return;
    }
    if (run->m_coins() < m_reset_price) {
        tip("100277");
    } else {
        run->set_coins(run->m_coins() - m_reset_price);
        // Uses the deal row of the next purchase: after 3 purchases the refresh deals under row 4.
        // Refreshing does not move the row on, only buying does.
        show(run->m_buy_num + 1);
        ++run->m_reset_num;
        m_card_num = static_cast<std::int32_t>(m_cards.size());
        // Needs the raised refresh count and the full card count set just above; it gives the
        // price of the next refresh, not of the one just paid.
        update_price();
        update_coins();
    }
    play_card_sound(close_sound);
}

void ui_buy_card::close() {
    // Past the last slot the running deal only ends itself: nothing is cut.
    m_deal_cut = m_deal_cut || is_invoking(wait_effect) || (is_invoking(dealing) && m_next < m_cards.size());
    cancel_invoke(wait_effect);
    cancel_invoke(dealing);
    set_mask(false);
    owner().set_active(false);
    set_pause(false);
    play_card_sound(close_sound);
}

void ui_buy_card::show_detail(const s_t_shop_card& card) {
    set_shown(owner(), "ui_item_detailed", true);
    set_child_text(owner(), "ui_item_detailed/frame/des", card.m_notice);
    set_child_text(owner(), "ui_item_detailed/frame/name", card.m_name);
    if (auto* icon = child_widget<engine::image>(owner(), "ui_item_detailed/frame/icon")) icon->set_sprite(card.m_icon_path);
    play_card_sound(close_sound);
}

void ui_buy_card::update_coins() {
    const unit_survival_mode* run = current_run("ui_buy_card");
    set_child_text(owner(), "coin/num", std::to_string(run ? run->m_coins() : 0));
}

void ui_buy_card::update_price() {
    const unit_survival_mode* run = current_run("ui_buy_card");
    const s_t_shop_card_pro* pro = run ? deal_row(run->m_buy_num + 1) : nullptr;
    // Without a run or a deal row the last price stays in force, on screen and in `m_reset_price`.
    if (!pro) return;
    const auto& constants = game_data::instance().m_const;
    const auto rate = [&](const char* name) {
        const auto found = constants.find(name);
        // A missing constant counts as 1, which makes that factor grow in a straight line.
        return found == constants.end() ? 1.0f : found->second;
    };
    m_reset_price =
        card_reset_price(pro->m_price, m_card_num, run->m_reset_num, rate("Card_num_rate"), rate("Card_refresh_rate"));
    set_child_text(owner(), "reset/num", std::to_string(m_reset_price));
}

void ui_buy_card::show_flops() {
    for (e_card_type type : {e_card_type::Trap, e_card_type::Buff, e_card_type::Skill}) update_flops(type_of(type));
}

void ui_buy_card::update_flops(std::int32_t type) {
    const unit_survival_mode* run = current_run("ui_buy_card");
    if (!run) return;
    std::size_t panel_index = 0;
    std::int32_t limit = 0;
    const char* title = nullptr;
    // Buffs and fixed bonuses share one panel, one list, under the buff count.
    std::vector<std::int32_t> types;
    switch (static_cast<e_card_type>(type)) {
        case e_card_type::Skill: panel_index = 2, limit = SKILL_COUNT, title = "t_localization_365", types = {type}; break;
        case e_card_type::Trap: panel_index = 0, limit = TRAP_COUNT, title = "t_localization_363", types = {type}; break;
        case e_card_type::Buff:
        case e_card_type::AttFixed:
            panel_index = 1, limit = BUFF_COUNT, title = "t_localization_364";
            types = {type_of(e_card_type::Buff), type_of(e_card_type::AttFixed)};
            break;
        // Types without a panel, such as once-only skills, change nothing on screen when bought.
        default: return;
    }
    if (panel_index >= m_flops.size()) return;
    engine::object* panel = m_flops[panel_index].get();
    if (!panel) return;
    std::vector<const s_t_shop_card*> owned;
    // Going type by type puts the buffs ahead of the fixed bonuses, whatever order the run holds
    // them in.
    for (std::int32_t t : types)
        for (const auto& [uid, card] : run->m_shop_card)
            if (card && card->m_type == t) owned.push_back(card);
    set_child_text(*panel, "title",
                   game_data::instance().get_t_language(title, static_cast<std::int32_t>(owned.size()), limit));
    engine::object* root = panel->find("root");
    engine::object* sub = panel->find("icon_sub");
    if (!root || !sub) {
        engine::log::error("uiNameError " + panel->name() + "/root or icon_sub");
        return;
    }
    for (const auto& child : root->children()) get_world().destroy(*child);
    // One copy per place up to the limit, owned or not: with a limit of 4 and 2 cards owned, the
    // last two copies stay blank. Cards beyond the limit count in the title but get no icon.
    for (std::int32_t i = 0; i < limit; ++i) {
        engine::object& copy = engine::instantiate(*sub, root);
        copy.get_transform().set_local_position(glm::vec3(0.0f));
        copy.set_active(true);
        if (static_cast<std::size_t>(i) >= owned.size()) {
            set_child_text(copy, "level", "");
            continue;
        }
        const s_t_shop_card& card = *owned[static_cast<std::size_t>(i)];
        if (auto* icon = child_widget<engine::image>(copy, "icon")) icon->set_sprite(card.m_icon_path);
        if (auto* b = child_widget<engine::button>(copy, "icon")) {
            // Points at the card and not into `owned`, which is gone by the time of the click.
            const s_t_shop_card* shown = &card;
            b->on_click().add(*this, [this, shown] { show_detail(*shown); });
        }
        set_child_text(copy, "level", "lv." + std::to_string(card.m_quality));
    }
    // Side by side in one row: the copies all start where the template stands.
    centre_in_rows(live_rects(*root), static_cast<std::size_t>(std::max(limit, 1)), owned_icon_gap);
}

}  // namespace game
