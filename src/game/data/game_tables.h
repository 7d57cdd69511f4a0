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
#include "game/data/tables/table_dict.h"
#include "game/data/tables/units.h"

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

    // Fills every container from the tables (after the language tables), in load order, and
    // derives what is derived. Throws `table_failure` on the first problem.
    void load(table_loader& tables);
};

}  // namespace game
