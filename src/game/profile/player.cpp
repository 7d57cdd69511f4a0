/*
 * Keeps the profile's resources, level and VIP level, and reacts to bus messages. Changes to a
 * balance go through add_res and sub_res, which also notify missions, food recovery and the bus as
 * needed. Credited experience or VIP points are at once turned into levels, paid for through
 * sub_res, so the two methods call into each other's effects.
 */
#include "game/profile/player.h"

#include <limits>

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/ui/floating_text_display.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/data/tables/shop.h"
#include "game/profile/hero_record.h"

namespace game {

static const engine::register_component<player> registration{"player"};

namespace {

// a + b clamped to the int range: counts never wrap.
std::int32_t saturating_add(std::int32_t a, std::int32_t b) {
    // Added in 64 bits, as the 32-bit sum could overflow before the clamp sees it.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void player::start() {
    if (auto* bus = cmessage_center::instance()) bus->add_handle(this);
}

void player::on_destroy() {
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void player::set_weak(bool weak) {
    const hero_record* h = hero();
    // Weakness needs a hero of level 10 or more; otherwise a request to set it leaves the flag
    // false.
    _weak = weak && h && h->hero_level() >= 10;
}

std::int32_t player::unit_level() const {
    const hero_record* h = hero();
    return h ? h->hero_level() : 0;
}

// ---- Resources -----------------------------------------------------------------------------

const std::int32_t* player::res_slot(e_res_slot type) const {
    const auto i = static_cast<std::size_t>(type);
    // An empty m_res fails this test for every slot, so access before the profile is loaded ends
    // here as well, with its own wording in the log.
    if (static_cast<std::int32_t>(type) < 0 || i >= m_res.size()) {
        engine::log::error("profile: resource slot " + std::to_string(static_cast<int>(type)) +
                           (m_res.empty() ? " before the profile was loaded" : " is outside 0 to 9"));
        return nullptr;
    }
    return &m_res[i];
}

std::int32_t* player::res_slot(e_res_slot type) {
    // as_const picks the const overload; without it this method would call itself forever. Casting
    // const away is allowed because this object is not const here.
    return const_cast<std::int32_t*>(std::as_const(*this).res_slot(type));
}

std::int32_t player::get_res(e_res_slot type) const {
    const std::int32_t* v = res_slot(type);
    return v ? *v : 0;
}

// The cast selects the enum overload, which does the lookup.
std::int64_t player::get_res(std::int32_t slot) const { return get_res(static_cast<e_res_slot>(slot)); }

bool player::has_res(e_res_slot type, std::int32_t value) const {
    const std::int32_t* v = res_slot(type);
    return v && *v >= value;
}

void player::add_res(e_res_slot type, std::int32_t value) {
    std::int32_t* v = res_slot(type);
    if (!v) return;
    *v = saturating_add(*v, value);
    // Runs after the balance is updated, because add_exp and add_vip_exp read it back to see which
    // levels it pays for.
    switch (type) {
        case e_res_slot::e_res_slot_gold:
            float_amount(value, "gold");
            break;
        case e_res_slot::e_res_slot_iron:
            float_amount(value, "iron");
            break;
        case e_res_slot::e_res_slot_diamond:
            float_amount(value, "diamond");
            break;
        case e_res_slot::e_res_slot_food:
            update_recover_time(false);
            break;
        case e_res_slot::e_res_slot_exp:
            add_exp();
            break;
        case e_res_slot::e_res_slot_vip:
            add_vip_exp();
            break;
        default:
            break;
    }
    post_message("updata_res");
}

void player::float_amount(std::int32_t value, const char* style) const {
    const hero_record* h = hero();
    const sys* root = sys::instance();
    engine::floating_text_display* display = root ? root->m_damage_text_manager.get() : nullptr;
    // No text at home, nor without a hero, whose position it needs.
    if (m_at_home || !h || !display) return;
    display->show(std::to_string(value), style, h->hero_position());
}

bool player::sub_res(e_res_slot type, std::int32_t value) {
    std::int32_t* v = res_slot(type);
    // Every check comes before the debit, so false means nothing changed. A value of 0 passes, and
    // update_vip relies on that.
    if (!v || value < 0 || *v < value) return false;
    *v -= value;
    complete_mission(e_fashion_unlock_type::subres_num, {static_cast<std::int32_t>(type), value});
    if (type == e_res_slot::e_res_slot_food) update_recover_time(true);
    post_message("updata_res");
    return true;
}

bool player::is_res(std::int32_t item_id, e_res_slot& id) {
    // Set first, so the caller gets e_res_slot_max whenever the answer is false.
    id = e_res_slot::e_res_slot_max;
    const s_t_item* row = game_data::instance().get_t_item(item_id);
    if (!row || row->m_type != static_cast<std::int32_t>(e_item_type::e_item_res)) return false;
    id = static_cast<e_res_slot>(row->get_value_int(0));
    return true;
}

const s_t_vip* player::get_t_vip() {
    if (m_t_vip && m_t_vip->m_vip == _vip) return m_t_vip;
    auto& data = game_data::instance();
    m_t_vip = data.get_t_vip(_vip);
    if (!m_t_vip) {
        m_t_vip = data.get_max_t_vip();
        engine::log::error("profile: no VIP row " + std::to_string(_vip) + "; capacities of the highest row");
    }
    return m_t_vip;
}

// ---- Level and VIP level -------------------------------------------------------------------

void player::add_exp() {
    hero_record* h = hero();
    if (!h || m_res.empty()) return;
    auto& data = game_data::instance();
    const std::int32_t level = h->hero_level();
    const s_t_exp* row = data.get_t_exp(level + 1);
    const e_res_slot exp = e_res_slot::e_res_slot_exp;
    // Past the last level there is nothing to buy, so the points are emptied instead of piling up.
    if (!row) {
        sub_res(exp, get_res(exp));
        return;
    }
    std::int32_t now = level;
    // Each row's m_exp is the price of that level. At level 3 with 250 points and prices of 100
    // for level 4, 120 for 5 and 150 for 6, it pays 100 and 120, keeps 30 and ends with now = 5.
    while (row && get_res(exp) >= row->m_exp) {
        complete_mission(e_fashion_unlock_type::level, {now + 1});
        sub_res(exp, row->m_exp);
        // `now` is raised only on the next line, so the row after the level just bought is now +
        // 2.
        row = data.get_t_exp(now + 2);
        ++now;
    }
    if (!row) sub_res(exp, get_res(exp));
    // The hero's level changes only here, so several levels gained at once give a single call with
    // the first and last level.
    update_level(level, now);
    post_message("add_exp");
}

void player::update_level(std::int32_t pre, std::int32_t now) {
    if (pre >= now) return;
    // The hero is raised before the message goes out, so its receivers read the new level.
    if (hero_record* h = hero()) h->level_up(now);
    post_message("level_up");
    if (sys* root = sys::instance()) root->show_levelup(pre, now);
}

void player::add_vip_exp() {
    if (m_res.empty()) return;
    auto& data = game_data::instance();
    const e_res_slot points = e_res_slot::e_res_slot_vip;
    const s_t_vip* row = data.get_t_vip(_vip + 1);
    if (!row) {
        sub_res(points, get_res(points));
        return;
    }
    std::int32_t now = _vip;
    for (;;) {
        if (!row) {
            sub_res(points, get_res(points));
            break;
        }
        // Same scheme as add_exp: stop when the next level is too dear, and empty the points when
        // no row is left. _vip stays unchanged until update_vip.
        if (get_res(points) < row->m_exp) break;
        sub_res(points, row->m_exp);
        row = data.get_t_vip(now + 2);
        ++now;
    }
    update_vip(_vip, now);
}

void player::update_vip(std::int32_t pre, std::int32_t now) {
    if (pre >= now) return;
    _vip = now;
    // Spending 0 food leaves the balance alone but runs update_recover_time and posts
    // "updata_res". _vip is set first so that these see the new level.
    sub_res(e_res_slot::e_res_slot_food, 0);
}

// ---- The bus -------------------------------------------------------------------------------

void player::message(s_message& msg) {
    // "reset_player_week" and "reset_player_month" have no effect on the profile.
    if (msg.m_type == "reset_player_day") {
        reset_day();
    } else if (msg.m_type == "end_loading") {
        if (m_at_home) enter_town();
    } else if (msg.m_type == "return_game" && !m_init) {
        // Ignored while m_init is set. The weak state is updated before the save, which takes
        // place only at home.
        update_weak_on_resume();
        if (m_at_home) save();
    }
}

}  // namespace game
