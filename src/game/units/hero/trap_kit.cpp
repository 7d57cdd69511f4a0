/*
 * Follows table rows from a trap card to the unit it builds and its mana cost. kit_of_unlock gives
 * the kit's item id, and the row of that item is what trap_of_kit starts from, going on to the
 * unit row and its first skill. The first missing link is logged and ends the walk, so a plan
 * comes back only when the whole chain holds.
 */
#include "game/units/hero/trap_kit.h"

#include "engine/core/log.h"
#include "game/data/game_data.h"

namespace game {

namespace {

std::nullopt_t broken(const std::string& who, const std::string& why) {
    engine::log::error(who + ": " + why);
    return std::nullopt;
}

}  // namespace

std::optional<trap_plan> trap_of_kit(const s_t_item* kit, std::int32_t level, const std::string& who) {
    if (!kit) return broken(who, "no build kit");
    // The negative check must come before the cast, which would turn -1 into a huge index.
    if (level < 0 || static_cast<std::size_t>(level) >= kit->m_values.size())
        return broken(who, "kit " + std::to_string(kit->m_id) + " has no value " + std::to_string(level));
    const game_data& data = game_data::instance();
    const std::int32_t unit_id = kit->get_value_int(level);
    const s_t_unit* unit = data.get_t_unit(unit_id);
    if (!unit) return broken(who, "kit " + std::to_string(kit->m_id) + " names no unit " + std::to_string(unit_id));
    if (unit->m_skills.empty()) return broken(who, "unit " + std::to_string(unit_id) + " has no skill");
    const s_t_skill* skill = data.get_t_skill(unit->m_skills.front());
    if (!skill) return broken(who, "unit " + std::to_string(unit_id) + " names no skill " +
                                       std::to_string(unit->m_skills.front()));
    return trap_plan{unit_id, skill->m_mp_cost};
}

std::int32_t kit_of_unlock(std::int32_t unlock_id, const std::string& who) {
    const s_t_first_unlock* row = game_data::instance().get_t_first_unlock(unlock_id);
    if (!row) {
        broken(who, "no unlock row " + std::to_string(unlock_id));
        return 0;
    }
    return row->m_item_id;
}

}  // namespace game
