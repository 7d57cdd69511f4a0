// The push's choice of neighbour through the crowd grid agrees with the walk over the whole list.
#include "game/units/ai/unit_crowd.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/world.h"
#include "game/units/unit_fixture.h"

namespace {

using unit_test::unit_world;
using list_t = std::vector<engine::weak<game::unit_ex>>;

// The first two rows come with the fixture's data; the trap and container rows are added by the
// constructor below.
constexpr std::int32_t soldier_row = 100, drone_row = 103, trap_row = 150, container_row = 151;

// The rule as a walk over every listed unit.
const game::unit_ex* walked_choice(const game::unit_ex& u, const list_t& list) {
    const game::unit_ex* best = nullptr;
    // The starting value is also the reach: a unit farther away than 0.1 is never chosen.
    float best_dis = 0.1f;
    for (const auto& w : list) {
        const game::unit_ex* other = w.get();
        if (!other || other == &u) continue;
        const float d = u.unit_dis(other);
        // An equal distance passes this test, so of several units at the same distance the last
        // one listed wins. A distance of exactly 0 is skipped, which leaves choices above 0 and up
        // to 0.1.
        if (d > best_dis || d <= 0.0f || other->is_die()) continue;
        // A unit without a record or a row has no type to exclude it and stays an ordinary
        // neighbour.
        if (other->m_data && other->m_data->m_t_unit) {
            const auto type = static_cast<game::e_unit_type>(other->m_data->m_t_unit->m_type);
            if (type == game::e_unit_type::trap || type == game::e_unit_type::container) continue;
        }
        best_dis = d;
        best = other;
    }
    return best;
}

class unit_crowd_test : public unit_world {
protected:
    unit_crowd_test() {
        auto& data = game::game_data::instance();
        for (auto [id, type] : {std::pair{trap_row, 3}, {container_row, 4}}) {
            // Working on a copy keeps the soldier's own row as it is; the new rows differ from it
            // only in id and type. The soldier's row must already be loaded, as the result of find
            // is used unchecked.
            game::s_t_unit row = *data.m_unit.find(soldier_row);
            row.m_id = id;
            row.m_type = type;
            data.m_unit.put(id, row);
        }
    }

    // A point of a 0.25 m lattice on a 4 m square, so that equal distances (ties) are common.
    glm::vec3 lattice_point() {
        // Cells from -8 to 8 give x and z from -2 to 2 m, and the heights are 0, 0.5 or 1 m.
        std::uniform_int_distribution<int> cell(-8, 8), height(0, 2);
        return {0.25f * static_cast<float>(cell(rng)), 0.5f * static_cast<float>(height(rng)),
                0.25f * static_cast<float>(cell(rng))};
    }
    float radius() {
        const float radii[] = {0.2f, 0.25f, 0.3f, 0.5f};
        return radii[std::uniform_int_distribution<int>(0, 3)(rng)];
    }
    // Needs n of at least 1, because a distribution from 0 to -1 is not allowed.
    int pick(std::size_t n) { return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(rng); }

    game::unit_ex& new_unit() {
        const std::int32_t rows[] = {soldier_row, soldier_row, soldier_row,
                                     drone_row,   trap_row,    container_row};
        game::unit_ex& u = make_unit("crowd", rows[pick(6)]);
        if (pick(8) == 0) u.m_data.reset();  // no record: only m_die tells death
        u.m_radius = radius();
        u.get_transform().set_position(lattice_point());
        units.push_back(&u);
        return u;
    }
    game::unit_ex* live_unit() {
        // Destroyed units stay in the list as empty handles, so a draw may miss. After 20 misses
        // the result is null and the callers skip their step.
        for (int tries = 0; tries < 20; ++tries)
            if (game::unit_ex* u = units[pick(units.size())].get()) return u;
        return nullptr;
    }

    // The fixed seed makes a failure repeatable with the same standard library; the frame and step
    // in the message then point to the same state.
    std::mt19937 rng{20261230};
    std::vector<engine::weak<game::unit_ex>> units;  // every unit made
};

TEST_F(unit_crowd_test, the_grid_picks_what_the_walk_over_the_whole_list_picks) {
    std::vector<engine::object*> groups;
    for (int i = 0; i < 3; ++i) groups.push_back(&w.create_object("group"));
    list_t list;
    for (int i = 0; i < 48; ++i) list.emplace_back(&new_unit());
    int queries = 0, pushes = 0, ties = 0;
    bool twice = false;

    for (int f = 0; f < 60; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        // The copy goes to the end and the list keeps its order during the frame, so pop_back
        // below removes exactly this entry.
        if (twice) list.push_back(list[pick(list.size())]);  // one unit listed twice, for a frame
        for (int step = 0; step < 60; ++step) {
            game::unit_ex* u = live_unit();
            if (!u) continue;
            engine::transform& t = u->get_transform();
            // Values 6 to 8 of the draw include two that change nothing, so some questions are
            // asked of an unchanged crowd.
            switch (pick(9)) {
                case 0:
                    t.set_position(lattice_point());
                    break;  // a teleport
                case 1:
                    t.set_position(t.position() + glm::vec3(0.05f, 0.0f, -0.03f));
                    break;
                case 2:
                    // Moving a group moves the units parented to it without a call on their own
                    // transforms; the grid has to notice that as well.
                    groups[pick(groups.size())]->get_transform().set_position(0.5f * lattice_point());
                    break;
                case 3:
                    u->owner().set_parent(pick(2) ? groups[pick(groups.size())] : nullptr, pick(2) == 0);
                    break;
                case 4:
                    if (u->m_data) u->m_data->m_hp = u->m_data->m_hp > 0.0f ? 0.0f : 50.0f;  // dies or rises
                    break;
                case 5:
                    u->m_die = !u->m_die;
                    break;
                case 6:
                    t.set_position(glm::vec3(3.0e6f, 0.0f, 0.0f));
                    break;  // out beyond any cell
                default:
                    break;
            }
            // Often a different unit from the one just changed. It is asked at once, with no frame
            // in between, so a change in the middle of a frame must already count.
            const game::unit_ex* asked = live_unit();
            if (!asked) continue;
            const game::unit_ex* expected = walked_choice(*asked, list);
            // The pointers are compared, not the distances, so the grid must also settle ties by
            // the order of the list.
            ASSERT_EQ(game::unit_to_push_from(*asked, list), expected) << "step " << step;
            ++queries;
            // Without this, the units sent away would stay out and the crowd would thin with every
            // frame.
            if (t.position().x > 1.0e6f) t.set_position(lattice_point());  // back among the others
            if (!expected) continue;
            ++pushes;
            for (const auto& h : list)
                if (const game::unit_ex* o = h.get(); o && o != expected && o != asked && !o->is_die() &&
                                                      asked->unit_dis(o) == asked->unit_dis(expected))
                    ++ties;
        }
        // Removed before the list is changed below, while the copy is still its last entry.
        if (twice) list.pop_back();
        twice = false;
        // Between frames: the list changes, radii change, units are destroyed.
        switch (pick(6)) {
            case 0:
                list.emplace_back(&new_unit());
                break;
            case 1:
                list.erase(list.begin() + pick(list.size()));
                break;
            case 2:
                std::swap(list[pick(list.size())], list[pick(list.size())]);
                break;
            case 3:
                twice = true;
                break;
            case 4:
                // The list keeps its handle to the destroyed unit, so both ways of choosing must
                // pass over expired entries.
                if (game::unit_ex* u = live_unit()) w.destroy(u->owner());
                break;
            default:
                list.emplace_back(nullptr);
                break;
        }
        if (game::unit_ex* u = live_unit()) u->m_radius = radius();
        frame();
    }
    // The run met the cases the rule has to tell apart.
    EXPECT_GT(pushes, queries / 10);
    // Without units at the same distance as the chosen one, the rule that the last one listed wins
    // would go untested.
    EXPECT_GT(ties, 20);
}

}  // namespace
