/*
 * Builds world, mission and progress records from table rows and rejects rows whose lists would
 * break the code that uses them. Each read copies cells by fixed column index, counted from 0;
 * gaps in the numbers are columns left unread. Reward cells go through read_reward, which splits
 * them with split_bar_list and appends to two parallel lists. Plain and daily missions share
 * read_columns, so their common layout is kept in one place. Broken cells end the load through the
 * reader's fail, with the column to look at.
 */
#include "game/data/tables/world.h"

#include "game/data/cvs.h"
#include "game/data/enums.h"
#include "game/data/tables/row_reader.h"

namespace game {

namespace {

constexpr std::int32_t k_task_kills = 1;  // e_task_type_1 e_die

// Kill lists are read pair by pair; a unit id without its count would be read past the list.
void fail_unpaired(const row_reader& r, int column, std::size_t items, const char* what) {
    // The column goes along so that the error points at the list's own cell rather than at the
    // whole row.
    r.fail(column,
           std::string(what) + " needs unit id and count pairs, not " + std::to_string(items) + " items");
}

}  // namespace

std::vector<std::string> split_bar_list(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        // With a closing bar, start ends up equal to the text's length; substr accepts that
        // position and returns an empty string, so "3|" gives "3" and "".
        items.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return items;
        start = bar + 1;
    }
}

void read_reward(const row_reader& r, int column, const std::string& cell, std::vector<std::int32_t>& ids,
                 std::vector<std::int32_t>& nums) {
    // The whole cell is parsed and checked before ids or nums is touched, so a bad cell never
    // leaves half a reward in them.
    std::vector<std::int32_t> parts;
    for (const std::string& item : split_bar_list(cell)) {
        int value = 0;
        if (!parse_table_int(item, value)) r.fail(column, "not a reward list: '" + cell + "'");
        parts.push_back(value);
    }
    // This must come before the odd-count test: "0" is one part and would otherwise fail as an
    // incomplete pair. The lone part must still parse as a number.
    if (parts.size() < 2) return;
    if (parts.size() % 2 != 0)
        r.fail(column,
               "a reward list needs id and count pairs, not " + std::to_string(parts.size()) + " items");
    // "7|2|9|1" appends 7 and 9 to ids, and 2 and 1 to nums. Both lists grow together, so equal
    // lengths stay equal; earlier contents are kept, not cleared.
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        ids.push_back(parts[i]);
        nums.push_back(parts[i + 1]);
    }
}

s_t_tile s_t_tile::read(const row_reader& r) {
    s_t_tile t;
    t.m_id = r.get_int(0);
    t.m_name = r.get_text(1);
    t.m_icon = r.get_text(2);
    t.m_dig = r.get_int(3);
    t.m_angle = r.get_float(4);
    t.m_res = r.get_text(5);
    t.m_rand = r.get_int(6);
    return t;
}

s_t_chapter s_t_chapter::read(const row_reader& r) {
    s_t_chapter c;
    c.m_id = r.get_int(0);
    // m_map_id is inherited from s_t_atlas.
    c.m_map_id = r.get_text(1);
    c.m_name = r.get_language(3);
    c.m_chapter_tips = r.get_language(5);
    c.m_chapter_icon = r.get_text(6);
    c.m_chapter_level = r.get_int(7);
    c.m_unlock = r.get_int(8);
    c.m_unlock_des = r.get_language(10);
    c.m_target_id = r.get_int(11);
    read_reward(r, 12, r.get_text(12), c.m_reward_id, c.m_reward_num);
    // Ids and tips come from separate cells, so their lengths are compared below: two ids with one
    // tip fail at column 15, while none of either passes.
    c.m_pre_mission_id = r.get_ints(14);
    c.m_pre_mission_tip = r.get_languages(15);
    // The challenge screen shows the tip of the first missing pre-mission.
    if (c.m_pre_mission_tip.size() != c.m_pre_mission_id.size())
        r.fail(15, "needs one tip per pre-mission (" + std::to_string(c.m_pre_mission_id.size()) + "), has " +
                       std::to_string(c.m_pre_mission_tip.size()));
    return c;
}

s_t_main_chapter s_t_main_chapter::read(const row_reader& r) {
    s_t_main_chapter m;
    m.m_id = r.get_int(0);
    m.m_chapter_id = r.get_int(1);
    m.m_chapter_stage = r.get_int(2);
    m.m_map_id = r.get_text(3);
    m.m_chapter_previous = r.get_int(4);
    m.m_gold = r.get_int(5);
    m.m_iron = r.get_int(6);
    m.m_exp = r.get_int(7);
    m.m_name = r.get_language(9);
    m.m_des = r.get_language(11);
    m.m_icon_path = r.get_text(12);
    m.m_music = r.get_text(13);
    m.m_unlock_type = r.get_int(14);
    m.m_unlock_parm = r.get_int(15);
    m.m_target = r.get_int(16);
    // Unlike the name and description above, this text directly follows a column that is read, so
    // no index is skipped before it.
    m.m_target_des = r.get_language(17);
    m.m_item = r.get_ints(18);
    return m;
}

s_t_task s_t_task::read(const row_reader& r) {
    s_t_task t;
    t.m_id = r.get_int(0);
    t.m_name = r.get_language(2);
    t.m_des = r.get_language(4);
    t.m_fail_des = r.get_languages(5);
    t.m_type_1 = r.get_int(6);
    t.m_values = r.get_texts(7);
    // A kill task may name a single unit, which then needs one kill.
    const std::size_t items = t.m_values.size();
    // For kill tasks, 0, 1, 2 or 4 items pass and 3 or 5 fail. Other task types may hold any
    // number of values. The items stay texts, so this checks only how many there are, not that
    // they are numbers.
    if (t.m_type_1 == k_task_kills && items >= 3 && items % 2 != 0) fail_unpaired(r, 7, items, "a kill task");
    return t;
}

// Fills columns 0 to 14 of the object it is called on, which lets s_t_mission_daily reuse it on
// its inherited part. A new shared column belongs here; one that only daily tasks have belongs in
// their own read.
void s_t_mission::read_columns(const row_reader& r) {
    m_id = r.get_int(0);
    m_name = r.get_language(2);
    m_des = r.get_language(4);
    m_target = r.get_language(6);
    m_pre_mission = r.get_int(7);
    const auto unlock = r.get_ints(8);
    // The two indexed reads below depend on this check ending the read for a short list. Items
    // after the second are ignored.
    if (unlock.size() < 2)
        r.fail(8, "needs the unlock kind and its value, has " + std::to_string(unlock.size()) + " items");
    m_unlcok = {unlock[0], unlock[1]};
    m_guide = r.get_text(9);
    m_type = r.get_int(10);
    m_mission_type = r.get_int(11);
    m_value = r.get_int(12);
    read_reward(r, 13, r.get_text(13), m_reward_id, m_reward_num);
    m_value_ex = r.get_ints(14);
    // Stricter than the kill task: a single unit id without a count fails here too. An empty list
    // has an even size and passes.
    if (m_mission_type == static_cast<std::int32_t>(e_mission_type::kill_unit) && m_value_ex.size() % 2 != 0)
        fail_unpaired(r, 14, m_value_ex.size(), "a kill mission");
}

s_t_mission s_t_mission::read(const row_reader& r) {
    s_t_mission m;
    m.read_columns(r);
    return m;
}

s_t_mission_daily s_t_mission_daily::read(const row_reader& r) {
    s_t_mission_daily m;
    m.read_columns(r);
    // Column 15 is the first one after the shared mission layout, so extending read_columns past
    // column 14 would collide with it.
    m.m_point = r.get_int(15);
    return m;
}

s_t_daily_task_reward s_t_daily_task_reward::read(const row_reader& r) {
    s_t_daily_task_reward d;
    d.m_point = r.get_int(0);
    // This reward goes through the reader's get_pairs instead of read_reward, so the rules of
    // read_reward, such as a lone "0" giving nothing, are not applied by this function itself.
    r.get_pairs(1, d.m_reward_id, d.m_reward_num);
    return d;
}

s_t_unlock s_t_unlock::read(const row_reader& r) {
    s_t_unlock u;
    u.m_id = r.get_int(0);
    u.m_type = r.get_int(2);
    u.m_tip = r.get_language(3);
    u.m_value = r.get_int(4);
    return u;
}

s_t_guidestory s_t_guidestory::read(const row_reader& r) {
    s_t_guidestory g;
    g.m_id = r.get_int(0);
    g.m_type = r.get_int(1);
    g.m_script_name = r.get_text(3);
    // Kept as text even when the cell looks like a number; comparing it with a trigger's value is
    // a text comparison unless the user converts it.
    g.m_value = r.get_text(4);
    return g;
}

s_t_npc s_t_npc::read(const row_reader& r) {
    s_t_npc n;
    // The record starts at column 2; columns 0 and 1 are not read.
    n.m_unit_id = r.get_int(2);
    n.m_unit_avatar = r.get_text(3);
    n.m_npc_name = r.get_language(4);
    n.m_talk_des = r.get_languages(5);
    n.m_option = r.get_languages(6);
    n.m_ui = r.get_text(7);
    n.m_unlock_id = r.get_ints(8);
    n.m_storys = r.get_texts(9);
    // Talking to an NPC picks one of each at random.
    if (n.m_talk_des.empty()) r.fail(5, "an NPC needs at least one talk text");
    // m_story_id and m_talk draw an element from these lists, and a draw from an empty list has no
    // valid result, so the row is refused at load.
    if (n.m_storys.empty()) r.fail(9, "an NPC needs at least one story");
    // With three options, three unlock ids or none pass, and two fail. Code that pairs them by
    // index must first test whether m_unlock_id is empty.
    if (!n.m_unlock_id.empty() && n.m_unlock_id.size() != n.m_option.size())
        r.fail(8, "an NPC's unlock ids are one per option, or none");
    return n;
}

s_t_lang_interact s_t_lang_interact::read(const row_reader& r) {
    s_t_lang_interact l;
    l.m_unit_name = r.get_text(0);
    l.m_tip = r.get_language(1);
    return l;
}

s_t_handbook s_t_handbook::read(const row_reader& r) {
    s_t_handbook h;
    h.m_id = r.get_int(0);
    h.m_handbook = r.get_int(1);
    h.m_name = r.get_language(3);
    h.m_des = r.get_language(4);
    h.m_feature = r.get_language(5);
    h.m_type = r.get_int(6);
    h.m_chapter_num = r.get_int(7);
    h.m_small_icon = r.get_text(8);
    h.m_unit_picture = r.get_text(9);
    h.m_unit_size = r.get_float(10);
    return h;
}

s_t_collection s_t_collection::read(const row_reader& r) {
    s_t_collection c;
    c.m_id = r.get_int(0);
    c.m_type = r.get_int(2);
    // Fills the list inherited from s_t_base; its items remain texts.
    c.m_values = r.get_texts(3);
    c.m_weight = r.get_int(4);
    c.m_strok_num = r.get_int(5);
    return c;
}

s_t_holiday s_t_holiday::read(const row_reader& r) { return {r.get_text(0)}; }

s_t_exp s_t_exp::read(const row_reader& r) {
    s_t_exp e;
    e.m_level = r.get_int(0);
    e.m_exp = r.get_int(1);
    e.m_put_gold = r.get_int(2);
    e.m_put_iron = r.get_int(3);
    e.m_put_exp = r.get_int(4);
    e.m_put = r.get_ints(5);
    // A level without a reward can hold "0" in this cell, which leaves both lists empty.
    read_reward(r, 6, r.get_text(6), e.m_reward_id, e.m_reward_num);
    return e;
}

// The braces fill the struct by position: ID, des, model. All three are strings, so reordering the
// members in the header would still compile and put texts in the wrong fields.
s_t_sound s_t_sound::read(const row_reader& r) { return {r.get_text(0), r.get_text(1), r.get_text(2)}; }

// Also filled by position, type then name; column 0 is not read.
s_t_name s_t_name::read(const row_reader& r) { return {r.get_int(1), r.get_language(2)}; }

}  // namespace game
