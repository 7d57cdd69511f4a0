#pragma once
// Records of the world, progress and mission tables: "t_tile" and "t_ore_tile", "t_chapter",
// "t_main_chapter", "t_target", "t_mission", "t_daily_task", "t_daily_task_reward", "t_unlock",
// "t_guidestory", "t_npc", "t_lang_interact", "t_handbook", "t_collection", "t_holiday", "t_exp",
// "t_sound", "t_name". Each record reads itself from one row (`read`).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_db.h"
#include "game/data/tables/record_base.h"

namespace game {

class row_reader;
class player_progress;

// A dig tile; "t_tile" and "t_ore_tile" fill one dictionary each.
struct s_t_tile {
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_icon;
    std::int32_t m_dig = 0;
    float m_angle = 0;
    std::string m_res;
    std::int32_t m_rand = 0;

    static s_t_tile read(const row_reader& r);
};

// A map reached from a chapter list.
struct s_t_atlas {
    std::string m_map_id;
};

// A challenge chapter.
struct s_t_chapter : s_t_atlas {
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_chapter_tips;
    std::string m_chapter_icon;
    std::int32_t m_chapter_level = 0;
    std::int32_t m_unlock = 0;
    std::string m_unlock_des;
    std::int32_t m_target_id = 0;  // "t_target" row
    std::vector<std::int32_t> m_reward_id;
    std::vector<std::int32_t> m_reward_num;
    // Missions that must be rewarded first, each with the text shown while it is not; same length.
    std::vector<std::int32_t> m_pre_mission_id;
    std::vector<std::string> m_pre_mission_tip;

    // Open once the main-chapter progress is past `m_unlock`.
    bool is_unlock(const player_progress& p) const;

    static s_t_chapter read(const row_reader& r);
};

// A map with its music.
struct s_t_map {
    std::string m_map_id;
    std::string m_music;
};

// A main-chapter stage; row 1 is the camp.
struct s_t_main_chapter : s_t_map {
    std::int32_t m_id = 0;
    std::int32_t m_chapter_id = 0;
    std::int32_t m_chapter_stage = 0;
    std::int32_t m_chapter_previous = 0;
    std::int32_t m_gold = 0;
    std::int32_t m_iron = 0;
    std::int32_t m_exp = 0;
    std::string m_name;
    std::string m_des;
    std::string m_icon_path;
    std::int32_t m_unlock_type = 0;
    std::int32_t m_unlock_parm = 0;
    std::int32_t m_target = 0;  // the unit whose kill clears the stage
    std::string m_target_des;
    std::vector<std::int32_t> m_item;

    // Unlock type 1: the unit level is at least `m_unlock_parm`; 2: the main-chapter progress is at
    // least it; any other type: always.
    bool m_unlock(const player_progress& p) const;
    std::optional<engine::asset> m_icon() const;

    static s_t_main_chapter read(const row_reader& r);
};

// A challenge task ("t_target"): kill pairs (unit id, count) or a map event in `m_values`.
struct s_t_task : s_t_base {
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_des;
    std::vector<std::string> m_fail_des;
    std::int32_t m_type_1 = 0;  // e_task_type_1: 1 kills, 2 a map event

    static s_t_task read(const row_reader& r);
};

// A mission; a daily task is a kind of mission (`s_t_mission_daily`).
struct s_t_mission {
    s_t_mission() = default;
    s_t_mission(const s_t_mission&) = default;
    s_t_mission(s_t_mission&&) = default;
    s_t_mission& operator=(const s_t_mission&) = default;
    s_t_mission& operator=(s_t_mission&&) = default;
    virtual ~s_t_mission() = default;

    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_des;
    std::string m_target;
    std::int32_t m_pre_mission = 0;                  // 0: none
    std::pair<std::int32_t, std::int32_t> m_unlcok;  // unlock kind (key) and its value
    std::string m_guide;
    std::int32_t m_type = 0;          // e_mission
    std::int32_t m_mission_type = 0;  // e_mission_type
    std::int32_t m_value = 0;
    std::vector<std::int32_t> m_value_ex;  // kill missions: unit id, count, ...
    std::vector<std::int32_t> m_reward_id;
    std::vector<std::int32_t> m_reward_num;

    // The unlock condition holds (key 1: unit level at least the value; any other key: main-chapter
    // progress past it) and the pre-mission is none, complete or recorded.
    bool is_unlock(const player_progress& p) const;
    bool has_get(const player_progress& p) const;
    bool has_complete(const player_progress& p) const;

    static s_t_mission read(const row_reader& r);

protected:
    void read_columns(const row_reader& r);
};

struct s_t_mission_daily : s_t_mission {
    std::int32_t m_point = 0;  // activity points

    static s_t_mission_daily read(const row_reader& r);
};

// An activity box of the daily tasks.
struct s_t_daily_task_reward {
    std::int32_t m_point = 0;  // activity points needed
    std::vector<std::int32_t> m_reward_id;
    std::vector<std::int32_t> m_reward_num;

    static s_t_daily_task_reward read(const row_reader& r);
};

// An unlock condition: type 1 main-chapter progress past `m_value`, type 2 unit level at least it.
struct s_t_unlock {
    std::int32_t m_id = 0;
    std::int32_t m_type = 0;
    std::string m_tip;
    std::int32_t m_value = 0;

    // Type 1: the main-chapter progress is past `m_value`; type 2: the unit level is at least it;
    // any other type: never.
    bool m_unlock(const player_progress& p) const;
    // Sets `tip` to `m_tip` and returns `m_unlock`.
    bool is_unlock(const player_progress& p, std::string& tip) const;

    static s_t_unlock read(const row_reader& r);
};

// A story trigger: the story `m_script_name` plays when a trigger of `m_type` carries `m_value`.
struct s_t_guidestory {
    std::int32_t m_id = 0;
    std::string m_script_name;
    std::int32_t m_type = 0;  // e_story_type
    std::string m_value;

    static s_t_guidestory read(const row_reader& r);
};

// An NPC; its talk texts and stories are never empty.
struct s_t_npc {
    std::int32_t m_unit_id = 0;
    std::string m_unit_avatar;
    std::string m_npc_name;
    std::vector<std::string> m_talk_des;
    std::vector<std::string> m_option;
    std::string m_ui;
    std::vector<std::int32_t> m_unlock_id;  // "t_unlock" rows
    std::vector<std::string> m_storys;

    // One talk text and one story, each drawn uniformly (the loader keeps both lists non-empty).
    const std::string& m_talk() const;
    const std::string& m_story_id() const;

    static s_t_npc read(const row_reader& r);
};

// The interaction tip of a unit, by the unit's name.
struct s_t_lang_interact {
    std::string m_unit_name;
    std::string m_tip;

    static s_t_lang_interact read(const row_reader& r);
};

// An entry of the monster and food handbook.
struct s_t_handbook {
    std::int32_t m_id = 0;
    std::int32_t m_handbook = 0;
    std::string m_name;
    std::string m_des;
    std::string m_feature;
    std::int32_t m_type = 0;
    std::int32_t m_chapter_num = 0;
    std::string m_small_icon;
    std::string m_unit_picture;
    float m_unit_size = 0;

    // The texture at `m_small_icon` and the model at `m_unit_picture`; nothing when absent.
    std::optional<engine::asset> m_icon() const;
    std::optional<engine::asset> m_model() const;

    static s_t_handbook read(const row_reader& r);
};

// A block of the collecting game.
struct s_t_collection : s_t_base {
    std::int32_t m_id = 0;
    std::int32_t m_type = 0;
    std::int32_t m_weight = 0;
    std::int32_t m_strok_num = 0;

    static s_t_collection read(const row_reader& r);
};

struct s_t_holiday {
    std::string date;  // "yyyyMMdd"

    static s_t_holiday read(const row_reader& r);
};

// A player level.
struct s_t_exp {
    std::int32_t m_level = 0;
    std::int32_t m_exp = 0;
    std::int32_t m_put_gold = 0;
    std::int32_t m_put_iron = 0;
    std::int32_t m_put_exp = 0;
    std::vector<std::int32_t> m_put;
    std::vector<std::int32_t> m_reward_id;
    std::vector<std::int32_t> m_reward_num;

    static s_t_exp read(const row_reader& r);
};

struct s_t_sound {
    std::string ID;
    std::string des;
    std::string model;  // the sound asset

    static s_t_sound read(const row_reader& r);
};

// A part of a random hero name: type 1 first part, 2 second part.
struct s_t_name {
    std::int32_t type = 0;
    std::string name;

    static s_t_name read(const row_reader& r);
};

// The items of a '|' list text, empty ones kept ("a||b" is three items, "" one empty item).
std::vector<std::string> split_bar_list(const std::string& text);

// A reward cell "id|count|id|count" (from column `column`, whose text is `cell`) appended to the
// two lists; a cell of one part ("0") gives nothing; an odd count of three or more fails the row.
void read_reward(const row_reader& r, int column, const std::string& cell, std::vector<std::int32_t>& ids,
                 std::vector<std::int32_t>& nums);

}  // namespace game
