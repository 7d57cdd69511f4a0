/*
 * Binds an item to its table row, rolls the random part of equipment and gems, and writes the
 * result as XML. item::init finds the row first, then creates an equip or a stone, whose own init
 * reads that row through the item and draws attributes, a skill and a rune from the game data
 * tables. Later queries combine those rolls with table values: equipment scales its base by level
 * and star, while a gem only sums what it rolled. Some answers also depend on the current profile,
 * reached through sys, and each such lookup copes with there being none.
 */
#include "game/profile/item.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/hero_record.h"
#include "game/profile/player.h"

namespace game {
namespace {

// "a|b|": every entry followed by the bar.
template <class T, class Text>
std::string bar_list(const std::vector<T>& values, Text text) {
    std::string out;
    for (const T& v : values) out += text(v) + "|";
    return out;
}

// The two lists run in parallel: entry i of "value" belongs to entry i of "type". Attributes 3 and
// 7 with 1.5 and 20 are stored as "3|7|" and "1.500000|20.00000|".
void write_attributes(pugi::xml_node& element, const std::vector<e_unit_attribute>& atts,
                      const std::vector<float>& values) {
    element.append_attribute("type") =
        bar_list(atts, [](e_unit_attribute a) { return std::to_string(static_cast<int>(a)); }).c_str();
    element.append_attribute("value") = bar_list(values, float_text).c_str();
}

const char* item_label(const item* citem) {
    return citem && citem->m_t_item ? citem->m_t_item->m_name.c_str() : "?";
}

}  // namespace

std::string float_text(float value) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);  // the shortest that reads back
    std::string text = ec == std::errc() ? std::string(buf, end) : std::string("0");
    // Infinities, NaN and exponent forms go out as they are, since zeros appended to "1e+20" would
    // change its exponent.
    if (!std::isfinite(value) || text.find('e') != std::string::npos) return text;
    // The point has to come before the padding, or the added zeros would make the number larger.
    if (text.find('.') == std::string::npos) text += '.';
    const std::size_t first = text.find_first_of("123456789");
    std::size_t digits = 0;
    if (first != std::string::npos)
        for (std::size_t i = first; i < text.size(); ++i) digits += text[i] != '.';
    // Digits count from the first nonzero one and are filled up to seven: 1.5 becomes "1.500000"
    // and 0.05 becomes "0.05000000". Zero has no such digit and gets all seven zeros, "0.0000000".
    if (digits < 7) text.append(7 - digits, '0');
    return text;
}

std::string bool_text(bool value) { return value ? "True" : "False"; }

// ---- equip ---------------------------------------------------------------------------------

void equip::init(item& citem) {
    // The owner is set first because init_equip reads the table row through it; the item must
    // already have its row bound.
    m_item = &citem;
    m_real_level = 1;
    init_equip();
}

std::int32_t equip::m_level() const {
    if (!m_resonance) return m_real_level;
    const s_t_enhance* step = game_data::instance().get_t_enhance(m_real_level);
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    // Without a profile the resonance level is 0, which pulls the effective level of a resonating
    // piece down to 0.
    const std::int32_t resonance = profile ? profile->m_resonance_level : 0;
    if (!step) {
        engine::log::error("equip: no enhance row for level " + std::to_string(m_real_level));
        return std::min(m_real_level, resonance);
    }
    // The stored level only selects the enhance step here and is not itself a bound: a stored 12
    // whose step ends at 20 gives 15 at resonance level 15, and 20 at resonance level 30.
    return std::min(step->m_max_level, resonance);
}

void equip::init_equip() {
    const s_t_item& row = *m_item->m_t_item;
    auto& data = game_data::instance();
    m_t_item_quality = data.get_t_item_quality(row.m_quality);
    // A piece of quality 0 or below gets no extra attributes, skill or rune.
    if (row.m_quality <= 0) return;
    if (!m_t_item_quality) {
        engine::log::error("equip: no quality row " + std::to_string(row.m_quality) + " for item " +
                           std::to_string(row.m_id));
        return;
    }
    std::vector<const s_t_equip_ex*> candidates;
    // The row's m_slot text is a mask indexed by the item's slot: "0010" admits slot 2 only. A
    // slot past the end of the mask is not admitted.
    for (const s_t_equip_ex& ex : data.m_equip_ex)
        if (ex.m_quality == row.m_quality && row.m_slot >= 0 &&
            static_cast<std::size_t>(row.m_slot) < ex.m_slot.size() && ex.m_slot[row.m_slot] == '1')
            candidates.push_back(&ex);
    const std::int32_t n = m_t_item_quality->get_ex_att_num();
    for (std::int32_t i = 0; i < n && !candidates.empty(); ++i) {
        // The pick indexes the list directly, so this relies on range leaving out its upper bound.
        const int pick = engine::random::range(0, static_cast<int>(candidates.size()));
        const s_t_equip_ex& ex = *candidates[static_cast<std::size_t>(pick)];
        m_ex_att.push_back(static_cast<e_unit_attribute>(ex.m_att));
        m_ex_value.push_back(engine::random::range(ex.m_min, ex.m_max));
        // A drawn row leaves the pool, so no row is drawn twice, though two rows may carry the
        // same attribute. When the pool runs dry the piece gets fewer extras than its quality asks
        // for.
        candidates.erase(candidates.begin() + pick);
    }
    make_skill();
    if (row.m_gune > 0) {
        m_t_gune = data.get_t_gune(row.m_gune);
        if (!m_t_gune)
            engine::log::error("equip: item " + std::to_string(row.m_id) + " names missing rune " +
                               std::to_string(row.m_gune));
    }
}

// The quality row holds m_att and m_base_value side by side, so the index found in one reads the
// other. A base of 10 with a slot factor of 0.5 gives 5.
float equip::get_base_att(e_unit_attribute att) const {
    if (!m_t_item_quality) return 0.0f;
    const auto& atts = m_t_item_quality->m_att;
    const auto found = std::find(atts.begin(), atts.end(), att);
    if (found == atts.end()) return 0.0f;
    const std::size_t i = static_cast<std::size_t>(found - atts.begin());
    const auto& slots = game_data::instance().m_slot_att;
    const std::int32_t slot = m_item->m_t_item->m_slot;
    if (slot < 1 || static_cast<std::size_t>(slot) > slots.size() ||
        i >= m_t_item_quality->m_base_value.size()) {
        engine::log::error("equip: no slot-attribute row for slot " + std::to_string(slot));
        return 0.0f;
    }
    // Slots count from 1 and the table from 0, hence the subtraction.
    const auto& factors = slots[static_cast<std::size_t>(slot - 1)].m_value;
    const auto factor = factors.find(att);
    return factor == factors.end() ? 0.0f : m_t_item_quality->m_base_value[i] * factor->second;
}

float equip::get_att(e_unit_attribute att, std::int32_t level, std::int32_t star) const {
    float value = 0.0f;
    // The level is read only for an attribute the equip has: most asked of it are not.
    if (const float base = get_base_att(att); base != 0.0f) {
        if (level == 0) level = m_level();
        if (star == 0) star = m_star;
        const auto& data = game_data::instance();
        const s_t_enhance* step = data.get_t_enhance(level);
        const s_t_star* rank = data.get_t_star(star);
        if (step && rank)
            value = base * step->m_value * rank->star_coe;
        else
            engine::log::error(
                "equip: " + std::string(item_label(m_item)) + " has no " +
                (step ? "star row " + std::to_string(star) : "enhance row " + std::to_string(level)));
    }
    // Extras are added flat, after the level and star scaling, and repeated attributes sum. A base
    // of 10 at step value 1.5 and star factor 1.2 gives 18; an extra of 4 makes 22. If the enhance
    // or star row is absent, only the extras remain.
    for (std::size_t i = 0; i < m_ex_att.size() && i < m_ex_value.size(); ++i)
        if (m_ex_att[i] == att) value += m_ex_value[i];
    return value;
}

void equip::save_xml(pugi::xml_node& element) const {
    // The stored level is written, not the effective one from m_level, which depends on the
    // profile's resonance level and is worked out again when asked.
    element.append_attribute("level") = m_real_level;
    element.append_attribute("star") = m_star;
    element.append_attribute("identify") = bool_text(m_item->is_identify()).c_str();
    element.append_attribute("resonance") = bool_text(m_resonance).c_str();
    if (m_t_gune) element.append_attribute("gune") = m_t_gune->m_id;
    write_attributes(element, m_ex_att, m_ex_value);
}

// ---- stone ---------------------------------------------------------------------------------

const s_t_stone_att* stone::get_stone_att(std::int32_t type, std::int32_t slot) {
    std::vector<const s_t_stone_att*> collected;
    for (const s_t_stone_att& row : game_data::instance().m_stone_atts) {
        if (row.m_type != type) continue;
        if (type == 1) {
            // Kind 1 compares the whole text with the slot number, and the first match wins
            // without a draw. Its other rows are collected only as the fallback for the random
            // pick below.
            if (row.m_slot == std::to_string(slot)) return &row;
            collected.push_back(&row);
        } else if (slot >= 0 && static_cast<std::size_t>(slot) < row.m_slot.size() &&
                   row.m_slot[slot] != '0') {
            collected.push_back(&row);
        }
    }
    if (collected.empty()) return nullptr;
    return collected[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(collected.size())))];
}

void stone::init(item& citem) {
    m_item = &citem;
    const s_t_item& row = *citem.m_t_item;
    const std::int32_t g = row.get_value_int(0);
    m_ex_att.clear();
    m_ex_value.clear();
    auto roll = [this](const s_t_stone_att& a) {
        m_ex_att.push_back(static_cast<e_unit_attribute>(a.m_att));
        m_ex_value.push_back(engine::random::range(a.m_min, a.m_max));
    };
    // The kind-1 row has to come first: its id becomes m_slot, and that slot selects the rows of
    // kinds 2 and 3. Without it the gem stays without attributes, rune and skill.
    const s_t_stone_att* a1 = get_stone_att(1, g);
    if (!a1) {
        engine::log::error("stone: no kind-1 stone attribute for gem " + std::to_string(row.m_id));
        return;
    }
    m_stone_att = a1;
    m_slot = a1->m_id;
    m_icon = a1->m_icon;
    roll(*a1);
    const s_t_stone_att* a2 = get_stone_att(2, m_slot);
    const s_t_stone_att* a3 = get_stone_att(3, m_slot);
    if (a2) roll(*a2);
    if (a3) roll(*a3);
    if (!a2 || !a3)
        engine::log::error("stone: no kind-" + std::string(a2 ? "3" : "2") +
                           " stone attribute for gem slot " + std::to_string(m_slot));
    // The name reads kind 2, kind 3, then kind 1, unlike the roll order, and a kind without a row
    // adds nothing.
    m_name = (a2 ? a2->m_name : "") + (a3 ? a3->m_name : "") + a1->m_name;

    // The hero's runes come after the first run's rows: a gem rolled before them carries none.
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    const hero_record* hero = profile ? profile->hero() : nullptr;
    const std::vector<const s_t_gune*> runes = hero ? hero->rune_rows() : std::vector<const s_t_gune*>{};
    if (runes.empty())
        engine::log::warning("stone: gem " + std::to_string(row.m_id) +
                             " rolled without hero runes: no rune");
    else
        m_t_gune = runes[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(runes.size())))];

    const auto& pool = game_data::instance().m_player_skills;
    if (pool.empty()) {
        engine::log::warning("stone: gem " + std::to_string(row.m_id) +
                             " rolled with no player skills: no skill");
        return;
    }
    m_skill_id = pool[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(pool.size())))];
    m_t_skill = game_data::instance().get_t_skill(m_skill_id);
}

float stone::get_att(e_unit_attribute att) const {
    float sum = 0.0f;
    for (std::size_t i = 0; i < m_ex_att.size() && i < m_ex_value.size(); ++i)
        if (m_ex_att[i] == att) sum += m_ex_value[i];
    return sum;
}

std::string stone::get_name() const {
    return (m_t_skill ? m_t_skill->m_name : std::string()) +
           game_data::instance().get_t_language("t_gune_tips_05") +
           (m_item && m_item->m_t_item ? m_item->m_t_item->m_name : std::string());
}

void stone::save_xml(pugi::xml_node& element) const {
    element.append_attribute("gune") = m_t_gune ? m_t_gune->m_id : 0;
    element.append_attribute("skill") = m_skill_id;
    write_attributes(element, m_ex_att, m_ex_value);
    element.append_attribute("icon") = m_icon.c_str();
    element.append_attribute("slot") = m_slot;
}

// ---- item ----------------------------------------------------------------------------------

bool item::init(std::int32_t id, bool) {
    m_t_item = game_data::instance().get_t_item(id);
    if (!m_t_item) return false;
    // The row is bound by now, as both parts read it in their init. Each part keeps a plain
    // pointer back to this item, so the item must stay at its address.
    if (type() == e_item_type::e_item_stone) {
        m_stone = std::make_unique<stone>();
        m_stone->init(*this);
    } else if (type() == e_item_type::e_item_equip) {
        m_equip = std::make_unique<equip>();
        m_equip->init(*this);
        m_identify = true;
    }
    return true;
}

bool item::is_identify() const {
    // Equipment answers from its own flag. A usable item not marked as known in its row asks the
    // profile by m_identify_id, so all stacks sharing that id become known together; without a
    // profile it counts as unidentified.
    if (m_equip) return m_identify;
    if (!m_t_item || m_t_item->m_identify == 1 || type() != e_item_type::e_item_usable) return true;
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    return profile && profile->is_identify(m_t_item->m_identify_id);
}

std::string item::m_name() const {
    if (!m_t_item) return {};
    return is_identify() ? m_t_item->m_name : m_t_item->m_original_name;
}

glm::vec4 item::get_quality_color() const {
    const std::string id = "item_quality_color_" + std::to_string(m_t_item ? m_t_item->m_quality : 0);
    if (const s_t_color* row = game_data::instance().get_t_color(id)) return row->get_color();
    engine::log::error("item: no colour row " + id);
    return glm::vec4(1.0f);
}

std::optional<engine::asset> item::get_icon() const {
    if (!m_t_item) return std::nullopt;
    std::optional<engine::asset> found = game_data::instance().get_asset_res(m_t_item->m_icon);
    // An asset of another kind than "png" counts as no icon.
    if (found && found->kind == "png") return found;
    return std::nullopt;
}

std::string item::get_fly_icon() const {
    if (!m_t_item) return {};
    if (!m_stone) return m_t_item->m_icon;
    const std::string skill_icon = m_stone->m_t_skill ? m_stone->m_t_skill->m_icon : std::string();
    // The first 14 characters of the skill icon are dropped: for slot 3, "abcdefghijklmnXY" gives
    // "ui/icon/stone/stone_3_XY".
    constexpr std::size_t suffix_at = 14;
    return "ui/icon/stone/stone_" + std::to_string(m_stone->m_slot) + "_" +
           (skill_icon.size() > suffix_at ? skill_icon.substr(suffix_at) : std::string());
}

pugi::xml_node item::save_xml(pugi::xml_node& parent) const {
    pugi::xml_node element = parent.append_child("item");
    element.append_attribute("id") = id();
    element.append_attribute("pos") = m_pos;
    element.append_attribute("num") = m_num;
    element.append_attribute("new") = bool_text(m_new).c_str();
    // The rolled part adds its attributes to this same element rather than to a child.
    if (m_equip)
        m_equip->save_xml(element);
    else if (m_stone)
        m_stone->save_xml(element);
    return element;
}

}  // namespace game
