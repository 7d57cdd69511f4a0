// The table catalogue: which asset fills which container, in the fixed load order.
//
// To add a table:
//   1. Declare its record `s_t_<name>` in the header of its family (tables/units.h, tables/items.h,
//      tables/world.h, tables/shop.h) with `static s_t_<name> read(const row_reader& r)`, one line
//      per column through the row reader's cell helpers (`get_int`, `get_language`, `get_pairs`...);
//      a rule the table must keep fails the row with `r.fail(column, reason)`.
//   2. Declare its container in game_tables.h: `std::vector<R>` for a list, `table_dict<K, R>` for
//      a dictionary, `std::optional<R>` for a single record; add its getter there.
//   3. Add one line below at its place in the order: `t.list`, `t.dict` (a repeated key fails),
//      `t.last_row` or `t.first_row`.
// The numbers are the places in the load order; the language tables (1 to 3) load before these.
#include <array>
#include <set>

#include "game/data/game_tables.h"
#include "game/data/tables/table_loader.h"

namespace game {
namespace {

// Every constant the code reads; the table must define each one.
constexpr std::array k_required_constants = {
    "mp_base",
    "mp_rec",
    "Hp_cp",
    "Phy_atk_cp",
    "Magic_atk_cp",
    "Phy_def_cp",
    "Magic_def_cp",
    "recovery_time",
    "recovery_interval",
    "recovery_ratio",
    "recovery_durable_time",
    "energy_rec",
    "resonance_cd",
    "unlock_tips",
    "Gold_base",
    "Gold_standard_rate",
    "Meteorite_base",
    "Meteorite_standard_rate",
    "EXP_base",
    "EXP_standard_rate",
    "AD_time",
    "free_diamond",
    "jump_guide",
    "reborn_hp_mp",
    "gold_num",
    "gold_price",
    "physical_strength",
    "Card_num_rate",
    "Card_refresh_rate",
    "Collect_exp",
    "Collect_iron",
    "Collect_physical_exertion",
    "Number_of_knocking_blocks",
    "Decomposition_return_ratio",
    "draw_allowance",
    "equip_destory_time",
    "Hang_up_equip",
    "Hang_up_gold",
    "hang_up_notunlock_gold",
    "hang_up_quick_time",
    "ticket_hang_up",
};

void load_constants(table_loader& t, std::unordered_map<std::string, float>& out) {
    const std::string file = "config/t_const";
    table_loader::key_lines<std::string> seen;
    t.rows(file, 1, [&](const row_reader& r) {
        const std::string name = r.get_text(0);
        seen.add(r, name);
        out[name] = r.get_float(2);
        // Stamina recovers one point per period: a period of zero or less never ends.
        if (name == "energy_rec" && out[name] <= 0.0f) r.fail(2, "energy_rec must be above 0 milliseconds");
        // A broken weapon's gauge fills over this time: zero would never fill it by degrees.
        if (name == "recovery_durable_time" && out[name] <= 0.0f)
            r.fail(2, "recovery_durable_time must be above 0 milliseconds");
        // The card shop's re-deal price takes roots of these.
        if ((name == "Card_num_rate" || name == "Card_refresh_rate") && !(out[name] > 0.0f))
            r.fail(2, name + " must be above 0");
    });
    for (const char* name : k_required_constants)
        if (!out.count(name))
            throw table_failure({file, -1, -1, std::string("missing constant '") + name + "'"});
}

// Level-1 active skills, in table order, by their key.
std::vector<std::int32_t> player_skills(const table_dict<std::int32_t, s_t_skill>& skills) {
    std::vector<std::int32_t> keys;
    for (const s_t_skill& s : skills)
        if (s.m_level == 1 && s.m_slot == static_cast<std::int32_t>(e_skill_slot::skill))
            keys.push_back(s.m_id + 1);
    return keys;
}

// Every step gets the level of the last step of its run of equal stars. Ids must be 1 to N.
void back_fill_enhance(table_dict<std::int32_t, s_t_enhance>& enhance) {
    const auto n = static_cast<std::int32_t>(enhance.size());
    for (std::int32_t id = 1; id <= n; ++id)
        if (!enhance.find(id))
            throw table_failure(
                {"config/t_enhance", -1, -1,
                 "ids must run 1 to " + std::to_string(n) + "; " + std::to_string(id) + " is missing"});
    const s_t_enhance* head = enhance.find(n);
    for (std::int32_t id = n; id >= 1; --id) {
        s_t_enhance& step = *enhance.find(id);
        if (head && step.m_star != head->m_star) head = &step;
        step.m_max_level = head->m_level;
    }
}

// The screens find the row of slot s at position s - 1, for every equipment slot. `t` has just read
// the slot table.
void check_slot_order(const table_loader& t, const std::vector<s_t_slot_att>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].m_slot != static_cast<std::int32_t>(i + 1))
            t.fail(static_cast<int>(i + 1), 0,
                   "rows must be in slot order 1, 2, ...; expected slot " + std::to_string(i + 1));
    const auto slots = static_cast<std::size_t>(e_item_slot::e_item_slot_shoes);
    if (rows.size() < slots)
        throw table_failure({"config/t_slot_att", -1, -1,
                             "needs a row for each equipment slot 1 to " + std::to_string(slots)});
}

// The screens find attribute a at position a - 1, for every attribute they show.
void check_attribute_rows(const std::vector<s_t_attr_show>& rows) {
    const auto shown = static_cast<std::size_t>(e_unit_attribute::e_build_num);
    if (rows.size() < shown)
        throw table_failure({"config/t_attr", -1, -1,
                             "needs a row for each attribute 1 to " + std::to_string(shown) + ", has " +
                                 std::to_string(rows.size())});
}

// The profile keys missions of both tables by id. `t` has just read the daily table.
void check_mission_ids_apart(const table_loader& t, const std::vector<s_t_mission>& missions,
                             const std::vector<s_t_mission_daily>& daily) {
    std::set<std::int32_t> ids;
    for (const s_t_mission& m : missions) ids.insert(m.m_id);
    for (std::size_t i = 0; i < daily.size(); ++i)
        if (ids.contains(daily[i].m_id))
            t.fail(static_cast<int>(i + 1), 0,
                   "id " + std::to_string(daily[i].m_id) + " is also a mission of config/t_mission");
}

}  // namespace

void game_tables::load(table_loader& t) {
    t.dict("config/t_skill", m_skill, key_sum(0, 1));  //  4
    m_player_skills = player_skills(m_skill);
    t.last_row("config/t_att_base", m_t_att_base);        //  5
    t.dict("config/t_class", m_class, key_int(0));        //  6
    t.dict("config/t_unit", m_unit, key_int(0));          //  7
    t.dict("config/t_item", m_items, key_int(0));         //  8
    t.list("config/t_gune", m_gunes);                     //  9
    t.dict("config/t_buffer", m_buffers, key_sum(0, 1));  // 10
    t.dict("config/t_build", m_builds, key_int(0));       // 11
    t.dict("config/t_enhance", m_enhance, key_int(0));    // 12
    back_fill_enhance(m_enhance);
    t.dict("config/t_item_quality", m_item_quality, key_int(0));  // 13
    t.list("config/t_equip_ex", m_equip_ex);                      // 14
    t.list("config/t_slot_att", m_slot_att);                      // 15
    check_slot_order(t, m_slot_att);
    t.list("config/t_stone_attr", m_stone_atts);          // 16
    t.list("config/t_chest_pro", m_drops);                // 17
    t.dict("config/t_tile", m_tile, key_int(0));          // 18
    t.dict("config/t_ore_tile", m_ore_tile, key_int(0));  // 19
    t.list("config/t_attr", m_attr_shows);                // 20
    check_attribute_rows(m_attr_shows);
    load_constants(t, m_const);                                      // 21
    t.list("config/t_chapter", m_chapter);                           // 22
    t.dict("config/t_target", m_task, key_int(0));                   // 23
    t.list("config/t_light", m_light);                               // 24
    t.list("config/t_equip_decomp", m_equip_decomp);                 // 25
    t.list("config/t_star", m_star);                                 // 26
    t.dict("config/t_sound", m_sound, key_text(0));                  // 27
    t.dict("config/t_color", m_color, key_text(0));                  // 28
    t.list("config/t_shop", m_shop);                                 // 29
    t.list("config/t_holiday", m_holiday);                           // 30
    t.dict("config/t_vip", m_vip, key_int(0));                       // 31
    t.list("config/t_gift", m_gift);                                 // 32
    t.dict("config/t_exp", m_exp, key_int(0));                       // 33
    t.list("config/t_skill_book", m_skill_book);                     // 34
    t.list("config/t_mission", m_mission);                           // 35
    t.list("config/t_daily_task", m_mission_daily);                  // 36
    check_mission_ids_apart(t, m_mission, m_mission_daily);
    t.dict("config/t_price", m_price, key_int(0));                   // 37
    t.list("config/t_shop_re", m_shop_re);                           // 38
    t.dict("config/t_equip_draw", m_equip_draw, key_int(0));         // 39
    t.first_row("config/t_first_charge", m_t_first_charge);          // 40
    t.list("config/t_equip_forge", m_equip_forge);                   // 41
    t.dict("config/t_npc", m_npc, key_int(2));                       // 42
    t.dict("config/t_unlock", m_unlock, key_int(0));                 // 43
    t.dict("config/t_main_chapter", m_main_chapter, key_int(0));     // 44
    t.list("config/t_collection", m_collection);                     // 45
    t.dict("config/t_lang_interact", m_lang_interact, key_text(0));  // 46
    t.list("config/t_create", m_create);                             // 47
    t.list("config/t_handbook", m_handbook);                         // 48
    t.dict("config/t_goblins", m_goblins, key_int(0));               // 49
    t.dict("config/t_first_unlock", m_first_unlock, key_int(0));     // 50
    t.dict("config/t_guidestory", m_guidestory, key_int(0));         // 51
    t.list("config/t_create_item", m_create_item);                   // 52
    t.list("config/t_exp_flop", m_exp_flop);                         // 53
    t.dict("config/t_exp_part", m_exp_part, key_int(0));             // 54
    t.list("config/t_name", m_name);                                 // 55
    t.rows("config/t_prohibitword", 1,                               // 56
           [&](const row_reader& r) { m_prohibitword.push_back(r.get_text(0)); });
    t.list("config/t_daily_task_reward", m_daily_task_reward);    // 57
    t.list("config/t_shop_card", m_shop_card);                    // 58
    t.dict("config/t_shop_card_pro", m_shop_card_pro, key_int(0));  // 59
    t.dict("config/t_fashion", m_fashion, key_int(0));              // 60
}

}  // namespace game
