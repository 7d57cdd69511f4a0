// The profile's timed state: the daily reset, the weakness after deaths and stamina recovery.
#include <cmath>

#include "engine/core/log.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/data/tables/shop.h"
#include "game/profile/hero_record.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

// update_recover_time checks, starts and cancels the repeating timer under this one name, so the
// three calls must go on using the same string.
constexpr const char* food_timer = "recover_food_countdown";

// Milliseconds per stamina point; the tables refuse a period that is not above 0.
std::int64_t food_period_ms() {
    // The constant is rounded to a whole millisecond, so 299999.6 becomes 300000. Without the row
    // the result is 0, which periods_in and recover_food_countdown take as no recovery.
    const auto& c = game_data::instance().m_const;
    const auto it = c.find("energy_rec");
    return it == c.end() ? 0 : static_cast<std::int64_t>(std::llround(it->second));
}

// Whole periods in `elapsed_seconds`; 0 when not positive.
std::int64_t periods_in(std::int64_t elapsed_seconds, std::int64_t period_ms) {
    // Seconds become milliseconds before the division, and the unfinished period is dropped: 750 s
    // at 300000 ms gives 750000 / 300000 = 2. Testing period_ms first also keeps a missing
    // constant from dividing by zero.
    return elapsed_seconds > 0 && period_ms > 0 ? elapsed_seconds * 1000 / period_ms : 0;
}

// The way back from periods_in: 2 periods of 300000 ms are 600 s. A fraction of a second is
// dropped.
std::int64_t seconds_of(std::int64_t periods, std::int64_t period_ms) { return periods * period_ms / 1000; }

std::string weak_skill_des(std::int32_t level) {
    const s_t_skill* row = game_data::instance().get_t_skill(Constants::WeakSkillId + level);
    return row ? row->m_des : std::string();
}

}  // namespace

// Without a sys the default time is returned, so callers need no check of their own.
date_time player::game_clock() {
    const sys* root = sys::instance();
    return root ? root->m_systime : date_time{};
}

// Weakness lives in two places, the profile's flag and the hero's buff, and both have to be ended
// here or they would disagree.
void player::reset_day() {
    m_buy_food_count = m_buy_gold_count = m_shop_refresh_count = m_collect_count = 0;
    m_hangup_accelerate_count = m_die_times = 0;
    set_activity(0);
    m_shop_record.clear();
    m_challenge_count.clear();
    m_activity_get.clear();
    set_weak(false);
    m_monthly_card_get = false;
    init_missions_daily();
    if (hero_record* h = hero()) h->end_weakness();
}

// ---- Weakness ------------------------------------------------------------------------------

void player::weak(float time) {
    // A hero below level 10 cannot be weakened; read_document holds a stored flag to the same
    // bound.
    hero_record* h = hero();
    if (!h || h->hero_level() < 10) return;
    const auto buff = h->start_weakness(m_weak_level(), time);
    // The end is kept as a point on the game clock, not as time left, so it still means something
    // after a pause: 60 s left at 1000 is stored as 1060.
    m_weak_remain = game_clock().add_seconds(buff ? static_cast<std::int64_t>(buff->remaining) : 0);
    set_weak(true);
}

void player::update_weak_on_resume() {
    // The buff is started again for what is left of it: with the end at 1060 and the clock at
    // 1020, weak() gets 40 s. Once the clock has reached the end, the buff is ended instead.
    if (!_weak) return;
    const date_time now = game_clock();
    if (now < m_weak_remain)
        weak(static_cast<float>(m_weak_remain.m_seconds - now.m_seconds));
    else if (hero_record* h = hero())
        h->end_weakness();
}

std::int32_t player::weak_cure_price() const {
    auto& data = game_data::instance();
    const s_t_exp* level = data.get_t_exp(unit_level());
    const s_t_price* price = data.get_t_price(m_weak_level());
    if (!level || !price) {
        // Unknown, never free: a negative price is one no purse pays.
        engine::log::error("weakness: no experience row " + std::to_string(unit_level()) + " or price row " +
                           std::to_string(m_weak_level()));
        return -1;
    }
    // With 200 in the level's row and 3 in the weakness row, the cure costs 600 gold.
    return level->m_put_gold * price->m_weak_price;
}

// First of two dialogs: it states the effect and the full duration, and confirming it opens
// show_weak_tip2, which offers the cure.
void player::show_weak_tip() {
    const hero_record* h = hero();
    const auto buff = h ? h->weak_buff() : std::nullopt;
    ui_manager* ui = screens();
    if (!buff) {
        engine::log::info("虚弱已消失");
        return;
    }
    if (!ui) return;
    auto& data = game_data::instance();
    // The callbacks may run after the player is gone, so they hold a weak handle and test it
    // instead of capturing this.
    const engine::weak<player> self(this);
    ui->show_confirm_normal(
        data.get_t_language("t_xuruo_001"),
        data.get_t_language("t_xuruo_002", weak_skill_des(m_weak_level()), static_cast<std::int32_t>(buff->duration)),
        [self] {
            if (self) self->show_weak_tip2();
        },
        data.get_t_language("t_xuruo_003"), "");
}

void player::show_weak_tip2() {
    const hero_record* h = hero();
    ui_manager* ui = screens();
    if (!h || !h->weak_buff()) {
        engine::log::info("虚弱已消失");
        return;
    }
    if (!ui) return;
    const engine::weak<player> self(this);
    // Passed as a function, so that each call works out the seconds left and the price afresh. The
    // hero and the buff are looked up again too, and 0 seconds stand in when either is gone.
    auto text = [self] {
        if (!self) return std::string();
        const hero_record* hero = self->hero();
        const auto buff = hero ? hero->weak_buff() : std::nullopt;
        return game_data::instance().get_t_language(
            "t_xuruo_006", weak_skill_des(self->m_weak_level()),
            buff ? static_cast<std::int32_t>(buff->remaining) : 0, self->weak_cure_price());
    };
    // The weakness may run out while the dialog is open, so the buff is tested again before gold
    // is taken. It is ended only after sub_res has accepted the payment.
    auto cure = [self] {
        if (!self) return;
        hero_record* hero = self->hero();
        auto& data = game_data::instance();
        if (!hero || !hero->weak_buff()) {
            tip(data.get_t_language("100198"));
            return;
        }
        if (!self->sub_res(e_res_slot::e_res_slot_gold, self->weak_cure_price())) {
            tip(data.get_t_language("100196"));
            return;
        }
        hero->end_weakness();
        tip(data.get_t_language("100197"));
    };
    sys* root = sys::instance();
    item_manager* items = root ? root->m_item_manager.get() : nullptr;
    const std::shared_ptr<item> price = items ? items->create_item(Constants::GoldId, weak_cure_price(), false) : nullptr;
    ui->show_confirm_normal([] { return game_data::instance().get_t_language("t_xuruo_005"); }, text, cure, price,
                            "");
}

// ---- Stamina -------------------------------------------------------------------------------

void player::init_food() {
    // Credits the points earned since the stored start in one step. Food already at or above the
    // cap is left alone, not cut down to it.
    const std::int32_t cap = get_t_vip()->m_stamina;
    const std::int32_t food = get_res(e_res_slot::e_res_slot_food);
    if (food >= cap) return;
    const std::int64_t period = food_period_ms();
    const std::int64_t n = periods_in(game_clock().m_seconds - m_food_start_recover_time.m_seconds, period);
    if (food + n < cap) {
        // The start moves by the credited periods only, so the rest still counts: after 750 s at
        // 300000 ms, 2 points are added, the start moves 600 s and 150 s carry over.
        m_food_start_recover_time = m_food_start_recover_time.add_seconds(seconds_of(n, period));
        add_res(e_res_slot::e_res_slot_food, static_cast<std::int32_t>(n));
    } else {
        // The cap is written directly, so a very large n is never narrowed to 32 bits.
        m_res[static_cast<std::size_t>(e_res_slot::e_res_slot_food)] = cap;
    }
}

void player::update_recover_time(bool newstart) {
    if (get_res(e_res_slot::e_res_slot_food) < get_t_vip()->m_stamina) {
        // A timer already running keeps its start time. Otherwise spending stamina during recovery
        // would throw away the period already begun.
        if (is_invoking(food_timer)) return;
        if (newstart) m_food_start_recover_time = game_clock();
        invoke_repeating(food_timer, 1.0f, 1.0f, [this] { recover_food_countdown(); });
        recover_food_countdown();
    } else {
        cancel_invoke(food_timer);
    }
}

void player::recover_food_countdown() {
    const std::int64_t period = food_period_ms();
    const std::int64_t elapsed = game_clock().m_seconds - m_food_start_recover_time.m_seconds;
    // The comparison is strict: at exactly one period nothing is added yet, and a later tick
    // credits it.
    if (period <= 0 || elapsed * 1000 <= period) return;
    const std::int64_t n = periods_in(elapsed, period);
    // A long absence fills food to the cap, never past it.
    const std::int64_t room = std::max<std::int64_t>(get_t_vip()->m_stamina - get_res(e_res_slot::e_res_slot_food), 0);
    // The start moves by all n periods even when fewer points fit: with n = 10 and room for 4, ten
    // periods are used up and 4 points added.
    m_food_start_recover_time = m_food_start_recover_time.add_seconds(seconds_of(n, period));
    add_res(e_res_slot::e_res_slot_food, static_cast<std::int32_t>(std::min(n, room)));
}

}  // namespace game
