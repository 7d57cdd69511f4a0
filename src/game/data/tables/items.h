#pragma once
// Records of the item and equipment tables: "t_item", "t_item_quality", "t_equip_ex", "t_slot_att",
// "t_stone_attr", "t_chest_pro", "t_enhance", "t_equip_decomp", "t_star", "t_equip_forge",
// "t_equip_draw", "t_attr", "t_color", "t_create", "t_create_item", "t_first_unlock", with the
// rules attached to them. Each record reads itself from one row (`read`).
#include <cstdint>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

#include "game/data/enums.h"
#include "game/data/tables/record_base.h"

namespace game {

class row_reader;
class player_progress;
struct s_t_goblins;

struct s_t_item : s_t_base {
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_des;
    std::string m_original_name;
    std::string m_original_des;
    std::int32_t m_identify = 0;
    std::int32_t m_identify_id = 0;
    std::string m_icon;
    std::string m_model;
    std::string m_drop_model;
    std::int32_t m_type = 0;       // e_item_type
    std::int32_t m_warehouse = 0;  // e_item_warehouse
    std::int32_t m_slot = 0;       // e_item_slot
    std::int32_t m_quality = 0;    // e_item_quality
    std::int32_t m_set = 0;
    std::int32_t m_skill = 0;
    std::int32_t m_gune = 0;
    std::int32_t m_destroy = 0;
    std::int32_t m_stack = 0;
    std::int32_t m_sale_num = 0;
    std::int32_t m_enhance_level = 0;

    static s_t_item read(const row_reader& r);
};

// Keyed by quality (column 0, not kept here).
struct s_t_item_quality {
    std::vector<std::int32_t> m_ex_att_num;  // extra-attribute count|weight pairs; never empty
    std::int32_t m_star_max = 0;
    std::int32_t m_enhance_max = 0;
    // The five main attributes and, at the same positions, their base, per-level and per-star values.
    std::vector<e_unit_attribute> m_att;
    std::vector<float> m_base_value;
    std::vector<float> m_level;
    std::vector<float> m_star;

    // A number of extra attributes drawn by weight; a one-item list gives that item.
    std::int32_t get_ex_att_num() const;
    // The same with the draw given (0 <= draw < the sum of the weights).
    std::int32_t get_ex_att_num(std::int32_t draw) const;

    static s_t_item_quality read(const row_reader& r);
};

// An extra attribute an equipment can roll.
struct s_t_equip_ex {
    std::int32_t m_quality = 0;
    std::string m_slot;      // '0'/'1' per item slot number, from slot 0
    std::int32_t m_att = 0;  // e_unit_attribute
    float m_min = 0;
    float m_max = 0;

    static s_t_equip_ex read(const row_reader& r);
};

// Base attribute values of one equipment slot; the row of slot s sits at list position s - 1.
struct s_t_slot_att {
    std::int32_t m_slot = 0;
    std::string m_name;
    std::map<e_unit_attribute, float> m_value;  // always the five main attributes

    static s_t_slot_att read(const row_reader& r);
};

// A gem attribute.
struct s_t_stone_att {
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_icon;
    std::int32_t m_type = 0;
    std::string m_slot;      // type 1: a slot number; other types: a '0'/'1' mask as in t_equip_ex
    std::int32_t m_att = 0;  // e_unit_attribute
    float m_min = 0;
    float m_max = 0;

    static s_t_stone_att read(const row_reader& r);
};

// One entry of a chest or drop group ("t_chest_pro").
struct s_t_drop {
    std::int32_t m_id = 0;
    float m_pro = 0;
    std::int32_t m_res_id = 0;
    std::int32_t m_value_0 = 0;
    std::int32_t m_value_1 = 0;

    static s_t_drop read(const row_reader& r);
};

// One enhance step; ids run 1 to N.
struct s_t_enhance {
    std::int32_t m_id = 0;
    std::int32_t m_level = 0;
    float m_value = 0;
    std::int32_t m_gold = 0;
    std::int32_t m_iron = 0;
    std::int32_t m_star = 0;
    std::int32_t m_common = 0;
    std::int32_t m_skill_level = 0;
    // The level of the last step of this step's run of equal stars; set after loading.
    std::int32_t m_max_level = 0;
    std::int32_t m_resonance = 0;

    static s_t_enhance read(const row_reader& r);
};

struct s_t_equip_decomp {
    std::int32_t ID = 0;
    std::int32_t quality = 0;
    std::int32_t gold = 0;
    std::int32_t iron = 0;
    std::int32_t item = 0;
    std::int32_t item_num = 0;

    static s_t_equip_decomp read(const row_reader& r);
};

struct s_t_star {
    std::int32_t ID = 0;
    std::int32_t star = 0;
    float star_coe = 0;
    std::int32_t type = 0;
    std::int32_t Star_Materials = 0;

    static s_t_star read(const row_reader& r);
};

struct s_t_first_unlock;

// A forge recipe.
struct s_t_equip_forge {
    std::int32_t m_id = 0;
    std::string m_name;
    std::int32_t m_type = 0;
    std::int32_t m_unlock_type = 0;
    std::int32_t m_unlock_id = 0;
    std::string m_unlock_des;
    std::vector<std::int32_t> m_res_id;
    std::vector<std::int32_t> m_res_num;
    std::vector<std::int32_t> m_item_id;
    std::vector<std::int32_t> m_item_num;

    // Unlocked when this recipe's first-unlock row is; without one, when the main-chapter progress
    // is past `m_unlock_id`.
    bool m_unlock(const player_progress& p) const;

    static s_t_equip_forge read(const row_reader& r);

private:
    mutable const s_t_first_unlock* _unlock = nullptr;
    friend struct first_unlock_search;
};

struct s_t_equip_draw {
    std::int32_t m_id = 0;
    std::int32_t m_diamond = 0;
    std::int32_t m_diamond_10 = 0;
    std::map<e_draw_type, std::int32_t> m_drop_id;

    static s_t_equip_draw read(const row_reader& r);
};

// Display of one attribute; data row k describes the e_unit_attribute of value k.
struct s_t_attr_show {
    std::string m_text;
    std::string m_form;

    static s_t_attr_show read(const row_reader& r);
};

struct s_t_color {
    std::string m_id;
    std::string m_des;
    std::string m_res;  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"

    // `m_res` as a colour, channels 0 to 1; opaque white when it does not parse.
    glm::vec4 get_color() const;

    static s_t_color read(const row_reader& r);
};

// A crafting recipe for food or traps.
struct s_t_create {
    std::int32_t m_id = 0;  // the item crafted
    std::string m_name;
    std::int32_t m_type = 0;
    std::int32_t m_unlock_type = 0;
    std::int32_t m_unlock_id = 0;
    std::vector<std::int32_t> m_item_id;
    std::vector<std::int32_t> m_item_num;

    // This recipe's first-unlock row; null (logged) when the table has none.
    const s_t_first_unlock* m_first_unlock() const;
    // Unlocked when the first-unlock row exists and is unlocked.
    bool m_unlock(const player_progress& p) const;

    static s_t_create read(const row_reader& r);

private:
    mutable const s_t_first_unlock* _unlock = nullptr;
    friend struct first_unlock_search;
};

// An item a new profile starts with.
struct s_t_create_item {
    std::int32_t item_id = 0;
    std::int32_t num = 0;

    static s_t_create_item read(const row_reader& r);
};

struct s_t_first_unlock {
    std::int32_t m_id = 0;
    std::int32_t m_item_id = 0;  // the forge recipe, crafting recipe or goblin unlocked
    std::int32_t m_type = 0;     // e_first_unlock_type

    bool m_unlock(const player_progress& p) const;
    // The name of what the row unlocks: the item's for a forge or crafting recipe, the goblin's for
    // a goblin; empty for any other type.
    std::string m_name() const;

    static s_t_first_unlock read(const row_reader& r);
};

// Finds (and keeps in the record) the first-unlock row of a recipe: the first row, in the order the
// rows were added, of `type` whose item id is the record's id.
struct first_unlock_search {
    static const s_t_first_unlock* of(const s_t_equip_forge& r);
    static const s_t_first_unlock* of(const s_t_create& r);
    static const s_t_first_unlock* of(const s_t_goblins& r);
    static const s_t_first_unlock* find(e_first_unlock_type type, std::int32_t id,
                                        const s_t_first_unlock*& cache);
};

}  // namespace game
