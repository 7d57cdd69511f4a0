// The hero's death, defeat, revival and reset for a new map, and one whole fight from a kill to
// the cleared map.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/services/analytics.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_drop.h"
#include "game/profile/item_manager.h"
#include "game/ui/ui_defeated.h"
#include "game/ui/ui_manager.h"
#include "game/units/unit_bean.h"
#include "game/units/unit_interact.h"
#include "game/world/scene_manager.h"
#include "hero_world.h"

namespace hero_test {
namespace {

// A world with a hero in it is pushed through death, defeat, revival and restart, and what each
// leaves behind is read back. Tests reach a death through the controls' die(), through the
// fixture's kill(), or through strike(), which sends a skill through damage resolution. Effects
// come at two speeds: flags on the unit and its controls are read straight after the call, while
// bus messages and object removal are read after frames have run. The last test chains the stages
// in one world, so each of its stages starts from the state the one before it left.
class hero_death : public hero_world {
protected:
    // Skill ids handed to create_skill through strike: the first for blows by the hero, the second
    // for blows by a knight.
    static constexpr std::int32_t hero_blow = 10000100, knight_blow = 20000500;
    // One blow of the skill from `by` on `target`, as an effect object hands it over.
    static void strike(game::unit_ex& by, game::unit_ex& target, std::int32_t skill_id) {
        // Each call makes its own skill object, so no state kept in one blow's object carries over
        // to the next.
        auto blow = game::skill_manager::create_skill(skill_id, 1);
        blow->m_release = &by;
        target.m_invincibility_time = 0.0f;  // a blow each, as if each came after the last one's grace
        blow->release(target, target.get_name_pos(), 1.0f, "hit", "", true, 10.0f);
    }
    game::ui_manager& screens() { return *root->m_ui_manager; }
    // The path is looked up from the UI root, with slashes between parent and child. Callers use
    // the result without a check, so a renamed screen object breaks these tests at the lookup.
    engine::object* ui(const char* path) { return root->m_ui_root->find(path); }
    // The maxima are read from the unit's own data rather than written as numbers, so the check
    // still holds when the sample content or the hero's attributes change.
    void expect_full_bars() {
        game::unit_data& d = *hero->m_data;
        EXPECT_FLOAT_EQ(d.get_hp(), d.get_att(game::e_unit_attribute::e_max_hp));
        EXPECT_FLOAT_EQ(d.get_mp(), d.get_att(game::e_unit_attribute::e_max_mp));
        EXPECT_FLOAT_EQ(d.get_durability(), d.get_max_durability());
    }
};

TEST_F(hero_death, dying_in_chapter_5_reports_chapter_4_and_stops_the_hero) {
    // The reported number is one below the chapter being played: 5 gives the ending "_4".
    profile->m_play_chapter_id = 5;
    // Called directly with no frame after it, so the event, the flag and the animator bool must
    // all be set inside die() itself.
    control->die();
    const auto& events = g.w.service<engine::analytics>().events();
    ASSERT_FALSE(events.empty());
    // Just the ending is compared; the part of the name before "_die_main_chapter_" is left open.
    EXPECT_TRUE(events.back().name.ends_with("_die_main_chapter_4")) << events.back().name;
    EXPECT_FALSE(hero->m_activate);
    EXPECT_TRUE(hero->m_animator->get_bool("die"));
}

TEST_F(hero_death, the_defeat_closes_the_popups_and_opens_the_hud_only_when_it_is_closed) {
    for (const char* before : {"", "main_gui", "ui_main_chapter"}) {
        SCOPED_TRACE(before);
        screens().hide_ui();
        // The chapter screen is opened on top of the HUD, so that round begins with both shown and
        // the defeat has to take the upper one away.
        if (std::string_view(before) == "ui_main_chapter") screens().show("main_gui");
        if (*before) screens().show(before);
        // The popups are switched on as plain objects, not shown through the screen manager, so
        // the defeat must close them even though the manager was not asked to open them.
        ui("ui_double_select")->set_active(true);
        ui("ui_detailed/ui_item_detailed")->set_active(true);
        ui("ui_others/ui_confirm_buy")->set_active(true);
        // The message log keeps growing over the rounds, so the count is taken first and exactly
        // one more is expected afterwards.
        const int defeats = posted.count("game_defeated");
        control->defeated(game::e_defeated_reason::GuardFall);
        EXPECT_TRUE(screens().is_open("main_gui"));
        EXPECT_TRUE(ui("main_gui")->active_self());
        EXPECT_FALSE(ui("ui_main_chapter")->active_self());
        EXPECT_FALSE(ui("ui_double_select")->active_self());
        EXPECT_FALSE(ui("ui_detailed/ui_item_detailed")->active_self());
        EXPECT_FALSE(ui("ui_others/ui_confirm_buy")->active_self());
        EXPECT_TRUE(ui("ui_defeated")->active_self());
        EXPECT_EQ(ui("ui_defeated")->get_component<game::ui_defeated>()->m_reason,
                  game::e_defeated_reason::GuardFall);
        // The message is counted after two frames have given the bus time to hand it over; a
        // second copy would fail the check as well.
        frame();
        frame();
        EXPECT_EQ(posted.count("game_defeated"), defeats + 1);
    }
}

TEST_F(hero_death, a_revive_brings_the_body_back_with_full_bars_and_no_stun) {
    const auto& data = game::game_data::instance();
    // The hero dies in the middle of a survival run that holds two shop cards and one other card,
    // so the revival is tried with run state present.
    control->m_survival = std::make_shared<game::unit_survival_mode>();
    control->m_survival->m_shop_card = {{30200, data.get_t_shop_card(30200)}, {30100, data.get_t_shop_card(30100)}};
    control->m_survival->m_card = {{data.get_t_exp_flop(2), 1}};
    kill(*hero);
    EXPECT_FALSE(hero->m_unit_controller->enabled());
    // Set after the death and with no frame before the check, so nothing but revive() can have
    // cleared it.
    control->m_stun_time = 2.0f;
    hero->revive(1.0f);
    EXPECT_FALSE(hero->is_die());
    EXPECT_FLOAT_EQ(control->m_stun_time, 0.0f);
    EXPECT_TRUE(hero->m_unit_controller->enabled());
    expect_full_bars();
    kill(*hero);  // a second life ends again
    EXPECT_FALSE(hero->m_activate);
    EXPECT_TRUE(root->m_game_pause);
}

TEST_F(hero_death, restart_empties_the_lists_removes_the_drone_ends_the_run_and_saves) {
    game::unit_ex* drone = unit_at(slime, 2.0f);
    // The slime stands in the drone's slot, which gives restart a live unit to take away.
    control->m_uav = drone;
    game::item_manager& items = *root->m_item_manager;
    items.create_drop(hero->position(), items.create_item(5010100, 1, false), false);
    // The drop just made is the last in the manager's list. It is put into the hero's own list by
    // hand, as no pickup search has run here.
    control->m_drops.emplace_back(items.m_drops.back()->get_component<game::item_drop>());
    engine::object& spot = g.w.create_object("spot");
    control->add_interact(spot.add_component<game::unit_interact>());
    engine::object& bean_spot = g.w.create_object("bean");
    bean_spot.add_component<game::unit_bean>();
    // The bean is never handed to the controls by the test; it gets into the hero's list during
    // this frame. Without the frame the next assertion fails.
    frame();
    ASSERT_TRUE(control->has_bean());
    control->m_survival = std::make_shared<game::unit_survival_mode>();
    // Emptied so that the skills found later must have been built again by restart(). The reborn
    // count, durability and health below are likewise moved off the values expected at the end.
    hero->m_data->m_skills.clear();
    profile->m_reborn_count = 3;
    hero->m_data->set_durability(1.0f);
    hero->m_data->cost_hp(10.0f);
    const std::string save_key = game::game_data::instance().m_save_id();
    // With the old save gone, finding the key again proves that restart() wrote one.
    g.store.delete_key(save_key);

    control->restart();
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(hero->m_data->m_skills.empty());
    EXPECT_EQ(control->m_skill, hero->m_data->m_skills.front());  // queued; the controller starts it
    frame();
    frame();
    EXPECT_FALSE(control->m_uav);
    EXPECT_TRUE(control->m_drops.empty());
    EXPECT_TRUE(control->m_interacts.empty());
    EXPECT_FALSE(control->has_bean());
    EXPECT_TRUE(control->m_triggers.empty());
    EXPECT_FALSE(control->m_survival);
    const std::vector<std::int32_t>& row_skills = hero->m_data->m_t_unit->m_skills;
    // The equal size is asserted first because the loop indexes both lists. The order counts too:
    // skill i must have the id in place i of the unit's row.
    ASSERT_EQ(hero->m_data->m_skills.size(), row_skills.size());
    for (std::size_t i = 0; i < row_skills.size(); ++i) EXPECT_EQ(hero->m_data->m_skills[i]->m_id, row_skills[i]);
    EXPECT_EQ(profile->m_reborn_count, 0);
    EXPECT_TRUE(g.store.has_key(save_key));
    EXPECT_FALSE(hero->m_animator->get_bool("die"));
    EXPECT_EQ(posted.count("restart_ui_skill"), 1);
    EXPECT_EQ(posted.count("refresh_quick_bar"), 1);
    expect_full_bars();
}

// One fight: blows through damage resolution, the controls' operations called as the HUD will.
TEST_F(hero_death, a_fight_from_the_kill_to_the_cleared_map) {
    game::item_manager& items = *root->m_item_manager;
    game::scene_manager& map = *root->m_scene_tile;
    game::unit_ex* drone = unit_at(slime, 3.0f);
    control->m_uav = drone;

    // The kill: the knight's drops fall around the hero, the task and the credit are told.
    game::unit_ex* knight_unit = unit_at(knight, 1.0f);
    // Stays in force to the end of the test. The drops depend on the seed and on how many random
    // draws come before them, so a new draw in damage code can change them and trip the two
    // assertions on what was found.
    const engine::testing::seeded_random drops_drawn{1};  // blows that give a resource and a piece
    knight_unit->m_data->set_hp(30.0f);  // worn down already
    // The cap of 20 blows makes a knight that will not die a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 20 && !knight_unit->is_die(); ++i) strike(*hero, *knight_unit, hero_blow);
    ASSERT_TRUE(knight_unit->is_die());
    EXPECT_EQ(lines("task 1 " + std::to_string(knight)), 1);
    EXPECT_EQ(lines("kill_enemy"), 1);
    // Weak references are copied out because the manager's list shrinks as drops are collected.
    // Later an empty reference is the sign that a drop is gone.
    std::vector<engine::weak<game::item_drop>> drops;
    for (const auto& d : items.m_drops) drops.emplace_back(d->get_component<game::item_drop>());
    const auto kind = [](const engine::weak<game::item_drop>& d) { return d->m_item->type(); };
    const auto resource = std::find_if(drops.begin(), drops.end(),
                                       [&](const auto& d) { return kind(d) == game::e_item_type::e_item_res; });
    ASSERT_NE(resource, drops.end());
    // Filled in by is_res, which tells whether the item id is a resource and which slot it is
    // counted in.
    game::e_res_slot slot{};
    ASSERT_TRUE(game::player::is_res((*resource)->m_item->id(), slot));
    const int resource_before = profile->get_res(slot);
    const auto piece = std::find_if(drops.begin(), drops.end(), [&](const auto& d) {
        return !game::unit_player::flies_by_itself(kind(d));
    });
    ASSERT_NE(piece, drops.end());
    // The id is copied now, since the drop can no longer be asked once it has been picked.
    const std::int32_t piece_id = (*piece)->m_item->id();
    const int pieces_before = profile->get_item_num(piece_id);

    // Once open, the resource flies in by itself; the piece waits for the pick.
    seconds(1.5f);
    EXPECT_FALSE(*resource);
    EXPECT_GT(profile->get_res(slot), resource_before);
    ASSERT_TRUE(*piece);
    // The search runs before the pick and must report a drop in reach; the piece gets half a
    // second to arrive before it has to be gone.
    EXPECT_TRUE(control->find_drop());
    control->pick_drop();
    seconds(0.5f);
    EXPECT_FALSE(*piece);
    EXPECT_EQ(profile->get_item_num(piece_id), pieces_before + 1);

    // Blocked blows of a new knight break the weapon.
    game::unit_ex* second_knight = unit_at(knight, 1.5f);
    control->m_dffanse = true;
    control->m_dffanse_time = -100.0f;  // long begun: no perfect defence
    // Ends as soon as the weapon has no durability left; 500 blows is the bound if it never wears
    // out.
    for (int i = 0; i < 500 && hero->m_data->get_durability() > 0.0f; ++i) strike(*second_knight, *hero, knight_blow);
    EXPECT_EQ(hero->get_animator_int("weapon"), 3);
    frame();
    frame();
    // Searched from the newest message back, because earlier ones with the same name may carry
    // another value.
    const auto tip = std::find_if(posted.seen.rbegin(), posted.seen.rend(),
                                  [](const auto& m) { return m.first == "set_defense_tip"; });
    ASSERT_NE(tip, posted.seen.rend());
    EXPECT_EQ(tip->second, std::optional<bool>(true));

    // The hero dies, is defeated a second later and revives as the defeat screen revives it.
    kill(*hero);
    EXPECT_TRUE(root->m_game_pause);
    // Just past the one second delay. The pause was already on when the wait began, so the delay
    // has to run on during it.
    seconds(1.1f);
    engine::object* defeat = root->m_ui_root->find("ui_defeated");
    ASSERT_TRUE(defeat->active_self());
    EXPECT_EQ(defeat->get_component<game::ui_defeated>()->m_reason, game::e_defeated_reason::PlayerDied);
    EXPECT_EQ(posted.count("game_defeated"), 1);
    hero->revive(1.0f);
    hero->action("revive");
    // The death turned the pause on, and the test lifts it by hand before letting time run on.
    root->m_game_pause = false;
    seconds(0.2f);
    EXPECT_TRUE(hero->m_activate);
    EXPECT_FALSE(hero->is_die());

    // A dropped piece still lying, then the map is cleared.
    items.create_drop(hero->position() + glm::vec3(5.0f, 0.0f, 0.0f), items.create_item(5010100, 1, false), false);
    frame();
    // One more unit for the clearing to remove, besides the second knight and the drone.
    unit_at(slime, 6.0f);
    map.clear_all();
    frame();
    frame();
    EXPECT_TRUE(items.m_drops.empty());
    EXPECT_TRUE(root->map_object_root()->children().empty());
    EXPECT_TRUE(root->m_ui_root->find("prg_root")->children().empty());
    // Asserted before front() is read: the hero must outlive the clearing as the sole unit.
    ASSERT_EQ(root->m_units.size(), 1u);
    EXPECT_EQ(root->m_units.front().get(), hero);
    EXPECT_FALSE(control->m_uav);
    // A delayed action left in the queue would fire after the units it was meant for are gone.
    EXPECT_EQ(bus().get_delay_action_num(), 0);
    EXPECT_TRUE(control->m_drops.empty());
    EXPECT_TRUE(control->m_interacts.empty());
    EXPECT_TRUE(control->m_beans.empty());
    EXPECT_TRUE(control->m_triggers.empty());
    expect_full_bars();
}

}  // namespace
}  // namespace hero_test
