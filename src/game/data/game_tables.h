#pragma once
// Every data table of the game, loaded once and read-only afterwards: the containers (one per
// table, named as the game reads them), the data derived while loading, and the typed getters.
// `game_data` is a `game_tables`; records are shared by reference and never copied.
//
// Getters return null on a miss unless noted. List getters give the first row in file order.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/tables/items.h"
#include "game/data/tables/shop.h"
#include "game/data/tables/table_dict.h"
#include "game/data/tables/units.h"
#include "game/data/tables/world.h"

namespace game {

class table_loader;

struct game_tables {
    // Units, skills and combat.
    table_dict<std::int32_t, s_t_skill> m_skill;  // key: id + level
    std::optional<s_t_att_base> m_t_att_base;
    table_dict<std::int32_t, s_t_class> m_class;
    table_dict<std::int32_t, s_t_unit> m_unit;
    std::vector<s_t_gune> m_gunes;
    table_dict<std::int32_t, s_t_buffer> m_buffers;  // key: id + level
    table_dict<std::int32_t, s_t_build> m_builds;
    std::vector<s_t_light> m_light;
    // Keys (id + 1) of the level-1 active skills, in table order: the pool gems draw from.
    std::vector<std::int32_t> m_player_skills;

    // Items and equipment.
    table_dict<std::int32_t, s_t_item> m_items;
    table_dict<std::int32_t, s_t_enhance> m_enhance;
    table_dict<std::int32_t, s_t_item_quality> m_item_quality;
    std::vector<s_t_equip_ex> m_equip_ex;
    std::vector<s_t_slot_att> m_slot_att;
    std::vector<s_t_stone_att> m_stone_atts;
    std::vector<s_t_drop> m_drops;
    std::vector<s_t_attr_show> m_attr_shows;
    std::vector<s_t_equip_decomp> m_equip_decomp;
    std::vector<s_t_star> m_star;
    table_dict<std::string, s_t_color> m_color;
    table_dict<std::int32_t, s_t_equip_draw> m_equip_draw;
    std::vector<s_t_equip_forge> m_equip_forge;
    std::vector<s_t_create> m_create;
    table_dict<std::int32_t, s_t_first_unlock> m_first_unlock;
    std::vector<s_t_create_item> m_create_item;

    // Named constants ("config/t_const"): name to value.
    std::unordered_map<std::string, float> m_const;

    const s_t_skill* get_t_skill(std::int32_t id) const { return m_skill.find(id); }
    const s_t_buffer* get_t_buffer(std::int32_t id) const { return m_buffers.find(id); }
    const s_t_class* get_t_class(std::int32_t id) const { return m_class.find(id); }
    const s_t_unit* get_t_unit(std::int32_t id) const { return m_unit.find(id); }
    const s_t_build* get_t_build(std::int32_t id) const { return m_builds.find(id); }
    const s_t_gune* get_t_gune(std::int32_t id) const;

    const s_t_item* get_t_item(std::int32_t id) const { return m_items.find(id); }
    const s_t_enhance* get_t_enhance(std::int32_t id) const { return m_enhance.find(id); }
    const s_t_item_quality* get_t_item_quality(std::int32_t quality) const {
        return m_item_quality.find(quality);
    }
    const s_t_equip_draw* get_t_equip_draw(std::int32_t id) const { return m_equip_draw.find(id); }
    const s_t_first_unlock* get_t_first_unlock(std::int32_t id) const { return m_first_unlock.find(id); }
    const s_t_color* get_t_color(const std::string& id) const { return m_color.find(id); }
    const s_t_stone_att* get_t_stone_att(std::int32_t id) const;
    const s_t_equip_decomp* get_t_equip_decomp(std::int32_t id) const;
    const s_t_star* get_t_star(std::int32_t id) const;
    const s_t_equip_forge* get_t_equip_forge(std::int32_t id) const;
    const s_t_create* get_t_create(std::int32_t id) const;

    // World, progress and missions.
    table_dict<std::int32_t, s_t_tile> m_tile;
    table_dict<std::int32_t, s_t_tile> m_ore_tile;
    std::vector<s_t_chapter> m_chapter;  // challenge chapters
    table_dict<std::int32_t, s_t_task> m_task;
    table_dict<std::string, s_t_sound> m_sound;
    std::vector<s_t_holiday> m_holiday;
    table_dict<std::int32_t, s_t_exp> m_exp;  // key: level
    std::vector<s_t_mission> m_mission;
    std::vector<s_t_mission_daily> m_mission_daily;
    table_dict<std::int32_t, s_t_npc> m_npc;  // key: the NPC's unit id
    table_dict<std::int32_t, s_t_unlock> m_unlock;
    table_dict<std::int32_t, s_t_main_chapter> m_main_chapter;
    std::vector<s_t_collection> m_collection;
    table_dict<std::string, s_t_lang_interact> m_lang_interact;  // key: unit name
    std::vector<s_t_handbook> m_handbook;
    table_dict<std::int32_t, s_t_guidestory> m_guidestory;
    std::vector<s_t_name> m_name;
    std::vector<s_t_daily_task_reward> m_daily_task_reward;

    const s_t_tile* get_t_tile(std::int32_t id) const { return m_tile.find(id); }
    const s_t_tile* get_t_ore_tile(std::int32_t id) const { return m_ore_tile.find(id); }
    const s_t_chapter* get_t_chapter(std::int32_t id) const;
    const s_t_main_chapter* get_t_main_chapter(std::int32_t id) const { return m_main_chapter.find(id); }
    const s_t_task* get_t_task(std::int32_t id) const { return m_task.find(id); }
    // The mission list first, then the daily tasks (a daily task is a kind of mission).
    const s_t_mission* get_t_mission(std::int32_t id) const;
    const s_t_unlock* get_t_unlock(std::int32_t id) const { return m_unlock.find(id); }
    // The first story row, in the order the rows were added, of that trigger type and value.
    const s_t_guidestory* get_t_guidestory(std::int32_t type, const std::string& value) const;
    const s_t_guidestory* get_t_guidestory(std::int32_t type, std::int32_t value) const {
        return get_t_guidestory(type, std::to_string(value));
    }
    const s_t_npc* get_t_npc(std::int32_t unit_id) const { return m_npc.find(unit_id); }
    const s_t_lang_interact* get_t_lang_interact(const std::string& name) const {
        return m_lang_interact.find(name);
    }
    const s_t_exp* get_t_exp(std::int32_t level) const { return m_exp.find(level); }
    // Never null: an absent id gives a record whose texts are empty.
    const s_t_sound& get_t_sound(const std::string& id) const;

    // Shops, economy and survival.
    std::vector<s_t_shop> m_shop;
    table_dict<std::int32_t, s_t_vip> m_vip;  // key: VIP level, 0 up
    std::vector<s_t_gift> m_gift;
    std::vector<s_t_skill_book> m_skill_book;
    table_dict<std::int32_t, s_t_price> m_price;  // key: purchase count
    std::vector<s_t_shop_re> m_shop_re;
    std::optional<s_t_first_charge> m_t_first_charge;
    table_dict<std::int32_t, s_t_goblins> m_goblins;
    std::vector<s_t_exp_flop> m_exp_flop;
    table_dict<std::int32_t, s_t_exp_part> m_exp_part;  // key: survival level
    std::vector<s_t_shop_card> m_shop_card;
    table_dict<std::int32_t, s_t_shop_card_pro> m_shop_card_pro;  // key: card count
    table_dict<std::int32_t, s_t_fashion> m_fashion;

    // The first row of the dungeon shop that sells `itemid`.
    const s_t_shop* get_t_shop(std::int32_t itemid) const;
    // The prices of the `num`-th purchase; a count past the table gives the row of the highest count
    // (null only for an empty table).
    const s_t_price* get_t_price(std::int32_t num) const;
    const s_t_vip* get_t_vip(std::int32_t viplevel) const { return m_vip.find(viplevel); }
    // The highest VIP level's row (null only for an empty table).
    const s_t_vip* get_max_t_vip() const;
    const s_t_gift* get_t_gift(std::int32_t id) const;
    const s_t_goblins* get_t_goblins(std::int32_t id) const { return m_goblins.find(id); }
    const s_t_skill_book* get_t_skill_book(std::int32_t id) const;
    const s_t_fashion* get_t_fashion(std::int32_t id) const { return m_fashion.find(id); }
    const s_t_shop_card* get_t_shop_card(std::int32_t id) const;
    const s_t_shop_card_pro* get_t_shop_card_pro(std::int32_t num) const { return m_shop_card_pro.find(num); }
    const s_t_exp_flop* get_t_exp_flop(std::int32_t id) const;
    const s_t_exp_part* get_t_exp_part(std::int32_t level) const { return m_exp_part.find(level); }

    // Prohibited words ("config/t_prohibitword"), in table order.
    std::vector<std::string> m_prohibitword;

    // Fills every container from the tables (after the language tables), in load order, and
    // derives what is derived. Throws `table_failure` on the first problem.
    void load(table_loader& tables);
};

}  // namespace game
