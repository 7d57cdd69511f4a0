// The target finder's decision, what its sphere lists, and the hearing sphere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_sensor.h"
#include "game/units/ai_fixture.h"
#include "game/combat/skill_manager.h"
#include "game/units/ai/hearing.h"

namespace {

using ai_test::ai_world;
using game::ai_type;
using finder_test = ai_world;

// The values are indexes into the units vector of the test below; none is -1 and has to be tested
// for before indexing.
enum who { none = -1, near_a = 0, far_b = 1, hidden_h = 2, twin = 3 };

// A record to put into the finder's list by hand. A threat of 0 stands for a unit that is listed
// but has not earned any.
struct listed {
    who unit;
    float threat = 0.0f;
};

// One decision: what the finder is given, whom it must take, and whether it goes on searching. The
// last two fields default to none, so most rows leave them out.
struct decision_case {
    std::string name;
    ai_type type;
    std::int32_t skill_id;  // 0: no current skill
    std::vector<listed> list;
    who expected;
    bool still_searching;
    who summoner_holds = none;  // the summoner's finder holds this one
    who hero = none;            // the profile's hero
};

TEST_F(finder_test, decisions_by_type_range_sight_threat_summoner_and_hunter) {
    // The owner stands at z = 3 south of the inner wall; the hidden one is behind it.
    auto& owner = spawn(ai_test::soldier_id, {0, 0, 3});
    // In the order of the enum. From the owner at {0, 0, 3} they stand 2, 4, 6 and 2 metres away,
    // so near_a and twin are at exactly equal distance and only the list order can part them.
    std::vector<game::unit_ex*> units{&spawn(ai_test::dummy_id, {0, 0, 1}), &spawn(ai_test::dummy_id, {4, 0, 3}),
                                      &spawn(ai_test::dummy_id, {0, 0, 9}), &spawn(ai_test::dummy_id, {2, 0, 3})};
    auto& summoner = spawn(ai_test::soldier_id, {-6, 0, -6});
    auto& control = ai(owner);
    auto& finder = *control.m_ai_find_target;
    auto& summoner_finder = *ai(summoner).m_ai_find_target;
    // Threat is weighed before distance: far_b with 5 at 4 metres beats near_a with 0 at 2 metres.
    // Whether the search ends is a separate result from whom it takes: the defense row with a
    // hidden unit in skill range takes nobody and still stops, while the defense rows without a
    // skill take a target and keep searching.
    const std::vector<decision_case> cases{
        {"skill in range: the nearest, settled", ai_type::defense, ai_test::strike_id, {{near_a}, {far_b}}, near_a, false},
        {"no skill: the nearest, not the first", ai_type::defense, 0, {{far_b}, {near_a}}, near_a, true},
        {"equal distance: the earlier listed", ai_type::defense, 0, {{twin}, {near_a}}, twin, true},
        {"threat beats distance", ai_type::defense, 0, {{near_a}, {far_b, 5}}, far_b, true},
        {"in range but hidden: none", ai_type::defense, ai_test::shot_id, {{hidden_h}}, none, false},
        {"a hidden threat is never taken", ai_type::defense, 0, {{hidden_h, 9}}, none, true},
        {"charge without a skill holds nothing", ai_type::charge, 0, {{near_a}}, none, true},
        {"charge with the target in range", ai_type::charge, ai_test::strike_id, {{near_a}}, near_a, false},
        {"charge out of range", ai_type::charge, ai_test::strike_id, {{far_b}}, none, true},
        {"summoned: the summoner's target", ai_type::defense, 0, {{far_b}}, near_a, true, near_a},
        {"hunter: the hero anywhere", ai_type::hunter, 0, {}, far_b, false, none, far_b},
        {"hunter with something in range takes it", ai_type::hunter, ai_test::strike_id, {{near_a}}, near_a, false, none, far_b},
    };
    for (const decision_case& c : cases) {
        SCOPED_TRACE(c.name);
        control.m_ai_type = c.type;
        // The owner is shared by all rows, so skill, summoner, hero and list are set afresh each
        // time; a leftover from the row before would change the decision.
        control.m_skill = nullptr;
        if (c.skill_id) {
            control.m_skill = game::skill_manager::create_skill(c.skill_id, 0);
            // A skill is bound to its user before the finder may ask about its range.
            control.m_skill->init(&owner, c.skill_id);
        }
        owner.m_summoner = nullptr;
        summoner_finder.m_target_unit.reset();
        if (c.summoner_holds != none) {
            owner.m_summoner = &summoner;
            // The summoner's finder is given its target directly; what is under test is only
            // whether the summoned owner takes it over.
            summoner_finder.m_target_unit = game::skill_target{units[c.summoner_holds], 0.0f};
        }
        root->m_player->m_unit = c.hero == none ? nullptr : units[c.hero];
        // The list is rebuilt by hand in the row's order. No frame is stepped inside this loop, so
        // the sphere adds nothing of its own.
        finder.m_targets.clear();
        for (const listed& l : c.list) finder.set_target_enmity(*units[l.unit], l.threat);
        finder.start_search();
        // Called directly after start_search(), so the decision is made at once instead of after
        // the interval.
        finder.find_target();
        EXPECT_EQ(finder.get_target(), c.expected == none ? nullptr : units[c.expected]);
        EXPECT_EQ(finder.m_find, c.still_searching);
        // The flag and the finder's object must agree: a finder that has settled switches its
        // object off, and its sphere with it.
        EXPECT_EQ(finder.owner().active_self(), c.still_searching);
    }
}

TEST_F(finder_test, the_support_is_the_last_listed_friend_holding_a_target_and_stays_until_another) {
    auto& owner = spawn(ai_test::soldier_id, {0, 0, 3});
    // Its finder is set to hold a target in every row, so when it is passed over the reason is its
    // camp and not an empty hand.
    auto& enemy = spawn(ai_test::soldier_id, {0, 0, 1});  // with a finder of its own
    std::vector<game::unit_ex*> friends;
    for (int i = 0; i < 4; ++i) friends.push_back(&spawn(ai_test::soldier_id, {-4.0f + 2.0f * i, 0, 5}));
    owner.m_camp = 0;
    enemy.m_camp = 1;
    for (game::unit_ex* f : friends) f->m_camp = 0;
    auto& finder = *ai(owner).m_ai_find_target;
    // Without a skill the owner does not settle on an attack and goes on looking, which is the
    // state in which support is wanted.
    ai(owner).m_skill = nullptr;
    auto finder_of = [](game::unit_ex& u) { return ai(u).m_ai_find_target.get(); };
    // Units are given by number: friends from 0, the enemy as -1. The hunter and dead fields use
    // -1 for nobody.
    struct support_case {
        std::string name;
        std::vector<int> listed;   // friends by index; -1 the enemy
        std::vector<int> holding;  // whose finders hold a target
        int hunter = -1;           // a friend whose controller hunts
        int dead = -1;
        int expected;  // friend by index, -1 the enemy's finder, -2 no support yet
    };
    // The rows run in order on one finder and the support carries over, so they cannot be
    // shuffled: the last two expect friend 2 only because the row before them chose it. In the
    // second row friend 3 is listed last but holds nothing, so the choice falls on friend 1,
    // listed just before.
    const std::vector<support_case> cases{
        {"none yet", {0, 1}, {}, -1, -1, -2},
        {"the last listed that holds one", {0, 2, 1, 3}, {0, 1, 2}, -1, -1, 1},
        {"list order, not place", {2, 0}, {0, 2}, -1, -1, 0},
        {"a hunter's is no support", {1, 3}, {1, 3}, 3, -1, 1},
        {"nor a dead friend's", {2, 0}, {0, 2}, -1, 0, 2},
        {"nor the enemy's: the last support stays", {-1, 3}, {}, -1, -1, 2},
        {"none holds: the last support stays", {0, 1, 3}, {}, -1, -1, 2},
    };
    for (const support_case& c : cases) {
        SCOPED_TRACE(c.name);
        for (game::unit_ex* f : friends) {
            finder_of(*f)->m_target_unit.reset();
            ai(*f).m_ai_type = ai_type::defense;
            // Brings back a friend killed by an earlier row.
            f->m_data->m_hp = 10.0f;
        }
        finder_of(enemy)->m_target_unit = game::skill_target{&owner, 0.0f};
        for (int h : c.holding) finder_of(*friends[h])->m_target_unit = game::skill_target{&enemy, 0.0f};
        if (c.hunter >= 0) ai(*friends[c.hunter]).m_ai_type = ai_type::hunter;
        finder.m_targets.clear();
        for (int l : c.listed) finder.set_target_enmity(l < 0 ? enemy : *friends[l], 0.0f);
        // Killed only after the listing, so the dead friend's record is in the list and the
        // decision itself has to pass over it.
        if (c.dead >= 0) friends[c.dead]->m_data->m_hp = 0.0f;
        finder.start_search();
        finder.find_target();
        const game::ai_find_target* expected =
            c.expected == -2 ? nullptr : c.expected == -1 ? finder_of(enemy) : finder_of(*friends[c.expected]);
        EXPECT_EQ(finder.get_support_target(), expected);
    }
}

TEST_F(finder_test, the_sphere_lists_bodies_only_and_decides_only_while_active) {
    auto& owner = spawn(ai_test::soldier_id, {0, 0, -14});
    // 3 metres from the owner, so its body is inside the sphere; it should be the only unit
    // listed.
    auto& near = spawn(ai_test::dummy_id, {3, 0, -14});
    // Its own sphere overlaps the owner's; its body stands outside.
    auto& other = spawn(ai_test::soldier_id, {-14, 0, -14});
    other.m_camp = 0;
    auto& control = ai(owner);
    auto& finder = *control.m_ai_find_target;
    frames(10);  // a soldier without a target searches every frame
    // Asserted, since the next line reads the first record.
    ASSERT_EQ(finder.m_targets.size(), 1u);
    EXPECT_EQ(finder.m_targets[0].m_unit.get(), &near);
    EXPECT_EQ(control.m_skill_target.get(), &near);

    // Inactive, it decides nothing even with searching left on.
    control.set_enabled(false);
    finder.m_target_unit.reset();
    finder.owner().set_active(false);
    // Set after the object is switched off, so the searching flag and the active state disagree on
    // purpose; the active state must win.
    finder.m_find = true;
    frames(12);
    EXPECT_FALSE(finder.m_target_unit.has_value());
}

TEST_F(finder_test, threat_from_outside_is_kept_until_death_and_an_invisible_unit_is_no_target) {
    auto& owner = spawn(ai_test::soldier_id, {0, 0, -14});
    // 16 metres off, so the sphere does not reach it and only the threat can list it.
    auto& far_attacker = spawn(ai_test::dummy_id, {16, 0, -14});
    auto& finder = *ai(owner).m_ai_find_target;
    finder.set_target_enmity(far_attacker, 7.0f);
    // A second strike adds to the unit's record, 7 + 1 = 8, and does not make a second one.
    finder.set_target_enmity(far_attacker, 1.0f);
    ASSERT_EQ(finder.m_targets.size(), 1u);
    EXPECT_FLOAT_EQ(finder.m_targets[0].m_enmity, 8.0f);
    finder.start_search();
    finder.find_target();
    EXPECT_EQ(finder.get_target(), &far_attacker);
    far_attacker.m_data->add_buffer(&far_attacker, 0, 0);
    far_attacker.m_activate = false;  // not an enemy any more
    // The target is judged again when it is read: no search has run since the unit was switched
    // off, yet get_target() already gives null.
    EXPECT_EQ(finder.get_target(), nullptr);
    far_attacker.m_activate = true;
    far_attacker.m_data->m_hp = 0.0f;
    // Forgetting the dead must clear both places that remember a unit, the list and the held
    // target.
    finder.update_targets();
    EXPECT_TRUE(finder.m_targets.empty());
    EXPECT_FALSE(finder.m_target_unit.has_value());
}

TEST_F(finder_test, a_noise_sends_the_bodies_inside_to_search_there_but_not_units_whose_finder_reaches_it) {
    // 3 metres from the noise, with its finder not sent out by the test; the distant one, 9 metres
    // from it, is the contrast.
    auto& close = spawn(ai_test::soldier_id, {3, 0, -14});
    auto& distant = spawn(ai_test::soldier_id, {-9, 0, -14});
    ai(distant).find_enemy();  // its finder sphere is out and overlaps the noise
    const glm::vec3 noise{0, 0, -14};
    engine::object& o = w.create_object("noise");
    o.get_transform().set_position(noise);
    // Placed before the component is added, so the hearing sphere does its work at the noise and
    // not at the world's origin.
    o.add_component<game::hearing>();
    frames(3);
    EXPECT_EQ(ai(close).m_target_pos, noise);
    EXPECT_FLOAT_EQ(ai(close).m_search_time, 5.0f);
    // Both values are checked because a unit sent to the noise has both set: the place to go and
    // the 5 seconds to search there.
    EXPECT_EQ(ai(distant).m_search_time, 0.0f);
    EXPECT_NE(ai(distant).m_target_pos, noise);
}

// What the finder's object hears from its sphere, in order.
struct crossings : engine::component {
    // True for entering, false for leaving. The order is kept because replaying the crossings in
    // another order can give another list.
    std::vector<std::pair<bool, engine::component*>> events;
    void on_trigger_enter(engine::component& other) override { events.emplace_back(true, &other); }
    void on_trigger_exit(engine::component& other) override { events.emplace_back(false, &other); }
};

// The list as the finder's rules read it when each crossing is heard on its own: the dead
// forgotten first, an entering unit listed once with its threat, a leaving one losing its record.
void hear_one_by_one(std::vector<game::skill_target>& list, const game::unit_ex& owner, bool entering,
                     engine::component& other) {
    // A collider that belongs to no unit gives null and leaves the list as it is. The owner's own
    // body is ignored on entering, or the finder would list its owner.
    game::unit_ex* u = game::body_unit(other);
    if (!u || (entering && u == &owner)) return;
    // This has to come before the lookup. A dead unit with threat 5 that crosses into the sphere
    // first loses its old record and is then listed anew at the end with threat 0; looked up
    // first, it would keep the 5.
    std::erase_if(list, [](const game::skill_target& t) { return !t.m_unit.get() || t.m_unit->is_die(); });
    auto it = std::find_if(list.begin(), list.end(), [u](const game::skill_target& t) { return t.m_unit.get() == u; });
    if (entering && it == list.end()) list.push_back({u, 0.0f});
    // The threat goes with the record, so a unit that leaves and comes back starts again from 0.
    if (!entering && it != list.end()) list.erase(it);
}

TEST_F(finder_test, a_crowd_crossing_the_sphere_together_is_listed_as_if_heard_one_by_one) {
    auto& owner = spawn(ai_test::soldier_id, {0, 0, -5});
    auto& control = ai(owner);
    control.set_enabled(false);  // the finder alone decides, with no skill, so it keeps searching
    control.m_skill = nullptr;
    auto& finder = *control.m_ai_find_target;
    // Sits on the same object as the finder, so it hears the crossings the finder hears and in the
    // same order.
    auto& heard = finder.owner().add_component<crossings>();
    std::vector<game::unit_ex*> crowd;
    // A fixed seed makes the random crowd repeat from run to run, so a failing step can be found
    // again.
    std::mt19937 rng(32);
    auto somewhere = [&] {
        // From the owner's side to beyond its 10 m reach, inside the arena.
        std::uniform_real_distribution<float> x(-9.0f, 9.0f), z(-18.0f, 4.0f);
        return glm::vec3(x(rng), 0, z(rng));
    };
    for (int i = 0; i < 40; ++i) crowd.push_back(&spawn(ai_test::dummy_id, somewhere(), false));
    // The first frames fill the list with whoever already stands inside, before any step is
    // compared.
    finder.start_search();
    frames(2);

    // The decision interval in frames at 60 a second; 0.1 seconds would be 6. Rounded and not cut,
    // because a float product just under a whole number would otherwise lose a frame.
    const int decision_frames = static_cast<int>(std::lround(game::ai_find_target::decision_interval * 60));
    std::size_t most_at_once = 0;
    bool some_left = false;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        std::uniform_int_distribution<int> pick(0, 9);
        for (game::unit_ex* u : crowd) {
            const int roll = pick(rng);
            // Of ten rolls, three move the unit, one strikes, one toggles life and death, and five
            // do nothing, so moves, threats and deaths fall together within one step.
            if (roll < 3) {
                u->get_transform().set_position(somewhere());
                // The position was written straight to the transform, so the controller has to be
                // told or its body would stay at the old place.
                u->m_unit_controller->sync_transform();
            } else if (roll == 3) {
                finder.set_target_enmity(*u, 1.0f + static_cast<float>(step));  // struck from anywhere
            } else if (roll == 4) {
                u->m_data->m_hp = u->m_data->m_hp > 0.0f ? 0.0f : 10.0f;  // falls, or stands again
            }
        }
        // Off for one step in seven: steps 3, 10, 17 and so on, and back on at 4, 11, 18. The
        // return makes many units enter in a single poll.
        if (step % 7 == 3) finder.owner().set_active(false);  // off: the sphere forgets what it touched
        if (step % 7 == 4) finder.start_search();             // back: the whole crowd inside enters
        // Taken after the strikes and before the frames, so the copy holds what the finder starts
        // from and the crossings heard from here on are the only news.
        std::vector<game::skill_target> expected = finder.m_targets;
        heard.events.clear();
        frames(decision_frames);
        for (auto& [entering, other] : heard.events) hear_one_by_one(expected, owner, entering, *other);
        // Only a finder that is out has decided and swept its list. During a step spent switched
        // off, units that died keep their records, and the expected list must keep them too.
        if (finder.owner().active_self())  // it decided, forgetting the dead first
            std::erase_if(expected, [](const game::skill_target& t) { return t.m_unit->is_die(); });
        // Asserted, because the loop below indexes the finder's list by the expected size.
        ASSERT_EQ(finder.m_targets.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Compared place by place and not as a set, since the order of the list settles equal
            // distances.
            EXPECT_EQ(finder.m_targets[i].m_unit.get(), expected[i].m_unit.get()) << "record " << i;
            EXPECT_FLOAT_EQ(finder.m_targets[i].m_enmity, expected[i].m_enmity) << "record " << i;
        }
        most_at_once = std::max(most_at_once, heard.events.size());
        some_left |= std::any_of(heard.events.begin(), heard.events.end(), [](const auto& e) { return !e.first; });
    }
    // Guards against an empty pass: the random walk must have brought more than ten crossings into
    // one poll and at least one exit.
    EXPECT_GT(most_at_once, 10u);
    EXPECT_TRUE(some_left);
}

TEST_F(finder_test, units_whose_two_bodies_cross_apart_are_listed_as_if_heard_one_by_one) {
    // Each unit carries a crate of its own 4 m beside its capsule, so that in one poll a unit may
    // enter by one body and leave by the other, in either order, or enter by both.
    auto& owner = spawn(ai_test::soldier_id, {0, 0, -5});
    auto& control = ai(owner);
    control.set_enabled(false);
    control.m_skill = nullptr;
    auto& finder = *control.m_ai_find_target;
    auto& heard = finder.owner().add_component<crossings>();
    // Read from the unit's own data, so the ring the crowd moves on follows the sphere if the
    // range changes.
    const float reach = owner.m_data->m_t_unit->m_find_range;
    std::mt19937 rng(33);
    std::uniform_real_distribution<float> side(-1.0f, 1.0f);
    std::vector<game::unit_ex*> crowd;
    for (int i = 0; i < 24; ++i) {
        auto& u = spawn(ai_test::dummy_id, {0, 0, -5}, false);
        auto& crate = u.owner().add_component<engine::box_collider>();
        crate.set_size({2, 1, 2});
        // Offset in x only, so the crate lies toward one side and, with the unit near the edge,
        // often falls inside while the capsule is outside, or the reverse.
        crate.set_center({4, 0.5f, 0});
        crowd.push_back(&u);
    }
    finder.start_search();
    const int decision_frames = static_cast<int>(std::lround(game::ai_find_target::decision_interval * 60));
    int mixed_polls = 0;
    for (int step = 0; step < 80; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // Around the edge of the sphere, where the crate and the capsule often lie either side.
        for (game::unit_ex* u : crowd) {
            // The small shift keeps a draw of zero on both axes from being normalised, which would
            // divide by zero.
            const glm::vec2 d = glm::normalize(glm::vec2(side(rng), side(rng)) + glm::vec2(1e-3f, 0.0f));
            // Between 3 metres inside the edge and 3 metres outside it, with the crate reaching 4
            // metres to the side, so that one move can carry the two bodies across in opposite
            // ways.
            const float r = reach + 3.0f * side(rng);
            u->get_transform().set_position({d.x * r, 0, -5 + d.y * r});
            u->m_unit_controller->sync_transform();
            // About one draw in ten, so some units carry a threat that a leaving body has to
            // erase.
            if (side(rng) > 0.8f) finder.set_target_enmity(*u, 1.0f);
        }
        std::vector<game::skill_target> expected = finder.m_targets;
        heard.events.clear();
        frames(decision_frames);
        // The rule is applied per body, not per unit: if the crate enters and then the capsule
        // leaves, the unit is listed and then dropped; in the other order it ends up listed.
        for (auto& [entering, other] : heard.events) hear_one_by_one(expected, owner, entering, *other);
        ASSERT_EQ(finder.m_targets.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(finder.m_targets[i].m_unit.get(), expected[i].m_unit.get()) << "record " << i;
            EXPECT_FLOAT_EQ(finder.m_targets[i].m_enmity, expected[i].m_enmity) << "record " << i;
        }
        // A unit heard both entering and leaving in one poll.
        for (game::unit_ex* u : crowd) {
            bool in = false, out = false;
            for (auto& [entering, other] : heard.events)
                if (game::body_unit(*other) == u) (entering ? in : out) = true;
            if (in && out) {
                // Counts polls and not units, hence the break: each step adds at most one, and
                // more than 20 of the 80 are wanted below.
                ++mixed_polls;
                break;
            }
        }
    }
    EXPECT_GT(mixed_polls, 20);
}

// What a fight looked like, frame by frame: each unit's place and whether its finder was out.
struct recorded_frame {
    // Both vectors follow the order of the fighters, so index i is the same unit in every frame
    // and in the replay.
    std::vector<glm::vec3> places;
    std::vector<bool> searching;
};

// Lists what the colliders of its object's sphere report, as the finder lists bodies, with
// every event in order.
struct listing : engine::component {
    std::vector<const engine::component*> listed;
    std::vector<std::pair<bool, const engine::component*>> events;
    void on_trigger_enter(engine::component& other) override {
        // The cast to collider is tested first, so the second one only runs on a real collider.
        // Triggers are left out, since the finder lists bodies and not other units' spheres.
        if (dynamic_cast<engine::collider*>(&other) && !static_cast<engine::collider&>(other).is_trigger()) {
            events.emplace_back(true, &other);
            if (std::find(listed.begin(), listed.end(), &other) == listed.end()) listed.push_back(&other);
        }
    }
    void on_trigger_exit(engine::component& other) override {
        // An exit of something that was not listed, such as another trigger, leaves no event, so
        // the recorded exits match the recorded entries.
        if (std::find(listed.begin(), listed.end(), &other) == listed.end()) return;
        events.emplace_back(false, &other);
        std::erase(listed, &other);
    }
    // Ordered by address, so two lists compare as sets whatever order their members came in.
    std::vector<const engine::component*> sorted() const {
        auto s = listed;
        std::sort(s.begin(), s.end());
        return s;
    }
};

TEST_F(finder_test, the_polled_sphere_lists_what_a_trigger_sphere_listed_over_a_recorded_fight) {
    // Two camps of soldiers charge each other across the arena.
    std::vector<game::unit_ex*> fighters;
    for (int i = 0; i < 12; ++i) {
        auto& u = spawn(ai_test::soldier_id, {-6.0f + 2.0f * (i % 6), 0, i < 6 ? -17.0f : -7.0f});
        u.m_camp = i < 6 ? 0 : 1;
        fighters.push_back(&u);
    }
    std::vector<recorded_frame> fight;
    // The fight is played once with everything running and only its outcome kept, so the three
    // kinds of sphere can be compared on the same movement.
    for (int f = 0; f < 240; ++f) {
        frames(1);
        recorded_frame r;
        for (game::unit_ex* u : fighters) {
            r.places.push_back(u->get_transform().position());
            r.searching.push_back(ai(*u).m_ai_find_target->owner().active_self());
        }
        fight.push_back(std::move(r));
    }
    // All fighters are the same soldier, so the range of the first serves for them all.
    const float range = fighters[0]->m_data->m_t_unit->m_find_range;

    // The fight again, bodies only: each with a trigger sphere, a sensor polled every frame and
    // one polled at the finder's rate, each on its own child, out while the finder was.
    engine::world replay;
    replay.set_fixed_delta_time(1.0f / 60);  // one trigger step a frame
    struct body {
        engine::object* unit;
        engine::object* trigger;
        engine::object* every_frame;
        engine::object* decisions;
    };
    std::vector<body> bodies;
    // Each child gets a listing of its own, so one sphere's events do not mix with another's on
    // the same unit.
    auto child = [](engine::object& unit, const char* name) -> engine::object& {
        engine::object& o = unit.create_child(name);
        o.add_component<listing>();
        return o;
    };
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        engine::object& unit = replay.create_object("unit");
        unit.get_transform().set_position(fight[0].places[i]);
        unit.add_component<engine::character_controller>().set_center({0, 1, 0});
        body b{&unit, &child(unit, "trigger"), &child(unit, "every_frame"), &child(unit, "decisions")};
        auto& sphere = b.trigger->add_component<engine::sphere_collider>();
        // Same centre and radius as the two sensors below; the comparison means something only
        // while all three cover the same space.
        sphere.set_trigger(true);
        sphere.set_center({0, 1, 0});
        sphere.set_radius(range);
        for (engine::object* o : {b.every_frame, b.decisions}) {
            auto& sensor = o->add_component<engine::sphere_sensor>();
            sensor.set_center({0, 1, 0});
            sensor.set_radius(range);
        }
        bodies.push_back(b);
    }
    const int decision_frames = static_cast<int>(std::lround(game::ai_find_target::decision_interval * 60));
    int compared = 0;
    for (std::size_t f = 0; f < fight.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        // Every unit is placed and switched before the world steps, so no sphere sees some units
        // in the old frame and others in the new.
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            bodies[i].unit->get_transform().set_position(fight[f].places[i]);
            for (engine::object* o : {bodies[i].trigger, bodies[i].every_frame, bodies[i].decisions})
                o->set_active(fight[f].searching[i]);
        }
        replay.step(1.0f / 60);  // the trigger step reads the places just set
        for (body& b : bodies) {
            // While the finder was in, its spheres are off as well, so there is nothing to poll or
            // compare.
            if (!b.trigger->active_self()) continue;
            // Polled after the step, with the units still where the trigger step saw them, so both
            // have looked at the same places.
            b.every_frame->get_component<engine::sphere_sensor>()->poll();
            const auto& trigger = *b.trigger->get_component<listing>();
            const auto& polled = *b.every_frame->get_component<listing>();
            // The events pile up from the first frame, so every comparison covers the whole
            // history so far. A size mismatch does not stop the test, which is why the loop below
            // runs to the shorter of the two.
            EXPECT_EQ(polled.events.size(), trigger.events.size());
            for (std::size_t e = 0; e < std::min(polled.events.size(), trigger.events.size()); ++e) {
                EXPECT_EQ(polled.events[e].first, trigger.events[e].first);
                EXPECT_EQ(polled.events[e].second, trigger.events[e].second);
            }
            if (f % decision_frames == 0) {
                b.decisions->get_component<engine::sphere_sensor>()->poll();
                // A body that comes and goes between two of these polls is not seen by them, so
                // only the resulting list is compared here, without events or order.
                EXPECT_EQ(b.decisions->get_component<listing>()->sorted(), trigger.sorted());
                ++compared;
            }
        }
    }
    // The fight made the lists come and go, and the finders go in and out.
    std::size_t events = 0, leaving = 0;
    for (const body& b : bodies)
        for (const auto& [entering, other] : b.trigger->get_component<listing>()->events) {
            ++events;
            if (!entering) ++leaving;
        }
    // These last checks keep the comparison from passing on a fight where nothing happened: there
    // must be many crossings, some exits, a change in who was searching, and over a hundred lists
    // compared at the finder's rate.
    EXPECT_GT(events, 100u);
    EXPECT_GT(leaving, 0u);
    EXPECT_NE(fight.front().searching, fight.back().searching);
    EXPECT_GT(compared, 100);
}

}  // namespace
