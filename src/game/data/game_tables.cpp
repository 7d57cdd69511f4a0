#include "game/data/game_tables.h"

#include <algorithm>

namespace game {
namespace {

// The first record of a list table whose id field equals `id`, or null.
template <class R, class Id>
const R* first_with(const std::vector<R>& rows, Id R::*field, std::int32_t id) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const R& r) { return r.*field == id; });
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace

const s_t_gune* game_tables::get_t_gune(std::int32_t id) const {
    return first_with(m_gunes, &s_t_gune::m_id, id);
}
const s_t_stone_att* game_tables::get_t_stone_att(std::int32_t id) const {
    return first_with(m_stone_atts, &s_t_stone_att::m_id, id);
}
const s_t_equip_decomp* game_tables::get_t_equip_decomp(std::int32_t id) const {
    return first_with(m_equip_decomp, &s_t_equip_decomp::ID, id);
}
const s_t_star* game_tables::get_t_star(std::int32_t id) const {
    return first_with(m_star, &s_t_star::ID, id);
}
const s_t_equip_forge* game_tables::get_t_equip_forge(std::int32_t id) const {
    return first_with(m_equip_forge, &s_t_equip_forge::m_id, id);
}
const s_t_create* game_tables::get_t_create(std::int32_t id) const {
    return first_with(m_create, &s_t_create::m_id, id);
}

}  // namespace game
