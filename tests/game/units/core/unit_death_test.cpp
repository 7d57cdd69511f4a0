// A unit's death: what each kind of death gives, once per life; the revive rune's second life;
// the hero's death and the defeat a second later.
#include <gtest/gtest.h>

#include "engine/novel/novel.h"
#include "engine/physics/character_controller.h"
#include "engine/store/kv_store.h"
#include "game/data/game_data.h"
#include "game/profile/item_manager.h"
#include "game/screens/popups/ui_defeated.h"
#include "game/units/look/unit_die.h"
#include "game/units/ai/unit_move.h"
#include "game/units/hero_world.h"
#include "game/world/scene_events.h"

namespace hero_test {
namespace {

// Each row pairs the inputs of one death (which unit, in a run or not, forced or not, called once
// or twice) with the results the test expects. The last field has a default, so rows for the map's
// own units can leave it out.
struct death_case {
    const char* name;
    std::int32_t id;
    bool survival_run;
    bool forced;
    bool twice;
    // What the death gave.
    int tasks;
    int kill_credits;
    // A signed change from the run's starting count of 3, so -1 means 2 traps are left.
    int trap_change;
    bool corpse;
    bool placed_by_the_run = false;  // a trap the hero put down, not one of the map's own
};

class unit_death : public hero_world, public ::testing::WithParamInterface<death_case> {};

// The inputs are set up before the death, and the results are read after one or two calls. A row
// with `twice` set expects the same numbers as its single-call partner, which is how the
// once-per-life rule is tested.
TEST_P(unit_death, gives_what_its_kind_of_death_gives_once) {
    const death_case& c = GetParam();
    if (c.survival_run) {
        control->m_survival = std::make_shared<game::unit_survival_mode>();
        // The count starts above zero so that a single decrement (2) can be told from a repeated
        // one (1) and from none (3).
        control->m_survival->m_trap_num = 3;
    }
    game::unit_ex* u = unit_at(c.id, 4.0f);
    ASSERT_TRUE(u);
    // This link is the only difference between the placed road blocks and the map's own, because
    // both use the same unit id. The rows that set it also set `survival_run`, so the run already
    // exists here.
    if (c.placed_by_the_run) u->m_built_for = control->m_survival;
    // The map's wave test after a death wins a map waiting for its last enemy.
    game::scene_manager& map = *root->m_scene_tile;
    // It starts as true so that a change is visible: a death that gives its tasks must turn it
    // false, while a forced death must leave it true.
    map.m_is_win = true;
    // The field is written directly, so the death itself comes only from the explicit calls
    // further down.
    u->m_data->m_hp = 0.0f;  // out of hit points, as when its record calls the death
    const std::string id = std::to_string(c.id);
    // The map's death events give one ticket for the table id and ten for the name.
    const auto event = [](const std::string& event_id, const std::string& value) {
        auto e = std::make_shared<game::scene_event>();
        e->m_id = event_id;
        std::string error;
        e->m_events.push_back(*game::read_scene_value(value, error));
        return std::shared_ptr<const game::scene_event>(e);
    };
    // The amounts 1 and 10 keep the two events apart in one ticket count. One death that fires
    // both gives 11, so `given % 10` is 1 and `given / 10` is 1; firing both twice would give 22
    // and fail both checks.
    root->m_scene_tile->set_interact_events({event("die_id_" + id, "add_item|3001400"),
                                             event("die_name_" + u->owner().name(), "add_item|3001400|10")});
    // Only the difference is tested, so tickets already in the profile do not matter.
    const int tickets = profile->get_item_num(3001400);
    for (int i = 0; i < (c.twice ? 2 : 1); ++i) c.forced ? u->die_force() : u->die();
    const int given = profile->get_item_num(3001400) - tickets;
    EXPECT_EQ(lines("task 1 " + id), c.tasks);
    EXPECT_EQ(given % 10, c.tasks) << "the table id's events";
    EXPECT_EQ(given / 10, c.tasks) << "the name's events";
    EXPECT_EQ(!map.m_is_win, c.tasks > 0);
    EXPECT_EQ(lines("kill_enemy"), c.kill_credits);
    if (c.survival_run) {
        EXPECT_EQ(control->m_survival->m_trap_num, 3 + c.trap_change);
    }
    EXPECT_EQ(u->owner().get_component<game::unit_die>() != nullptr, c.corpse);
    // `m_die` tells how the unit died, not whether it did: it stays false after `die()` and is
    // true only after `die_force()`.
    EXPECT_EQ(u->m_die, c.forced);
    EXPECT_FALSE(u->m_unit_controller->enabled());
    // Not every unit has to have a mover, so a missing one passes; one that exists must be
    // stopped.
    const auto* motor = u->owner().get_component<game::unit_move>();
    EXPECT_TRUE(!motor || !motor->m_can_move);
    EXPECT_FALSE(root->m_game_pause);
}

// In the row for a placed road block that dies twice, the count goes from 3 to 2 on the first call
// and must still be 2 after the second. Forced rows expect no tasks and no kill credit, but they
// do expect the `unit_die` component.
INSTANTIATE_TEST_SUITE_P(
    kinds, unit_death,
    ::testing::Values(death_case{"monster", slime, false, false, false, 1, 1, 0, false},
                      death_case{"monster_called_twice", slime, false, false, true, 1, 1, 0, false},
                      // Only the run's own traps count: a map's road block is not one.
                      death_case{"road_block_in_a_run", road_block, true, false, false, 1, 0, 0, false},
                      death_case{"road_block_twice_in_a_run", road_block, true, false, true, 1, 0, 0, false},
                      death_case{"placed_road_block_in_a_run", road_block, true, false, false, 1, 0, -1, false, true},
                      death_case{"placed_road_block_twice_in_a_run", road_block, true, false, true, 1, 0, -1, false,
                                 true},
                      death_case{"road_block_outside_a_run", road_block, false, false, false, 1, 0, 0, false},
                      death_case{"monster_in_a_run", slime, true, false, false, 1, 1, 0, false},
                      death_case{"forced", slime, false, true, false, 0, 0, 0, true},
                      death_case{"forced_twice", slime, false, true, true, 0, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The forced death uses up the unit's one death, so the later kill finds nothing left to give. The
// search text has no id, so a task line for another unit would fail the test too.
TEST_F(hero_world, a_forced_death_then_a_kill_by_hit_points_gives_nothing_more) {
    game::unit_ex* u = unit_at(slime, 4.0f);
    u->die_force();
    kill(*u);
    EXPECT_EQ(lines("task 1"), 0);
    EXPECT_EQ(lines("kill_enemy"), 0);
}

TEST_F(hero_world, a_killed_monster_drops_its_group_under_the_map_objects) {
    game::unit_ex* u = unit_at(knight, 4.0f);
    game::item_manager& items = *root->m_item_manager;
    const std::size_t before = items.m_drops.size();
    kill(*u);
    ASSERT_GT(items.m_drops.size(), before);  // the knight's group 3 always gives
    // The loop covers the whole list, so drops that were there before the kill must have the same
    // parent.
    for (const auto& d : items.m_drops) EXPECT_EQ(d->parent(), root->map_object_root());
}

TEST_F(hero_world, the_revive_rune_gives_a_second_life_and_its_second_death_is_final) {
    game::unit_ex* bat_unit = unit_at(bat, 4.0f);
    const engine::weak<game::unit_ex> handle(bat_unit);
    // Read before the kill, so the hit points after the revival can be compared with half of this
    // value.
    const float max_hp = bat_unit->m_data->get_att(game::e_unit_attribute::e_max_hp);
    kill(*bat_unit);
    EXPECT_EQ(lines("复苏 "), 1);
    EXPECT_EQ(lines("task 1"), 0);
    EXPECT_FALSE(bat_unit->m_activate);
    kill(*bat_unit);  // a hit while it waits
    // `die()` is also called directly, so both ways into a death are tried during the wait;
    // neither may write a second revival line or end the wait early.
    bat_unit->die();
    EXPECT_EQ(lines("复苏 "), 1);
    // The two steps put the revival between 2.9 and 3.1 seconds after the first kill.
    seconds(2.9f);
    EXPECT_FALSE(bat_unit->m_activate);
    seconds(0.2f);  // "revive" plays and its set fires the event
    // The raw pointer is used below, so the test must stop here if the body has gone.
    ASSERT_TRUE(handle);
    EXPECT_TRUE(bat_unit->m_activate);
    EXPECT_FALSE(bat_unit->is_die());
    EXPECT_FLOAT_EQ(bat_unit->m_data->get_hp(), max_hp * 0.5f);
    EXPECT_TRUE(bat_unit->m_unit_controller->enabled());

    kill(*bat_unit);
    EXPECT_EQ(lines("复苏 "), 1);
    EXPECT_EQ(lines("task 1 " + std::to_string(bat)), 1);
    EXPECT_EQ(lines("kill_enemy"), 1);
    seconds(5.1f);
    EXPECT_FALSE(handle);  // the "die" set removed the body
}

TEST_F(hero_world, a_unit_destroyed_while_its_rune_waits_is_never_touched) {
    game::unit_ex* bat_unit = unit_at(bat, 4.0f);
    kill(*bat_unit);
    // One frame after the destruction the queue of delayed actions must be empty. The 3.5 seconds
    // that follow run past the moment when the revival would have come.
    g.w.destroy(bat_unit->owner());
    frame();
    EXPECT_EQ(bus().get_delay_action_num(), 0);
    seconds(3.5f);
    EXPECT_EQ(lines("task 1"), 0);
}

TEST_F(hero_world, the_first_kill_of_a_unit_with_a_kill_story_is_stored_once) {
    auto& store = g.store;
    kill(*unit_at(bat, 4.0f));
    EXPECT_FALSE(store.has_key("first_kill_" + std::to_string(bat)));
    auto& stories = g.w.service<engine::novel::novel>();
    kill(*unit_at(knight, 4.0f));
    ASSERT_TRUE(store.has_key("first_kill_" + std::to_string(knight)));
    frame();
    ASSERT_NE(stories.current(), nullptr) << "the kill's guide story plays";
    EXPECT_EQ(stories.current()->name, "kill_boss_1");
    // Clearing the current story means that one found after the second kill could only have been
    // started by that kill.
    stories.reset_state();
    // The stored value is replaced with a marker, so a second write by the next kill would show up
    // as a changed string.
    store.set_string("first_kill_" + std::to_string(knight), "seen");
    kill(*unit_at(knight, 6.0f));
    EXPECT_EQ(store.get_string("first_kill_" + std::to_string(knight)), "seen");
    frame();
    EXPECT_EQ(stories.current(), nullptr) << "played once";
}

TEST_F(hero_world, the_hero_is_saved_first_then_paused_and_defeated_a_second_later) {
    const std::string save_key = game::game_data::instance().m_save_id();
    // With the key deleted first, finding it afterwards proves that the death wrote the save.
    g.store.delete_key(save_key);
    kill(*hero);
    EXPECT_TRUE(g.store.has_key(save_key));
    EXPECT_TRUE(root->m_game_pause);
    EXPECT_FALSE(hero->m_activate);
    EXPECT_EQ(lines("kill_enemy"), 0);
    engine::object* defeat = root->m_ui_root->find("ui_defeated");
    // The popup opens between 0.9 and 1.1 seconds after the death, although the game is already
    // paused, so the delay has to keep running during the pause.
    seconds(0.9f);
    EXPECT_FALSE(defeat->active_self());
    seconds(0.2f);
    EXPECT_TRUE(defeat->active_self());
    EXPECT_EQ(defeat->get_component<game::ui_defeated>()->m_reason, game::e_defeated_reason::PlayerDied);
}

TEST_F(hero_world, a_hero_destroyed_before_its_defeat_and_its_sheathing_is_never_touched) {
    // Putting the weapon away leaves delayed work of its own, so two pending actions must
    // disappear with the hero. The last wait of 1.2 seconds runs past the time when the defeat
    // popup would open.
    control->put_weapon();
    kill(*hero);
    g.w.destroy(hero->owner());
    frame();
    EXPECT_EQ(bus().get_delay_action_num(), 0);
    seconds(1.2f);
    EXPECT_FALSE(root->m_ui_root->find("ui_defeated")->active_self());
}

}  // namespace
}  // namespace hero_test
