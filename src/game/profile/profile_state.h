#pragma once
// The stored part of the profile: every field the profile document holds besides the hero's
// level, bag and skill books. Kept apart so that a load reads into a copy and applies it only
// once the whole document has been checked.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/data/date_time.h"

namespace game {

class item;

struct profile_state {
    std::vector<std::int32_t> m_res;  // by e_res_slot; 10 entries once load ran
    std::vector<std::shared_ptr<item>> m_warehouse;
    std::vector<std::pair<std::shared_ptr<item>, date_time>> m_temp_warehouse;  // item -> expiry (UTC+8)
    std::vector<date_time> m_resonance_cooldown;
    std::int32_t m_main_chapter_id = 1;
    std::vector<std::int32_t> m_mission_complete;
    std::vector<std::int32_t> m_mission_record;
    std::vector<std::int32_t> m_handbook;
    std::vector<std::int32_t> m_goblins_use;
    std::vector<std::int32_t> m_identifys;
    date_time m_food_start_recover_time;
    std::int32_t m_buy_food_count = 0;
    std::int32_t m_buy_gold_count = 0;
    std::int64_t m_vip_get_reward = 0;
    std::vector<std::int32_t> m_gift_first_bonus;
    std::map<std::int32_t, std::int32_t> m_shop_record;
    std::int32_t m_shop_refresh_count = 0;
    bool m_first_charge = false;
    bool m_first_charge_get = false;
    date_time m_ad_recover_time;
    std::int32_t m_collect_count = 0;
    std::int32_t m_reset_skillbook_count = 0;
    date_time m_hangup_time;
    date_time m_hangup_equip_time;
    date_time m_hangup_ticket_time;
    std::int32_t m_hangup_accelerate_count = 0;
    std::vector<std::int32_t> m_first_drop_record;
    std::vector<std::int32_t> m_first_unlock;
    std::int32_t m_die_times = 0;
    // Experience of a reward popup not closed yet: granted when it closes, or at the next camp entry.
    std::int32_t m_held_exp = 0;
    bool m_normal_exit = true;
    date_time m_weak_remain;
    std::set<std::string> m_teleport_points;
    std::set<std::string> m_discover_maps;
    std::map<std::int32_t, std::int32_t> m_challenge_count;
    std::set<std::string> m_clear_maps;
    std::string m_playername;
    std::vector<std::int32_t> m_activity_get;
    date_time m_monthly_card_end;
    bool m_monthly_card_get = false;
    std::map<std::int32_t, std::int32_t> m_pack_day_count;
    std::map<std::int32_t, std::int32_t> m_pack_week_count;
    std::map<std::int32_t, std::int32_t> m_pack_month_count;
    std::map<std::int32_t, std::int32_t> m_pack_once_count;
    std::vector<std::int32_t> m_fashions_id;
    std::int32_t m_select_fashion_id = 1;  // older documents rely on 1

    // Backing fields of the properties m_vip, m_weak and m_activity.
    std::int32_t _vip = 0;
    bool _weak = false;
    std::int32_t _activity = 0;
};

}  // namespace game
