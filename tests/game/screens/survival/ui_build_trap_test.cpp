// The trap list and the hero placing traps: rows by the run's trap cards, what a row shows and
// allows, a tower placed, and the count of traps standing.
#include "game/screens/survival/ui_build_trap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "survival_screens_fixture.h"

namespace hero_test {
namespace {

constexpr const char* list = "ui_build_trap";
// The unit that kit 200010 names at value 1, and so the tower that card 30300 leads to.
constexpr std::int32_t tower = 700200010;

class build_trap : public survival_screens {
protected:
    game::ui_build_trap& traps() { return *screen(list).get_component<game::ui_build_trap>(); }
    engine::object& row_object(std::size_t i) { return *screen("ui_build_trap/frame/root").children().at(i); }
    std::string row_sprite(std::size_t i) {
        return row_object(i).find("frame/button")->get_component<engine::image>()->sprite();
    }
    // A failed assertion here leaves only this helper; the test that called it goes on.
    void choose(std::size_t i) {
        ASSERT_TRUE(row_object(i).find("frame/button")->get_component<engine::button>()->click());
    }
    // The looked-up row is dereferenced at once, so the id must be in the card table.
    void own_shop_card(std::int32_t id) { run->add_shop_card(*game::game_data::instance().get_t_shop_card(id)); }
    void open() {
        ui->show("ui_build_trap");
        frame();
    }
    // Counts living towers only: one that has died but still sits in m_units is left out, so an
    // empty result does not prove that the object is gone.
    std::vector<game::unit_ex*> towers() {
        std::vector<game::unit_ex*> out;
        for (const auto& u : root->m_units)
            if (game::unit_ex* unit = u.get(); unit && unit->m_data && unit->m_data->m_id == tower && !unit->is_die())
                out.push_back(unit);
        return out;
    }
};

TEST_F(build_trap, lists_the_run_s_trap_cards_by_the_screen_s_mode) {
    struct list_case {
        const char* what;
        std::function<void()> arrange;
        game::ui_build_trap::e_mode mode;
        std::size_t rows;
        bool none;
    };
    // The lambdas capture this and read run when they are called, so they act on the run that the
    // loop has just made, not on the one from SetUp.
    const list_case cases[] = {
        {"a shop trap card in the shop mode", [this] { own_shop_card(30300); },
         game::ui_build_trap::e_mode::NEW, 1, false},
        {"only level trap cards in the shop mode",
         [this] {
             // Owning level cards of type 3 must leave the shop mode empty; the same cards give
             // one row in the OLD mode below.
             for (const auto& f : game::game_data::instance().m_exp_flop)
                 if (f.m_type == 3) run->add_flop(f);
         },
         game::ui_build_trap::e_mode::NEW, 0, true},
        {"level trap cards in the level mode",
         [this] {
             for (const auto& f : game::game_data::instance().m_exp_flop)
                 if (f.m_type == 3) run->add_flop(f);
         },
         game::ui_build_trap::e_mode::OLD, 1, false},
        {"no run", [this] { control->m_survival = nullptr; }, game::ui_build_trap::e_mode::NEW, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh run for each case keeps the cards of the case before from adding rows.
        control->m_survival = std::make_shared<game::unit_survival_mode>(*hero);
        run = control->m_survival.get();
        c.arrange();
        // The mode is set before the list opens, so the opening builds its rows by it.
        traps().m_mode = c.mode;
        open();
        frame();
        EXPECT_EQ(screen("ui_build_trap/frame/root").children().size(), c.rows);
        EXPECT_EQ(shown("ui_build_trap/frame/none"), c.none);
        traps().close();
        frame();
    }
}

TEST_F(build_trap, a_row_names_the_kit_s_unit_at_the_card_s_quality_and_its_first_skill_s_cost) {
    own_shop_card(30300);
    own_shop_card(30301);  // the same line at quality 2
    open();
    // Card 30301 takes the place of 30300 instead of standing beside it: two cards bought, one
    // entry, at level 2.
    ASSERT_EQ(traps().m_flops_new.size(), 1u);
    EXPECT_EQ(traps().m_flops_new.front().m_level, 2);
    engine::object& r = row_object(0);
    EXPECT_EQ(r.name(), "30301");  // rows are named by their card
    // The expected text is built by the game's own formatter from a cost of 10, so the check does
    // not depend on the wording of the language table.
    EXPECT_EQ(r.find("frame/cost")->get_component<engine::text>()->get_text(),
              game::game_data::instance().get_t_language("t_localization_353", 10.0f));
    EXPECT_EQ(r.find("frame/name")->get_component<engine::text>()->get_text(),
              game::game_data::instance().get_t_shop_card(30301)->m_name);
    EXPECT_EQ(text("ui_build_trap/frame/limit"),
              game::game_data::instance().get_t_language("t_localization_352", "0/" + std::to_string(run->m_trap_limit())));
}

TEST_F(build_trap, a_row_can_be_chosen_only_with_the_mana_and_below_the_limit) {
    struct choose_case {
        const char* what;
        float mana;
        bool at_limit;
        const char* tip;  // null: the build starts and the list closes
    };
    // The case that starts a build comes last, since the tip cases expect no pending build and
    // could find one left over.
    const choose_case cases[] = {
        {"mana 9.5 for a cost of 10", 9.5f, false, "100254"},
        {"every trap standing", 100.0f, true, "100255"},
        {"mana and room", 100.0f, false, nullptr},
    };
    own_shop_card(30300);
    ASSERT_GT(run->m_trap_limit(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All mana is spent before the case's amount is added, so what the case before left does
        // not count. With 9.5 against a cost of 10 the row stays on its m_cannot sprite.
        hero->m_data->cost_mp(hero->m_data->get_mp());
        hero->m_data->add_mp(c.mana);
        // Only the counter is set and no tower stands: the limit is judged by the run's count, not
        // by the units on the map.
        run->m_trap_num = c.at_limit ? run->m_trap_limit() : 0;
        open();
        frame();
        EXPECT_EQ(row_sprite(0), c.tip ? traps().m_cannot : traps().m_can);
        // The check below wants exactly one tip, so those of the case before must go first.
        clear_tips();
        choose(0);
        if (c.tip) {
            EXPECT_EQ(tips_showing(language(c.tip)), 1);
            EXPECT_TRUE(shown(list));
            EXPECT_FALSE(control->m_pending_build);
            if (c.at_limit) {
                // The count drops from the limit to one below it. Mana is at 100 in this case, so
                // the limit alone held the row back and the next frame can turn it.
                run->trap_gone();  // one of them falls: the row turns without reopening
                frame();
                EXPECT_EQ(row_sprite(0), traps().m_can);
            }
            traps().close();
        } else {
            EXPECT_FALSE(shown(list));
            ASSERT_TRUE(control->m_pending_build);
            // The pending build already carries the unit found through the card's kit: 30300 leads
            // to 700200010.
            EXPECT_EQ(control->m_pending_build->m_unit, tower);
        }
        frame();
    }
}

TEST_F(build_trap, a_placed_tower_counts_until_it_dies_or_goes_and_a_map_s_own_defender_never_counts) {
    own_shop_card(30300);
    hero->m_data->add_mp(100.0f);
    open();
    choose(0);
    // The build action places it; mana regenerates meanwhile, so the fall is read at that frame.
    float mana = hero->m_data->get_mp(), fall = 0.0f;
    // The loop stops at the frame where the tower first appears, so fall holds that one frame's
    // change. The bound of 60 frames ends the wait if the build does not come.
    for (int i = 0; i < 60 && towers().empty(); ++i) {
        frame();
        fall = mana - hero->m_data->get_mp();
        mana = hero->m_data->get_mp();
    }
    ASSERT_EQ(towers().size(), 1u);
    game::unit_ex& placed = *towers().front();
    EXPECT_EQ(placed.m_camp, 0);
    EXPECT_EQ(run->m_trap_num, 1);
    // For example, if 0.5 mana comes back in the frame that takes 10, the fall reads 9.5 and
    // passes.
    EXPECT_NEAR(fall, 10.0f, 2.0f);  // a regeneration step may fall in the same frame

    game::unit_ex* own = unit_at(road_block, 3.0f);  // a map's defender, not the run's
    ASSERT_TRUE(own);
    kill(*own);
    // The wait gives the death time to be handled, so a count still at 1 means it was left out,
    // not that it is late.
    seconds(1.5f);
    EXPECT_EQ(run->m_trap_num, 1);

    kill(placed);
    seconds(1.5f);
    EXPECT_EQ(run->m_trap_num, 0);
    EXPECT_TRUE(towers().empty());
}

TEST_F(build_trap, a_tower_goes_on_the_faced_cell_else_beside_the_hero_and_each_one_gone_counts_once) {
    hero->m_data->add_mp(100.0f);
    const auto kit = root->m_item_manager->create_item(200010);
    // Position and direction are copied before the build, so the distances below are measured from
    // where the hero stood at that moment.
    const glm::vec3 at = hero->position();
    const glm::vec3 forward = hero->owner().get_transform().forward();
    // Building through the control needs no owned card and no open list. The 1 picks the kit's
    // value, which is the tower's unit id.
    control->build(kit.get(), 1);
    seconds(1.0f);
    ASSERT_EQ(towers().size(), 1u);
    game::unit_ex& first = *towers().front();
    const glm::vec3 to_first = first.position() - at;
    // A dot product of two unit vectors above 0.7 keeps the tower within about 45 degrees of the
    // hero's facing.
    EXPECT_GT(glm::dot(glm::normalize(to_first), forward), 0.7f) << "not ahead of the hero";
    EXPECT_GE(glm::length(to_first) - hero->m_radius, 1.0f);  // clear of the hero's body
    EXPECT_LE(glm::length(to_first), 3.0f);

    control->build(kit.get(), 1);  // the faced cell is taken now
    seconds(1.0f);
    ASSERT_EQ(towers().size(), 2u);
    // The order of towers() is not relied on: the second tower is whichever one is not the first.
    const game::unit_ex& second = *(towers()[0] == &first ? towers()[1] : towers()[0]);
    EXPECT_GE(glm::distance(second.position(), first.position()), 1.0f);
    EXPECT_LE(glm::distance(second.position(), at), 3.0f);
    EXPECT_EQ(second.m_camp, 0);
    EXPECT_EQ(run->m_trap_num, 2);

    // The weak pointer turns null once the unit is destroyed, so the loop can wait for that
    // without touching a dead object. 20 * 60 frames are 20 seconds at 60 a second; first must not
    // be used after the loop.
    const engine::weak<game::unit_ex> fallen(&first);
    kill(first);
    for (int i = 0; i < 20 * 60 && fallen.get(); ++i) frame();
    EXPECT_FALSE(fallen.get()) << "the fallen tower stayed";
    // From 2 the count must reach 1; taking off one for the death and one for the removal would
    // not leave 1.
    EXPECT_EQ(run->m_trap_num, 1);  // its death and its going count once
}

TEST_F(build_trap, a_placed_tower_shoots_an_enemy_in_its_range) {
    own_shop_card(30300);
    hero->m_data->add_mp(100.0f);
    control->build(root->m_item_manager->create_item(200010).get(), 1);
    seconds(1.0f);
    ASSERT_EQ(towers().size(), 1u);
    game::unit_ex& placed = *towers().front();

    game::unit_ex* slime = root->create_unit(100101101);
    ASSERT_TRUE(slime);
    // The tower stands in camp 0, so camp 1 makes the slime its enemy.
    slime->m_camp = 1;
    slime->owner().get_transform().set_position(placed.position() + glm::vec3(0.0f, 0.0f, 4.0f));
    const float hp = slime->m_data->get_hp();
    // Ends at the first loss of health or after 360 frames, which is 6 seconds.
    for (int i = 0; i < 6 * 60 && slime->m_data->get_hp() >= hp; ++i) frame();
    EXPECT_LT(slime->m_data->get_hp(), hp) << "the tower never shot";
}

TEST_F(build_trap, a_tower_cleared_unkilled_leaves_the_count_once) {
    own_shop_card(30300);
    hero->m_data->add_mp(100.0f);
    control->build(root->m_item_manager->create_item(200010).get(), 1);
    seconds(1.0f);
    ASSERT_EQ(run->m_trap_num, 1);
    // The tower leaves without being killed, so the count has to follow its removal, not a death.
    root->clear_unit();  // what a continue does
    frame();
    frame();
    EXPECT_EQ(run->m_trap_num, 0);
    EXPECT_TRUE(towers().empty());
}

TEST_F(build_trap, nothing_is_placed_without_a_kit_a_free_cell_or_a_whole_chain) {
    struct place_case {
        const char* what;
        std::function<void()> act;
        // Null means that the case checks no message; it does not claim that the log stays empty.
        const char* logged;
    };
    // The case that fills the cells comes last, because its road blocks stay on the map and would
    // stop a build in a later case.
    const place_case cases[] = {
        {"the work pose", [this] { control->work_state(); }, nullptr},
        {"a kit without that level",
         [this] { control->build(root->m_item_manager->create_item(200010).get(), 7); },
         "build: kit 200010 has no value 7"},
        {"no kit", [this] { control->build(nullptr); }, "build: no build kit"},
        {"every cell taken",
         [this] {
             const glm::vec3 at = hero->position();
             // Seven by seven cells around the hero's own: at x = 5.4 the floor is 5, so the
             // blocks run from 2 to 8. That covers the 3 units within which the placing test above
             // expects a tower.
             for (int dx = -3; dx <= 3; ++dx)
                 for (int dz = -3; dz <= 3; ++dz)
                     if (game::unit_ex* u = root->create_unit(road_block))
                         u->owner().get_transform().set_position(
                             {std::floor(at.x) + static_cast<float>(dx), 0.0f, std::floor(at.z) + static_cast<float>(dz)});
             control->build(root->m_item_manager->create_item(200010).get(), 1);
         },
         "build: no free cell"},
    };
    // Mana is raised once for all the cases. The exact comparison after a second of play holds
    // only while regeneration has nothing left to add.
    hero->m_data->add_mp(100.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        const float mana = hero->m_data->get_mp();
        c.act();
        seconds(1.0f);
        EXPECT_TRUE(towers().empty());
        EXPECT_EQ(run->m_trap_num, 0);
        EXPECT_FLOAT_EQ(hero->m_data->get_mp(), mana);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
}

// A row needs a whole chain. Card 30300 names unlock row 3 through m_skill, the unlock names item
// 200010, the item's value at the card's quality is a unit id, and that unit's first skill gives
// the cost. Each case breaks one link and expects the message for that link.
TEST_F(build_trap, a_card_whose_chain_breaks_makes_no_row) {
    auto& data = game::game_data::instance();
    struct chain_case {
        const char* what;
        std::function<void()> arrange;
        const char* logged;
    };
    const chain_case cases[] = {
        {"no unlock row",
         [&] {
             game::s_t_shop_card broken = *data.get_t_shop_card(30300);
             broken.m_skill = 999;
             data.m_shop_card.push_back(broken);
             // The run gets the card stored in the table, not the local copy, which ends with the
             // lambda.
             run->add_shop_card(data.m_shop_card.back());
         },
         "ui_build_trap: no unlock row 999"},
        {"the unlock names no item",
         [&] {
             data.m_first_unlock.find(3)->m_item_id = 999999;
             own_shop_card(30300);
         },
         "ui_build_trap: no kit item 999999"},
        {"the kit has no value for the quality",
         [&] {
             // Two values leave the indexes 0 and 1, so card 30301 of quality 2 finds nothing at
             // index 2.
             data.m_items.find(200010)->m_values.resize(2);
             own_shop_card(30301);
         },
         "ui_build_trap: kit 200010 has no value 2"},
        {"the kit's value names no unit",
         [&] {
             data.m_items.find(200010)->m_values.at(1) = "999";
             own_shop_card(30300);
         },
         "ui_build_trap: kit 200010 names no unit 999"},
        {"the trap unit has no skill",
         [&] {
             data.m_unit.find(tower)->m_skills.clear();
             own_shop_card(30300);
         },
         "ui_build_trap: unit 700200010 has no skill"},
        {"the trap's skill has no row",
         [&] {
             data.m_unit.find(tower)->m_skills = {999};
             own_shop_card(30300);
         },
         "ui_build_trap: unit 700200010 names no skill 999"},
    };
    // These are copies, not references: the cases change the rows inside the one game_data
    // instance, and the end of each pass writes the copies back, so a broken link does not reach
    // the next case.
    const game::s_t_first_unlock unlock = *data.get_t_first_unlock(3);
    const game::s_t_item kit = *data.get_t_item(200010);
    const game::s_t_unit unit = *data.get_t_unit(tower);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        control->m_survival = std::make_shared<game::unit_survival_mode>(*hero);
        run = control->m_survival.get();
        c.arrange();
        // Cleared after the arranging, so the message found below comes from opening the list.
        log.clear();
        open();
        EXPECT_TRUE(screen("ui_build_trap/frame/root").children().empty());
        EXPECT_TRUE(shown("ui_build_trap/frame/none"));
        EXPECT_TRUE(log.contains(c.logged));
        traps().close();
        frame();
        *data.m_first_unlock.find(3) = unlock;
        *data.m_items.find(200010) = kit;
        *data.m_unit.find(tower) = unit;
    }
}

}  // namespace
}  // namespace hero_test
