// The hero putting down a trap of its survival run: the kit's trap is kept pending while the
// build action plays, and its "place_build" word places it.
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "game/core/sys.h"
#include "game/data/enums.h"
#include "game/profile/item.h"
#include "game/units/core/action_words.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"
#include "game/units/skills/free_cells.h"

namespace game {

namespace {

// The first cell along the hero's facing that its own body leaves clear: the cell right ahead
// is often within the hero's metre, which would keep every trap off it.
glm::vec3 faced_cell(const unit_ex& hero) {
    const glm::vec3 at = hero.position();
    const glm::vec3 forward = hero.owner().get_transform().forward();
    glm::vec3 cell = at;
    for (float reach = 1.0f; reach <= hero.m_radius + 3.0f; reach += 1.0f) {
        const glm::vec3 ahead = at + forward * reach;
        cell = glm::vec3(std::round(ahead.x), 0.0f, std::round(ahead.z));
        if (glm::distance(cell, at) - hero.m_radius >= 1.0f) break;
    }
    return cell;
}

// The cell the hero faces when it is free, else the free cell around it nearest to it.
std::optional<glm::vec3> build_cell(const unit_ex& hero) {
    const glm::vec3 at = hero.position();
    if (const glm::vec3 faced = faced_cell(hero); cell_is_free(faced)) return faced;
    std::optional<glm::vec3> nearest;
    for (const glm::vec3& cell : free_cells_around(at))
        if (!nearest || glm::distance(cell, at) < glm::distance(*nearest, at)) nearest = cell;
    return nearest;
}

}  // namespace

void unit_player::build(const item* kit, std::int32_t level) {
    m_pending_build = trap_of_kit(kit ? kit->m_t_item : nullptr, level, "build");
    if (unit_ex* u = hero_unit()) u->action_ex("show_build");
}

void unit_player::place_build() {
    const std::optional<trap_plan> plan = std::exchange(m_pending_build, std::nullopt);
    unit_ex* hero = hero_unit();
    sys* root = sys::instance();
    if (!plan || !hero || !hero->m_data || !root) return;
    const std::optional<glm::vec3> cell = build_cell(*hero);
    if (!cell) {
        engine::log::info("build: no free cell");
        return;
    }
    // The list checked the mana; it may have run low while the build played.
    if (hero->m_data->get_mp() < plan->m_cost) {
        engine::log::info("build: too little mana");
        return;
    }
    unit_ex* made = root->create_unit(plan->m_unit);
    if (!made) return;
    made->m_camp = static_cast<std::int32_t>(e_camp::Player);
    made->owner().get_transform().set_position(*cell);
    hero->m_data->cost_mp(plan->m_cost);
    engine::log::info("build: placed unit " + std::to_string(plan->m_unit) + " at " + std::to_string(cell->x) + ", " +
                      std::to_string(cell->z));
    if (m_survival) {
        made->m_built_for = m_survival;
        ++m_survival->m_trap_num;
    }
}

static const register_action_words build_words{
    {"place_build", {{}, [](unit_ex& u, const s_action&, s_action_set&) {
                         if (unit_player* hero = u.m_unit_player.get()) hero->place_build();
                     }}},
};

}  // namespace game
