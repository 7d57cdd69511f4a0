// Map traps, chests and room volumes: what each does to the units that meet it.
#include "game/world/scene_traps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/ui/floating_text_display.h"
#include "game/core/cmessage_center.h"
#include "game/data/game_data.h"
#include "game/units/ai/unit_move.h"
#include "game/units/core/unit_data.h"
#include "game/units/effect_fixture.h"
#include "game/units/skills/effect_components.h"
#include "game/world/unit_create.h"

namespace {

// Id under which the fixture stores a boss-ranked copy of unit row 100; pass it to target() to get
// a unit that counts as a boss.
constexpr std::int32_t boss_row = 190;

// Fixture for the trap tests: they place units with target() and traps with bolt() or volume(),
// step frames so that flight and trigger contacts happen, then read hit points, effects or
// recorded bus messages.
class traps : public unit_test::effect_world {
public:
    traps() {
        // Copied by value, so the new id and rank do not touch row 100, which ordinary targets
        // still use.
        game::s_t_unit boss = *game::game_data::instance().m_unit.find(100);
        boss.m_id = boss_row;
        boss.m_rank = static_cast<std::int32_t>(game::e_unit_rank::boss);
        game::game_data::instance().m_unit.put(boss_row, boss);
        // The spawn volume's unit gets a row under its own id, which lets a test tell it from the
        // row 100 units around it.
        auto spawned = *game::game_data::instance().m_unit.find(100);
        spawned.m_id = game::trigger_create_unit::spawned_unit_id;
        game::game_data::instance().m_unit.put(spawned.m_id, spawned);
        // The bus is given the address of a member, so the destructor has to take it off again.
        if (auto* bus = game::cmessage_center::instance()) bus->add_handle(&heard);
    }
    ~traps() override {
        // A destructor body runs before members are destroyed, so the recorder leaves the bus
        // while it still exists.
        if (auto* bus = game::cmessage_center::instance()) bus->remove_handle(&heard);
    }

    // A unit of 1000 of 1000 hit points.
    game::unit_ex& target(const std::string& name, glm::vec3 pos, std::int32_t camp = 1, std::int32_t row = 100) {
        game::unit_ex& u = body(name, pos, camp, row);
        // With 1000 hit points a trap's tenth is exactly 100, so the number of hits can be read
        // off: 900 is one hit, 700 is three.
        u.m_data->m_max_hp = 1000.0f;
        u.m_data->set_hp(1000.0f);
        return u;
    }
    // A bolt at `pos` flying 10 m/s along +z.
    game::scene_trap_bow& bolt(glm::vec3 pos, engine::object* parent = nullptr) {
        engine::object& o = w.create_object("bolt");
        // The parent is attached before the world position is set, so `pos` stays a world position
        // wherever the parent stands.
        if (parent) o.set_parent(parent, false);
        o.get_transform().set_position(pos);
        auto& b = o.add_component<game::scene_trap_bow>();
        b.m_move = {0.0f, 0.0f, 10.0f};
        b.m_hit_effect = &spark;
        return b;
    }
    // A trigger box of that size carrying T.
    template <class T>
    T& volume(glm::vec3 pos, glm::vec3 size = glm::vec3(2.0f), const std::string& name = "volume") {
        // With the default size the box reaches 1 m each way. Callers centre it at y = 1, so it
        // spans y 0 to 2 and meets units standing on the ground.
        engine::object& o = w.create_object(name);
        o.get_transform().set_position(pos);
        auto& box = o.add_component<engine::box_collider>();
        box.set_size(size);
        box.set_trigger(true);
        return o.add_component<T>();
    }
    float now() const { return static_cast<float>(w.time().time); }
    // Steps are at most about 0.05 s, and the last one is cut to what remains. The extra 1e-4
    // carries the clock just past `t`; without it a remainder lost to float rounding could keep
    // the loop going. From 1.98 to 2.05 it steps 0.0501, then about 0.02.
    void run_until(float t) {
        while (now() < t) frame(std::min(0.05f, t - now()) + 1e-4f);
    }
    // Text and colour must match on the same entry; the number in another colour does not count.
    bool shown_red(const std::string& text) const {
        for (const auto& e : root->m_damage_text_manager->entries())
            if (e.text == text && e.color == "red") return true;
        return false;
    }

    // Bus listener that keeps the order of arrival, so a test can compare the whole exchange with
    // an expected list.
    struct recorder : game::IMessage {
        std::vector<std::pair<std::string, std::string>> got;  // type, first text
        void message(game::s_message& msg) override {
            // Other bus traffic is dropped, or it would upset the exact comparison. The substring
            // lets through the show, hide and `play_director_ex` types alike.
            if (msg.m_type.find("play_director") == std::string::npos) return;
            // A message without strings is kept with an empty text. any_cast throws if the first
            // entry holds something other than a std::string.
            got.emplace_back(msg.m_type, msg.m_string.empty() ? "" : std::any_cast<std::string>(msg.m_string[0]));
        }
    } heard;
    engine::object& spark = hit_template();
};

TEST_F(traps, a_bolt_strikes_or_stops_at_what_its_path_meets) {
    // One row per obstacle: either a unit or a wall stands 4 m ahead of the bolt, never both.
    struct bolt_case {
        const char* what;
        int wall_layer;  // -1: no wall, a unit instead
        bool wall_is_trigger;
        std::int32_t row;
        bool boss_proof;
        // The wall rows put 0 here, which is not read because they create no unit.
        float hp_after;   // of the unit, when there is one
        bool destroyed;   // within the second
    };
    // The proof boss keeps its 1000 points, yet the bolt is still used up: sparing a boss is not
    // the same as passing it.
    for (const bolt_case c : {bolt_case{"a unit loses a tenth", -1, false, 100, false, 900.0f, true},
                              {"a boss with the boss flag takes nothing", -1, false, boss_row, true, 1000.0f, true},
                              {"a boss without it is hurt", -1, false, boss_row, false, 900.0f, true},
                              {"a wall stops it", 9, false, 100, false, 0.0f, true},
                              {"a trigger lets it by", 9, true, 100, false, 0.0f, false},
                              {"layer 5 lets it by", 5, false, 100, false, 0.0f, false},
                              {"layer 10 lets it by", 10, false, 100, false, 0.0f, false}}) {
        SCOPED_TRACE(c.what);
        game::unit_ex* u = nullptr;
        engine::object* blocker = nullptr;
        if (c.wall_layer < 0) {
            u = &target("u", {0.0f, 0.0f, 4.0f}, 1, c.row);
        } else {
            blocker = &wall({0.0f, 1.0f, 4.0f}, {4.0f, 2.0f, 0.5f}, c.wall_layer);
            if (c.wall_is_trigger) blocker->get_component<engine::box_collider>()->set_trigger(true);
        }
        auto& b = bolt({0.0f, 1.0f, 0.0f});
        b.m_boss = c.boss_proof;
        // The bolt may destroy itself during the frames below, which would leave `b` dangling, so
        // from here on it is reached through the weak handle.
        const engine::weak<engine::object> alive = &b.owner();
        // Sixty frames are one second, or 10 m of flight: the obstacle at 4 m is met after about
        // 0.4 s, and a bolt that is let by ends well beyond it.
        frames(60);
        EXPECT_EQ(alive.get() == nullptr, c.destroyed);
        if (u) {
            EXPECT_FLOAT_EQ(u->m_data->get_hp(), c.hp_after);
            if (c.hp_after < 1000.0f) {
                EXPECT_TRUE(shown_red("100"));
            }
            w.destroy(u->owner());
        }
        if (blocker) w.destroy(*blocker);
        if (engine::object* left = alive.get()) w.destroy(*left);
        // A frame after the destroy calls clears the path before the next case puts its own
        // obstacle in the same place.
        frame();
    }
}

TEST_F(traps, a_bolt_passes_a_body_without_a_record_and_ends_its_life) {
    engine::object& dummy = w.create_object("dummy");
    // On the unit layer the body is something a bolt would look at, so what lets the bolt by is
    // the absent record and not the layer.
    dummy.set_layer(game::unit_ex::unit_layer);
    dummy.get_transform().set_position({0.0f, 0.0f, 3.0f});
    dummy.add_component<engine::box_collider>().set_size({2.0f, 4.0f, 0.5f});
    dummy.add_component<game::unit_ex>().m_config = "plain";  // no record
    auto& b = bolt({0.0f, 1.0f, 0.0f});
    b.m_destroy_time = 2.0f;
    const engine::weak<engine::object> alive = &b.owner();
    // Half a second takes the bolt about 5 m. The body's box ends at z = 3.25, so a position
    // beyond 3.5 means it was crossed.
    frames(30);
    ASSERT_NE(alive.get(), nullptr);
    EXPECT_GT(alive.get()->get_transform().position().z, 3.5f) << "flew on past it";
    // Just past the 2 s set above; nothing else stands in the way, so the end comes from the
    // timer.
    run_until(2.1f);
    EXPECT_EQ(alive.get(), nullptr) << "its lifetime";
}

TEST_F(traps, a_penetrating_bolt_strikes_each_unit_once_and_flies_on) {
    game::unit_ex& near = target("near", {0.0f, 0.0f, 3.0f});
    game::unit_ex& far = target("far", {0.0f, 0.0f, 8.0f});
    auto& b = bolt({0.0f, 1.0f, 0.0f});
    b.m_penetrate = true;
    // Two seconds cover 20 m, past both units. At about 0.17 m a frame the bolt overlaps a body
    // for several frames, so 900 shows that a unit already struck is not struck again.
    frames(120);
    EXPECT_FLOAT_EQ(near.m_data->get_hp(), 900.0f);
    EXPECT_FLOAT_EQ(far.m_data->get_hp(), 900.0f);
    EXPECT_EQ(count_named("spark"), 2) << "one hit effect a unit";
}

TEST_F(traps, a_bolt_under_a_moved_parent_follows_its_world_path) {
    engine::object& stand = w.create_object("stand");
    stand.get_transform().set_position({20.0f, 0.0f, 0.0f});
    game::unit_ex& u = target("u", {20.0f, 0.0f, 4.0f});
    target("decoy", {0.0f, 0.0f, 4.0f});  // where local positions taken as world ones would aim
    // Under the stand the bolt's local position is {0, 1, 0} while its world x is 20, so mixing up
    // the two spaces would send the hit check 20 m aside.
    bolt({20.0f, 1.0f, 0.0f}, &stand);
    frames(60);
    EXPECT_FLOAT_EQ(u.m_data->get_hp(), 900.0f);
}

TEST_F(traps, a_hit_pushes_away_from_the_trap_when_the_unit_has_a_mover) {
    struct blast_case {
        const char* what;
        glm::vec3 from;
        bool mover;
        // Expected blast on the mover: the unit vector from trap to unit times the push strength.
        // From z = -2 to z = 0 that is +z, times 3.
        glm::vec3 push;
    };
    // In the second case trap and unit are a millionth of a metre apart, too close to give a
    // direction. The push must then be zero, not a huge or NaN vector from normalizing it.
    for (const blast_case c : {blast_case{"away", {0.0f, 0.0f, -2.0f}, true, {0.0f, 0.0f, 3.0f}},
                               {"on the same spot", {0.0f, 0.0f, 0.000001f}, true, {0.0f, 0.0f, 0.0f}},
                               {"no mover", {0.0f, 0.0f, -2.0f}, false, {0.0f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.what);
        game::unit_ex& u = c.mover ? target("u", {0.0f, 0.0f, 0.0f}) : make_unit("still");
        u.m_data->m_max_hp = 1000.0f;
        u.m_data->set_hp(1000.0f);
        // 0.1 is the share of hit points taken, 3.0 the strength of the push, and the last value
        // the place the push leads away from.
        game::apply_trap_hit(u, {0.1f, 0, 3.0f, c.from});
        // Without a mover there is no blast to read; that case shows that the damage lands all the
        // same.
        if (const game::unit_move* mover = u.owner().get_component<game::unit_move>()) {
            EXPECT_NEAR(glm::distance(mover->m_blast, c.push), 0.0f, 1e-4f);
        }
        EXPECT_FLOAT_EQ(u.m_data->get_hp(), 900.0f);
        w.destroy(u.owner());
        frame();
    }
}

TEST_F(traps, a_zone_hurts_on_entry_and_at_each_tick_but_spares_its_camp) {
    // The box spans -2 to 2 in x and z, so the units at x = 0 and x = 1 are inside and the one at
    // x = 10 is not.
    auto& zone = volume<game::scene_trap_range>({0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    zone.m_camp = game::e_camp::Player;
    zone.m_interval = 1.0f;
    // The zone starts its interval before anybody is inside, so the later ticks fall near 1 s, 2 s
    // and so on, apart from the hit on entry.
    frames(2);  // its first, empty attack
    game::unit_ex& enemy = target("enemy", {0.0f, 0.0f, 0.0f}, 1);
    game::unit_ex& friendly = target("friend", {1.0f, 0.0f, 0.0f}, 0);
    game::unit_ex& outside = target("outside", {10.0f, 0.0f, 0.0f}, 1);
    frames(3);
    EXPECT_FLOAT_EQ(enemy.m_data->get_hp(), 900.0f) << "on entry";
    // The enemy goes from 1000 to 900 on entry, 800 at 1 s and 700 at 2 s; the 0.05 s margin makes
    // sure the second tick has run.
    run_until(2.05f);
    EXPECT_FLOAT_EQ(enemy.m_data->get_hp(), 700.0f) << "ticks at 1 s and 2 s";
    EXPECT_FLOAT_EQ(friendly.m_data->get_hp(), 1000.0f);
    EXPECT_FLOAT_EQ(outside.m_data->get_hp(), 1000.0f);

    // Moving out must take the unit off the zone's list, otherwise the tick at 3 s would leave
    // 600.
    enemy.owner().get_transform().set_position({10.0f, 0.0f, 5.0f});  // leaves
    run_until(3.05f);
    EXPECT_FLOAT_EQ(enemy.m_data->get_hp(), 700.0f) << "gone out";

    game::unit_ex& doomed = target("doomed", {0.0f, 0.0f, 1.0f}, 1);
    frames(3);
    w.destroy(doomed.owner());  // destroyed inside, with no exit
    // The tick at 4 s runs over a list that may still hold the destroyed unit, so the zone must
    // cope with an entry whose object is gone.
    run_until(4.05f);
    // Disabling empties the list, so no unit is carried over to a later enabling.
    zone.set_enabled(false);
    EXPECT_TRUE(zone.m_units.empty());
}

TEST_F(traps, a_zone_lays_its_buff_and_can_spare_bosses) {
    constexpr std::int32_t ward = 96100100;  // magic immunity, at level 0
    game::s_t_buffer row;
    row.m_id = ward;
    row.m_type = 8;
    game::game_data::instance().m_buffers.put(ward, row);
    auto& zone = volume<game::scene_trap_range>({0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    zone.m_interval = 0.0f;  // no ticks: entry only
    // The flag spares units of boss rank from the damage and the buff together.
    zone.m_boss = true;
    zone.m_buffer_id = ward;
    game::unit_ex& boss = target("boss", {0.0f, 0.0f, 0.0f}, 1, boss_row);
    game::unit_ex& plain = target("plain", {1.0f, 0.0f, 0.0f}, 1);
    // Three seconds would hold several ticks if an interval of 0 were taken as "every frame" or
    // replaced by a default; one loss of 100 rules that out.
    run_until(3.0f);
    EXPECT_FLOAT_EQ(boss.m_data->get_hp(), 1000.0f);
    EXPECT_FALSE(boss.m_data->has_buffer(ward));
    EXPECT_FLOAT_EQ(plain.m_data->get_hp(), 900.0f) << "once: no ticks";
    EXPECT_TRUE(plain.m_data->has_buffer(ward));
}

TEST_F(traps, a_plate_makes_its_trap_unit_act_for_any_unit) {
    // The trap unit stands 10 m from the plate, outside its box, so it cannot set off the plate
    // itself.
    game::unit_ex& trap = target("trap", {10.0f, 0.0f, 0.0f});
    auto& plate = volume<game::scene_trap_trigger>({0.0f, 1.0f, 0.0f});
    plate.m_unit = &trap;
    plate.m_action = "idle";
    // A different name beforehand, so that "idle" at the end can only come from the plate.
    trap.m_action_name = "none";
    target("walker", {0.0f, 0.0f, 0.0f}, 0);
    frames(3);
    EXPECT_EQ(trap.m_action_name, "idle");
}

// Adds spawner placeholders and a chest that guards itself with them. The usual course is touch()
// to release the wave, kill() on the guards, then another touch() or the bus to open it.
class chests : public traps {
public:
    game::unit_create& placeholder(const std::string& name, bool automatic) {
        engine::object& o = w.create_object(name);
        // Switched off before the spawner is added, so even an automatic one makes no unit until
        // its object is activated.
        o.set_active(false);
        auto& p = o.add_component<game::unit_create>();
        p.m_id = 100;
        p.m_auto_create = automatic;
        p.m_random_angle = false;
        return p;
    }
    game::scene_chest& chest(std::vector<game::unit_create*> wave) {
        auto& c = volume<game::scene_chest>({0.0f, 1.0f, 0.0f}, glm::vec3(2.0f), "chest");
        for (game::unit_create* p : wave) c.m_unit_creates.emplace_back(p);
        return c;
    }
    // The hero's side touches the chest and steps off again.
    void touch() {
        game::unit_ex& hero = target("toucher", {0.0f, 0.0f, 0.0f}, 0);
        frames(3);
        // The visitor is removed so that the next touch() is a new entry; a unit that stayed
        // inside would not enter again.
        w.destroy(hero.owner());
        frames(2);
    }
    static void kill(game::unit_create& p) {
        // Does nothing for a placeholder that has no unit. The guard's object is not destroyed
        // here: zero hit points are what the chest must take as beaten.
        if (game::unit_ex* u = p.m_unit.get()) u->m_data->set_hp(0.0f);
    }
};

TEST_F(chests, a_chest_without_a_wave_goes_at_the_first_touch) {
    const engine::weak<engine::object> c = &chest({}).owner();
    frames(2);
    // This enemy stays in the box for the rest of the test, so the later opening is due to the
    // toucher alone.
    target("enemy", {0.0f, 0.0f, 0.0f}, 1);
    frames(3);
    ASSERT_NE(c.get(), nullptr) << "only the hero's side opens it";
    touch();
    EXPECT_EQ(c.get(), nullptr);
}

TEST_F(chests, a_guarded_chest_releases_its_wave_then_goes_once_every_guard_died) {
    game::unit_create& a = placeholder("a", false);
    game::unit_create& b = placeholder("b", false);
    const engine::weak<engine::object> c = &chest({&a, &b}).owner();
    frames(2);
    // The first touch makes the chest call up both guards; it does not open yet.
    touch();
    ASSERT_NE(a.m_unit.get(), nullptr);
    ASSERT_NE(b.m_unit.get(), nullptr);
    kill(a);
    frames(2);
    // With one guard dead and one alive, a second touch must leave the chest standing.
    touch();
    EXPECT_NE(c.get(), nullptr) << "one guard lives";
    kill(b);
    frames(2);
    // No unit is in the box now, so the message alone has to open the chest.
    game::post_message("open_chest");
    frames(2);
    EXPECT_EQ(c.get(), nullptr) << "the bus opens it too";
}

TEST_F(chests, placeholders_that_create_themselves_or_never_made_a_unit) {
    game::unit_create& self_made = placeholder("self", true);
    game::unit_create& never = placeholder("never", true);
    auto& box = chest({&self_made, &never});
    const engine::weak<engine::object> c = &box.owner();
    self_made.owner().set_active(true);  // its unit comes with its own start
    frames(2);
    touch();
    // The wave counts as released although the chest created nothing itself.
    EXPECT_TRUE(box.m_activate);
    EXPECT_EQ(never.m_unit.get(), nullptr) << "the chest leaves self-creating placeholders alone";
    kill(self_made);
    frames(2);
    touch();
    EXPECT_NE(c.get(), nullptr) << "a placeholder that never made its unit is not beaten";
    // A placeholder whose object is gone holds nothing up, while one that exists without a unit
    // does.
    w.destroy(never.owner());  // its map dropped it: counts as beaten
    frames(2);
    touch();
    EXPECT_EQ(c.get(), nullptr);
}

TEST_F(traps, a_room_logs_who_enters_and_tells_the_bus_about_the_player) {
    struct room_case {
        bool automatic;
        const char* enter_type;
    };
    // `m_auto` chooses the message sent on entry; the one sent on leaving is the same in both
    // cases.
    for (const room_case c : {room_case{false, "show_play_director_activate"}, {true, "play_director_ex"}}) {
        SCOPED_TRACE(c.enter_type);
        // Both cases share one recorder, so the first case's messages must go.
        heard.got.clear();
        auto& room = volume<game::room_activate>({0.0f, 1.0f, 0.0f}, glm::vec3(4.0f), "room");
        room.m_activate = "hall";
        room.m_auto = c.automatic;
        frames(1);
        EXPECT_TRUE(logged("room_activate"));
        game::unit_ex& other = target("goblin", {0.0f, 0.0f, 0.0f}, 1);
        frames(3);
        EXPECT_TRUE(logged("goblin"));
        EXPECT_TRUE(heard.got.empty()) << "another name";
        // The room knows the player by the object name: the goblin before it was logged but put
        // nothing on the bus.
        game::unit_ex& hero = target("player", {1.0f, 0.0f, 0.0f}, 0);
        frames(3);
        // Well outside the 4 m box, which sets off the leaving message.
        hero.owner().get_transform().set_position({20.0f, 0.0f, 0.0f});
        frames(3);
        const std::vector<std::pair<std::string, std::string>> expected{{c.enter_type, "hall"},
                                                                        {"hide_play_director_activate", "hall"}};
        EXPECT_EQ(heard.got, expected);
        w.destroy(room.owner());
        w.destroy(other.owner());
        w.destroy(hero.owner());
        frame();
    }
}

TEST_F(traps, a_spawn_volume_makes_one_enemy_for_the_heros_side_only) {
    auto& spawn = volume<game::trigger_create_unit>({5.0f, 1.0f, 7.0f});
    // Counts live units by their row id; handles to destroyed units and units without a record are
    // skipped.
    const auto spawned = [&] {
        int n = 0;
        for (const auto& h : root->m_units)
            if (const game::unit_ex* u = h.get(); u && u->m_data && u->m_data->m_id == game::trigger_create_unit::spawned_unit_id) ++n;
        return n;
    };
    target("enemy", {5.0f, 0.0f, 7.0f}, 1);
    frames(3);
    EXPECT_EQ(spawned(), 0);
    target("hero", {5.5f, 0.0f, 7.0f}, 0);
    frames(3);
    // Both x = 5.5 and x = 4.5 lie in the box, which spans 4 to 6. The second unit makes nothing
    // more because the first entry switched the volume off.
    target("second", {4.5f, 0.0f, 7.0f}, 0);
    frames(3);
    ASSERT_EQ(spawned(), 1);
    EXPECT_FALSE(spawn.owner().active_self());
    for (const auto& h : root->m_units)
        if (const game::unit_ex* u = h.get(); u && u->m_data && u->m_data->m_id == game::trigger_create_unit::spawned_unit_id) {
            EXPECT_EQ(u->m_camp, 1);
            // The unit has the volume's x and z but y = 0, on the ground and not at the box centre
            // at y = 1.
            EXPECT_EQ(u->owner().get_transform().local_position(), glm::vec3(5.0f, 0.0f, 7.0f));
        }
}

TEST_F(traps, a_hit_effect_with_its_own_timer_outlives_the_default) {
    engine::object& lasting = hit_template();
    lasting.set_name("lasting");
    // At 3 s this copy still has 2 s to live, while the plain one has already been removed by the
    // default lifetime.
    lasting.add_component<game::destroy_time>().m_destroy_time = 5.0f;
    game::show_hit_effect(lasting, glm::vec3(0.0f));
    game::show_hit_effect(spark, glm::vec3(0.0f));
    run_until(3.0f);
    EXPECT_EQ(count_named("spark"), 0);
    EXPECT_EQ(count_named("lasting"), 1);
}

}  // namespace
