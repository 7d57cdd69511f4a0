#pragma once
// An item: one stack of one item-table row, with its rolled part for equipment (`equip`) and
// gems (`stone`), and its stored form, the element "item".
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "game/data/enums.h"
#include "game/data/tables/items.h"
#include "game/data/tables/units.h"

namespace pugi {
class xml_node;
}

namespace game {

class item;
class skill;

// The rolled part of an equipment item.
class equip {
public:
    item* m_item = nullptr;
    const s_t_item_quality* m_t_item_quality = nullptr;  // none when the table has no row for it
    std::int32_t m_real_level = 1;                       // the stored enhancement level
    std::int32_t m_star = 0;
    const s_t_gune* m_t_gune = nullptr;
    std::shared_ptr<skill> m_skill;
    std::vector<e_unit_attribute> m_ex_att;  // in roll order; an attribute may come twice
    std::vector<float> m_ex_value;
    bool m_resonance = false;

    // Binds the owner and rolls the piece at level 1.
    void init(item& citem);
    std::int32_t get_real_level() const { return m_real_level; }
    // The effective level: in resonance, capped by the enhance step's run and the profile's
    // resonance level; otherwise the stored level.
    std::int32_t m_level() const;
    void set_level(std::int32_t level) { m_real_level = level; }

    // Draws the extra attributes, the skill and the rune of a new piece.
    void init_equip();
    // The row's skill, when it names one, made by the skill factory (defined beside it, in combat).
    void make_skill();
    // The value of one attribute at a level and star; 0 for either means the piece's own.
    float get_att(e_unit_attribute att, std::int32_t level, std::int32_t star) const;
    // The quality's base value of the attribute times the slot's factor; 0 when unlisted.
    float get_base_att(e_unit_attribute att) const;

    void save_xml(pugi::xml_node& element) const;
};

// The rolled part of a gem.
class stone {
public:
    item* m_item = nullptr;
    std::string m_name;  // put together by the roll; not stored
    std::int32_t m_slot = 0;
    std::string m_icon;
    const s_t_gune* m_t_gune = nullptr;
    const s_t_skill* m_t_skill = nullptr;
    std::int32_t m_skill_id = 0;
    std::vector<e_unit_attribute> m_ex_att;
    std::vector<float> m_ex_value;
    const s_t_stone_att* m_stone_att = nullptr;  // not stored

    // Binds the owner and rolls: one attribute of each stone-attribute kind, a rune, a skill.
    void init(item& citem);
    // A row of that kind for a gem slot: kind 1 the slot's row (any kind-1 row when none matches),
    // kinds 2 and 3 a row whose mask allows the slot; none when nothing fits.
    static const s_t_stone_att* get_stone_att(std::int32_t type, std::int32_t slot);
    float get_att(e_unit_attribute att) const;
    std::string get_name() const;

    void save_xml(pugi::xml_node& element) const;
};

class item {
public:
    const s_t_item* m_t_item = nullptr;
    std::int32_t m_pos = 0;  // the list position; in the bag 1 to 6 are the equipment positions
    std::int32_t m_num = 1;
    std::unique_ptr<equip> m_equip;  // exactly for type 3
    std::unique_ptr<stone> m_stone;  // exactly for type 5
    bool m_new = false;
    bool m_identify = true;

    // Binds the row and rolls the equipment or gem part. False (nothing bound) when the item
    // table has no such row.
    bool init(std::int32_t id, bool identify = true);
    std::int32_t id() const { return m_t_item ? m_t_item->m_id : 0; }
    e_item_type type() const { return static_cast<e_item_type>(m_t_item ? m_t_item->m_type : 0); }

    bool is_identify() const;
    void set_identify(bool) { m_identify = true; }
    std::string m_name() const;
    glm::vec4 get_quality_color() const;
    std::optional<engine::asset> get_icon() const;
    // The icon that flies to the bag: the row's, or for a gem "ui/icon/stone/stone_" + its slot +
    // "_" + its skill icon from the 15th character on ("" past a shorter icon).
    std::string get_fly_icon() const;
    void use() {}

    // Appends this item's element, named "item", to `parent`.
    pugi::xml_node save_xml(pugi::xml_node& parent) const;
};

// A text of the stored forms: ids and numbers as "a|b|", floats with a '.' and enough digits to
// read back the same float.
std::string float_text(float value);
std::string bool_text(bool value);

}  // namespace game
