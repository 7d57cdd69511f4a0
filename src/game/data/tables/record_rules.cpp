// Rules of the world, progress and shop records: unlock tests against the player's progress, derived
// texts and icons, and random picks.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/enums.h"
#include "game/data/game_data.h"
#include "game/data/player_progress.h"
#include "game/data/rich_text.h"
#include "game/data/tables/record_assets.h"
#include "game/data/tables/shop.h"
#include "game/data/tables/world.h"

namespace game {
namespace {

bool holds(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Entry `level` - 1 of a per-level list; empty when the level has none.
std::string at_level(const std::vector<std::string>& entries, std::int32_t level) {
    if (level < 1 || static_cast<std::size_t>(level) > entries.size()) return {};
    return entries[static_cast<std::size_t>(level - 1)];
}

// `entries` must hold at least one text, since the result is a reference into that list and not a
// copy.
const std::string& pick(const std::vector<std::string>& entries) {
    return entries[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(entries.size())))];
}

// The progress shown with a costume's unlock text, in the progress colour.
std::string coloured(const std::string& progress) { return rich_text_color(progress, "F1EC80"); }

}  // namespace

// The comparison is strict: with `m_unlock` 3 the chapter is still locked at main chapter 3 and
// opens at 4.
bool s_t_chapter::is_unlock(const player_progress& p) const { return p.main_chapter_id() > m_unlock; }

// Both conditions are inclusive, so type 2 with parameter 3 opens at main chapter 3 itself. A type
// without a case counts as unlocked.
bool s_t_main_chapter::m_unlock(const player_progress& p) const {
    switch (m_unlock_type) {
        case 1:
            return p.unit_level() >= m_unlock_parm;
        case 2:
            return p.main_chapter_id() >= m_unlock_parm;
        default:
            return true;
    }
}

std::optional<engine::asset> s_t_main_chapter::m_icon() const { return record_texture(m_icon_path); }

bool s_t_mission::is_unlock(const player_progress& p) const {
    const auto [key, value] = m_unlcok;
    // Key 1 asks for a unit level and accepts the exact value; every other key asks for a main
    // chapter strictly past the value. The pair {1, 10} opens at level 10, {2, 10} only at chapter
    // 11.
    const bool condition = key == 1 ? p.unit_level() >= value : p.main_chapter_id() > value;
    // A previous mission of 0 means there is none. Otherwise its id may stand in either of the
    // player's two mission lists.
    const bool pre_done = m_pre_mission == 0 || holds(p.mission_complete(), m_pre_mission) ||
                          holds(p.mission_record(), m_pre_mission);
    return condition && pre_done;
}

bool s_t_mission::has_get(const player_progress& p) const { return holds(p.mission_record(), m_id); }
bool s_t_mission::has_complete(const player_progress& p) const { return holds(p.mission_complete(), m_id); }

bool s_t_unlock::m_unlock(const player_progress& p) const {
    switch (m_type) {
        case 1:
            return p.main_chapter_id() > m_value;
        case 2:
            return p.unit_level() >= m_value;
        // A type without a case stays locked, the opposite of the default in
        // `s_t_main_chapter::m_unlock`.
        default:
            return false;
    }
}

bool s_t_unlock::is_unlock(const player_progress& p, std::string& tip) const {
    // The tip is written whatever the result, so the caller's old text is lost even when the test
    // passes.
    tip = m_tip;
    return m_unlock(p);
}

// Each call draws again, so two calls may give different texts; keep the result where the same one
// is needed twice.
const std::string& s_t_npc::m_talk() const { return pick(m_talk_des); }
const std::string& s_t_npc::m_story_id() const { return pick(m_storys); }

std::optional<engine::asset> s_t_handbook::m_icon() const { return record_texture(m_small_icon); }
std::optional<engine::asset> s_t_handbook::m_model() const { return record_model(m_unit_picture); }

std::optional<engine::asset> s_t_gift::m_icon() const { return record_texture(m_icon_path); }

std::optional<engine::asset> s_t_goblins::m_icon() const { return record_texture(m_icon_path); }

bool s_t_goblins::m_unlock(const player_progress& p) const {
    const s_t_first_unlock* row = first_unlock_search::of(*this);
    // A goblin without a first-unlock row is reported by its id and stays locked.
    if (!row) {
        engine::log::error("缺少物品：" + std::to_string(m_id));
        return false;
    }
    return row->m_unlock(p);
}

std::optional<engine::asset> s_t_fashion::m_icon() const { return record_texture(m_icon_path); }

bool s_t_fashion::is_unlock(const player_progress& p) const { return holds(p.fashions_id(), m_id); }

std::string s_t_fashion::m_des(const player_progress& p) const {
    // Leaving here for an owned costume lets the cases below assume that it is still locked.
    if (is_unlock(p)) return {};
    const game_data& data = game_data::instance();
    // "<progress>/<needed>" in the progress colour, the needed amount being value `needed_at`.
    auto progress_of = [&](std::int64_t progress, int needed_at) {
        // The progress is not capped: 12 against a needed 10 shows as "12/10". The needed amount
        // is the cell's text, not a parsed number.
        return coloured(std::to_string(progress) + "/" + get_value(needed_at));
    };
    switch (static_cast<e_fashion_unlock_type>(m_unlock_type)) {
        // Value 0 is the id of the unit to defeat. The count is a fixed "0/1" because the costume
        // is still locked here. An unknown unit gives an empty name.
        case e_fashion_unlock_type::killunit_id: {
            const s_t_unit* unit = data.get_t_unit(get_value_int(0));
            return data.get_t_language("t_localization_406", unit ? unit->m_name : std::string(),
                                       coloured("0/1"));
        }
        // Value 0 is the resource id and value 1 the needed amount: with values "5|100" and 40 of
        // resource 5 the text ends up with "40/100".
        case e_fashion_unlock_type::subres_num:
            return data.get_t_language("t_localization_407", get_value(1),
                                       progress_of(p.get_res(get_value_int(0)), 1));
        case e_fashion_unlock_type::level:
            return data.get_t_language("t_localization_413", get_value(0), progress_of(p.unit_level(), 0));
        // The count is kept per costume, under `m_id`, while value 0 holds the number needed.
        case e_fashion_unlock_type::killunit_num:
            return data.get_t_language("t_localization_408", get_value(0),
                                       progress_of(p.fashion_progress(m_id), 0));
    }
    // Reached when the unlock type has no case above, so such a costume shows no condition.
    return {};
}

std::optional<engine::asset> s_t_shop_card::m_icon() const { return record_texture(m_icon_path); }

std::int32_t s_t_shop_card::m_quality_max() const {
    // A positive `_quality_max` is the result of an earlier call. The scan below runs once per
    // card object, and later changes to the table are not seen.
    if (_quality_max > 0) return _quality_max;
    // The highest quality of the family, whatever order the table lists it in.
    std::int32_t highest = m_quality;
    // The card table must be fully loaded before the first call, or the highest quality of a
    // partial family would be kept. A family with qualities 2, 4 and 3 gives 4 for each of its
    // cards.
    for (const s_t_shop_card& card : game_data::instance().m_shop_card)
        if (card.m_uid == m_uid) highest = std::max(highest, card.m_quality);
    _quality_max = highest;
    return highest;
}

std::string s_t_exp_flop::get_name(std::int32_t level) const {
    // A single name serves every level, even one outside the list; from two names on, the level
    // picks the entry.
    if (m_name.size() < 2) return m_name.empty() ? std::string() : m_name.front();
    return at_level(m_name, level);
}

std::string s_t_exp_flop::get_des(std::int32_t level) const { return at_level(m_des, level); }
std::string s_t_exp_flop::get_item_des(std::int32_t level) const { return at_level(m_item_des, level); }

std::string s_t_exp_flop::get_icon_path(std::int32_t level) const {
    const auto type = static_cast<e_card_type>(m_type);
    if (type == e_card_type::Trap || type == e_card_type::AttFixed || type == e_card_type::FillItem)
        return at_level(m_icon, level);
    // Skill cards show their skill's icon at the card level (a fill card at level 0).
    const s_t_skill* skill =
        game_data::instance().get_t_skill(m_skill_id + (type == e_card_type::FillSkill ? 0 : level));
    // Skill ids must run on from the card's base id: `m_skill_id` 100 at level 3 looks up skill
    // 103. An id without a skill gives an empty path.
    return skill ? skill->m_icon : std::string();
}

std::optional<engine::asset> s_t_exp_flop::get_icon(std::int32_t level) const {
    const std::string path = get_icon_path(level);
    // A level without an icon is a normal case, so it ends here without an asset lookup.
    if (path.empty()) return std::nullopt;
    return record_texture(path);
}

}  // namespace game
