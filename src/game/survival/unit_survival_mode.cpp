// The survival run's rules that act on the hero: its skills, heals, cards and trap limit.
#include "game/profile/unit_survival_mode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace game {

namespace {

constexpr float level_effect_seconds = 1.0f;

// Null without a root or a player; the helpers below then do nothing.
player* profile() {
    sys* root = sys::instance();
    return root ? root->m_player.get() : nullptr;
}

unit_ex* run_hero() {
    player* p = profile();
    return p ? p->m_unit.get() : nullptr;
}

// Adds in 64 bits and clamps to the 32-bit range: 2147483647 + 1 stays 2147483647, where a plain
// int sum would overflow, which is undefined.
std::int32_t saturated_sum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{a} + b,
                                                             std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

void complete_up_flop() {
    if (player* p = profile()) p->complete_mission(e_mission_type::up_flop, {1});
}

void give_skill(std::int32_t id, std::int32_t level) {
    player* p = profile();
    if (!p) return;
    // When no skill can be made for this id and level, nothing is added.
    if (std::shared_ptr<skill> s = skill_manager::create_skill(id, level)) p->add_skill(s, false);
}

void release_on_hero(std::int32_t id, std::int32_t level) {
    unit_ex* hero = run_hero();
    // The hero is passed for both units of the release.
    if (hero) skill_manager::release_skill(id, level, hero, hero);
}

void give_item(std::int32_t id) {
    sys* root = sys::instance();
    item_manager* items = root ? root->m_item_manager.get() : nullptr;
    player* p = profile();
    if (!items || !p) return;
    std::shared_ptr<item> made = items->create_item(id);
    // The table row is checked as well as the item, because the count below is read through it.
    if (!made || !made->m_t_item) {
        engine::log::error("add_flop: no item " + std::to_string(id));
        return;
    }
    // An item of this type takes its count from value 1 of its table row; other types keep the
    // count create_item gave them.
    if (made->type() == e_item_type::e_item_res) made->m_num = made->m_t_item->get_value_int(1);
    p->add_item(made, false, false);
}

// Restarts the level effect on the hero and hides it a second after the last level gained.
void show_level_up(unit_ex& hero) {
    // Switched off first, because the effect may still be showing from the previous level and
    // would not start over.
    hero.show_effect_object("level_up", false);
    hero.show_effect_object("level_up", true);
    auto* bus = cmessage_center::instance();
    if (!bus) return;
    // Drops the hide still pending from an earlier level. With levels gained at 0.0 and 0.6
    // seconds, the effect would otherwise vanish at 1.0 instead of 1.6.
    bus->remove_delay_action("hide_levelup_effect");
    // The hero may be gone when the action fires, so it is held weakly and tested then.
    const engine::weak<unit_ex> shown(&hero);
    bus->add_delay_action("hide_levelup_effect", level_effect_seconds, [shown] {
        if (unit_ex* u = shown.get()) u->show_effect_object("level_up", false);
    });
}

}  // namespace

unit_survival_mode::unit_survival_mode(unit_ex& hero) {
    // Emptied before the row skills are added, so the loop below meets none of the skills held
    // before the run.
    if (hero.m_data) hero.m_data->m_skills = {};
    if (unit_player* control = hero.m_unit_player.get()) control->add_row_skills();
    // The run's own skills are the ones on the bar.
    if (player* p = profile(); p && hero.m_data)
        for (const auto& s : hero.m_data->m_skills)
            if (s) p->up_skill(*s);
    post_message("reset_survival");
}

void unit_survival_mode::add_exp(std::int32_t value) {
    const game_data& data = game_data::instance();
    // The row of the next level holds the experience that level costs. At the top level there is
    // no such row and the gain is dropped, though "add_exp" is still posted.
    if (const s_t_exp_part* row = data.get_t_exp_part(m_level + 1)) {
        unit_ex* hero = run_hero();
        unit_data* record = hero ? hero->m_data.get() : nullptr;
        m_exp = saturated_sum(m_exp, value);
        std::int32_t level = m_level;
        // One gain can pay for several levels. With costs of 10 and 20, a gain of 35 from zero
        // leaves 25, then 5, and raises two levels; each level passed also gives its own recovery.
        while (row && m_exp >= row->m_exp) {
            if (record && !row->m_recover.empty()) record->add_hp_per(row->m_recover[0]);
            if (record && row->m_recover.size() > 1) record->add_mp_per(row->m_recover[1]);
            m_exp = saturated_sum(m_exp, -row->m_exp);
            // `level` is not yet raised here, hence the 2: going from level 3 to 4, the next cost
            // is that of level 5.
            row = data.get_t_exp_part(level + 2);
            ++level;
        }
        if (!row) m_exp = 0;  // the top level keeps no experience
        // The effect and the message come once per gain, however many levels it brought.
        if (level > m_level) {
            m_level = level;
            if (hero) show_level_up(*hero);
            post_message("level_up");
        }
    }
    post_message("add_exp");
}

void unit_survival_mode::add_flop(const s_t_exp_flop& flop) {
    std::int32_t n = 0;
    // Types below FillSkill are counted in m_card, and `n` becomes the number held, which serves
    // as the card's level. For the others `n` stays 0.
    if (flop.m_type < static_cast<std::int32_t>(e_card_type::FillSkill)) {
        // Cards are matched by address, not by id, and the address is kept: `flop` must be the
        // same lasting row each time.
        auto held = std::find_if(m_card.begin(), m_card.end(), [&](const auto& c) { return c.first == &flop; });
        if (held == m_card.end()) {
            m_card.emplace_back(&flop, 1);
            n = 1;
        } else {
            n = held->second = saturated_sum(held->second, 1);
            if (n >= LEVEL_MAX) complete_up_flop();
        }
    }
    switch (static_cast<e_card_type>(flop.m_type)) {
        case e_card_type::Skill: give_skill(flop.m_skill_id, n); break;
        case e_card_type::Buff:
        case e_card_type::OnceSkill: release_on_hero(flop.m_skill_id, n); break;
        // Later copies add one to whatever is stored: if a shop card has set the trap to 3 since
        // the first copy, the second makes it 4.
        case e_card_type::Trap:
            // A new card starts the trap at 1 even when a shop card set it higher.
            m_unlockid[flop.m_skill_id] = n == 1 ? 1 : saturated_sum(m_unlockid[flop.m_skill_id], 1);
            break;
        case e_card_type::AttFixed:
            // Value 0 names the attribute and value `n` is the whole bonus at level `n`, so it
            // replaces the old bonus instead of adding to it. Three values cover levels 1 and 2; a
            // third copy only logs.
            if (n < static_cast<std::int32_t>(flop.m_values.size()))
                m_att_buff_fiexd[static_cast<e_unit_attribute>(flop.get_value_int(0))] = flop.get_value_float(n);
            else
                engine::log::warning("add_flop: card " + std::to_string(flop.m_id) + " has no value for level " +
                                     std::to_string(n) + "; its bonus stays");
            break;
        case e_card_type::FillItem: give_item(flop.m_skill_id); break;
        case e_card_type::FillSkill: release_on_hero(flop.m_skill_id, 0); break;
        default: break;
    }
    post_message("restart_ui_skill");
}

void unit_survival_mode::add_shop_card(const s_t_shop_card& flop) {
    // A card whose only quality is 1 does not count as raised to the top.
    if (flop.m_quality > 1 && flop.m_quality == flop.m_quality_max()) complete_up_flop();
    // Keeps one line per uid: a later card with the same uid replaces the earlier one. Only the
    // pointer is stored, so the card must outlive its line.
    const auto keep = [&] {
        auto line = std::find_if(m_shop_card.begin(), m_shop_card.end(),
                                 [&](const auto& c) { return c.first == flop.m_uid; });
        if (line == m_shop_card.end())
            m_shop_card.emplace_back(flop.m_uid, &flop);
        else
            line->second = &flop;
    };
    switch (static_cast<e_card_type>(flop.m_type)) {
        case e_card_type::Skill:
            keep();
            give_skill(flop.m_skill, flop.m_quality);
            break;
        case e_card_type::Buff:
            keep();
            release_on_hero(flop.m_skill, flop.m_quality);
            break;
        case e_card_type::Trap:
            keep();
            m_unlockid[flop.m_skill] = flop.m_quality;
            break;
        case e_card_type::AttFixed: keep(); break;
        // Released at once and not kept in m_shop_card, unlike a Buff.
        case e_card_type::OnceSkill: release_on_hero(flop.m_skill, flop.m_quality); break;
        default: break;
    }
    post_message("restart_ui_skill");
}

std::int32_t unit_survival_mode::m_trap_limit() const {
    unit_ex* hero = run_hero();
    if (!hero || !hero->m_data) return 0;
    const float limit = std::trunc(hero->m_data->get_att(e_unit_attribute::e_build_num));
    // NaN would pass through the clamp unchanged, and casting it to an integer is undefined.
    if (!std::isfinite(limit)) return 0;
    // Clamped as double because float cannot hold 2147483647: it rounds to 2147483648, which no
    // longer fits the result.
    return static_cast<std::int32_t>(
        std::clamp<double>(limit, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace game
