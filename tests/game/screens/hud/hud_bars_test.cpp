// The HUD's bars read a unit frame by frame: the damage trail of the player's bars, the boss
// bar's trail, the floating bar's fade and buff icons, and the gauges.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../../units/unit_fixture.h"
#include "engine/core/object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/cmessage_center.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/screens/hud/prg_cut.h"
#include "game/screens/hud/text_bars.h"
#include "game/screens/hud/weapen_durability.h"
#include "game/ui/EaserFillamount.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/look/unit_widgets.h"

namespace {

using game::unit_ex;

// The expected trail steps are worked out with this, so it has to match the time that one frame()
// advances.
constexpr float dt = 1.0f / 60.0f;

class hud_bars : public unit_test::unit_world {
protected:
    // Makes a named child with a rect and an image. It is not tied to a widget here; the test
    // either sets the widget's pointer to it or relies on its place in the tree.
    engine::image& fill_on(engine::object& parent, const std::string& name) {
        engine::object& o = parent.create_child(name);
        o.add_component<engine::rect>();
        return o.add_component<engine::image>();
    }
    float max_hp(unit_ex& u) { return u.m_data->get_att(game::e_unit_attribute::e_max_hp); }
    // Tests speak in shares of the maximum, so their expectations do not depend on the hit points
    // of the unit's row.
    void set_hp_share(unit_ex& u, float share) { u.m_data->set_hp(share * max_hp(u)); }
    // A unit of that row at full hit points.
    unit_ex& whole_unit(const std::string& name, std::int32_t id = 100, bool hero = false) {
        unit_ex& u = make_unit(name, id, "plain", hero);
        set_hp_share(u, 1.0f);
        return u;
    }
};

// One frame of a table: what happens to the unit's hit points (as shares of the maximum) before
// the frame, and what the fill and trail show after it.
struct bar_frame {
    const char* what;
    float hp_share;  // below 0: unchanged
    // The change is made once, before the first of these frames; fill and trail are checked only
    // after the last.
    int frames;
    float fill, trail;
};

TEST_F(hud_bars, a_cut_bar_drops_at_once_and_its_trail_closes_the_gap_in_two_seconds_at_a_steady_step) {
    unit_ex& u = whole_unit("monster");
    engine::object& bar = w.create_object("bar");
    bar.add_component<engine::rect>();
    auto& cut = bar.add_component<game::prg_cut>();
    engine::image& value = fill_on(bar, "prg");
    engine::image& trail = fill_on(bar, "red");
    cut.m_prg = &value;
    cut.m_red_prg = &trail;
    cut.Init(&u);
    frame();
    // 0.5 / 120 is about 0.00417 a frame, so 30 frames take the trail from 1 to 0.875.
    const float step = 0.5f * dt / 2.0f;  // the half lost, closed in 2 s
    // The trail after one frame of the hit from 0.95 to 0.85: the gap of 0.1 gives a step of about
    // 0.00083, hence 0.9492.
    const float small_after = 0.95f - 0.1f * dt / 2.0f;
    // Each row goes on from the state the row before it left, so the order matters. After 31 steps
    // the trail is at about 0.871; 17 more bring it to 0.8, where it stops although the row runs
    // 30 frames. The next hit, of 0.1, would give a step of only 0.00083, but the larger 0.00417
    // is kept. The heal to 0.95 clears that kept step, which is why the following small hit falls
    // by its own. The last hit leaves a gap of about 0.699 and raises the step to about 0.0058.
    const std::vector<bar_frame> table = {
        {"full", -1, 1, 1.0f, 1.0f},
        {"half lost in one frame: the trail starts its fall", 0.5f, 1, 0.5f, 1.0f - step},
        {"half a second of falling", -1, 29, 0.5f, 1.0f - 30 * step},
        {"healed to 0.8 while the trail is above: the trail keeps falling", 0.8f, 1, 0.8f, 1.0f - 31 * step},
        {"it stops at the value", -1, 30, 0.8f, 0.8f},
        {"a later, smaller hit keeps the first hit's step", 0.7f, 1, 0.7f, 0.8f - step},
        {"a heal above the trail lifts it and stops it", 0.95f, 1, 0.95f, 0.95f},
        {"", -1, 10, 0.95f, 0.95f},
        {"a small hit, then a bigger one: the step is the larger", 0.85f, 1, 0.85f, small_after},
        {"", 0.25f, 1, 0.25f, small_after - (small_after - 0.25f) * dt / 2.0f},
    };
    for (const bar_frame& f : table) {
        if (f.hp_share >= 0.0f) set_hp_share(u, f.hp_share);
        for (int i = 0; i < f.frames; ++i) frame();
        EXPECT_NEAR(value.fill_amount(), f.fill, 1e-4f) << f.what;
        EXPECT_NEAR(trail.fill_amount(), f.trail, 1e-3f) << f.what;
    }
    // The value rises to 0.5 but stays under the trail, which is at about 0.943, so the trail goes
    // on falling. The 120 frames bring it down to the value and not past it.
    set_hp_share(u, 0.5f);
    frame();
    for (int i = 0; i < 119; ++i) frame();
    EXPECT_NEAR(trail.fill_amount(), 0.5f, 1e-3f) << "the gap of a hit closes in 2 s at 60 frames a second";
}

TEST_F(hud_bars, a_bar_of_a_zero_maximum_is_empty_and_never_nan) {
    unit_ex& u = whole_unit("monster");
    engine::object& bar = w.create_object("bar");
    auto& cut = bar.add_component<game::prg_cut>();
    auto& stable = bar.add_component<game::prg_stable>();
    engine::image& a = fill_on(bar, "a");
    engine::image& b = fill_on(bar, "b");
    engine::image& c = fill_on(bar, "c");
    // With this type the bar reads stability instead of hit points, so 70 of 100 shows as 0.7.
    cut.m_type = game::e_prg_type::Stable;
    cut.m_prg = &a;
    cut.m_red_prg = &b;
    u.m_stable_max = 100.0f;
    u.m_data->m_stable = 70.0f;
    cut.Init(&u);
    stable.m_prg = &c;
    stable.m_unit = &u;
    frame();
    for (engine::image* i : {&a, &b, &c}) EXPECT_NEAR(i->fill_amount(), 0.7f, 1e-5f);
    // m_stable stays at 70, so a plain division would be by zero. The bars have to show exactly 0,
    // and the trail gets there in the same frame instead of falling from 0.7.
    u.m_stable_max = 0.0f;  // a unit that loses its stability
    frame();
    for (engine::image* i : {&a, &b, &c}) EXPECT_EQ(i->fill_amount(), 0.0f);
}

TEST_F(hud_bars, a_hit_shakes_and_flashes_at_the_value_and_a_missing_shake_is_logged) {
    unit_ex& u = whole_unit("monster");
    engine::object& bar = w.create_object("bar");
    bar.add_component<engine::rect>().set_size_delta({200, 10});
    auto& cut = bar.add_component<game::prg_cut>();
    engine::image& value = fill_on(bar, "prg");
    value.owner().get_component<engine::rect>()->set_size_delta({200, 10});
    engine::object& white = bar.create_child("white");
    white.set_active(false);
    auto& marker = white.add_component<engine::rect>();
    marker.set_size_delta({10, 10});
    cut.m_prg = &value;
    cut.m_white_sub = &marker;
    // The bar has no tween component, so the shake finds nothing to play. That is logged, and the
    // white flash still appears.
    cut.m_shake_root = &bar;
    cut.m_white = cut.m_shake = true;
    cut.Init(&u);
    frame();
    set_hp_share(u, 0.25f);
    frame();
    EXPECT_TRUE(white.active_self());
    // On a bar 200 wide a quarter fill ends at 50; the marker sits 5 further, at 55.
    EXPECT_NEAR(marker.anchored_position().x, 200 * 0.25f + 5, 1e-3f);
    EXPECT_TRUE(logged("prg_cut shake: no tween on bar"));
}

TEST_F(hud_bars, the_boss_bar_trail_jumps_to_full_on_a_heal_and_the_heros_own_keeps_only_two_percent) {
    struct hit {
        const char* what;
        bool hero;
        float trail_after_hit;   // share of the maximum, the frame of a 30 % hit
        float trail_after_heal;  // the trail the heal to 80 % gives, before its fall
    };
    // After the hit to 0.7 the boss's trail still starts from 1, while the hero's is cut to 0.7 +
    // 0.02. After the heal to 0.8 they start from 1 and from 0.8 + 0.02.
    for (const hit& h : {hit{"a boss bar keeps the whole trail", false, 1.0f, 1.0f},
                         hit{"the hero's bar keeps 2 %", true, 0.72f, 0.82f}}) {
        unit_ex& u = whole_unit(h.what, 100, h.hero);
        engine::object& panel = w.create_object("panel");
        panel.add_component<engine::rect>().set_size_delta({208, 20});
        // ui_hp_prg is handed only the unit, so it has to get its images and label from the
        // panel's own children. Keep their names and nesting as they are.
        engine::object& hp = panel.create_child("hp");
        hp.add_component<engine::rect>();
        engine::image& value = fill_on(hp, "prg");
        engine::image& back = fill_on(hp, "back");
        engine::object& text = panel.create_child("text");
        auto& label = text.add_component<engine::text>();
        auto& boss = panel.add_component<game::ui_hp_prg>();
        boss.m_unit = &u;
        frame();
        const std::string full = std::to_string(static_cast<int>(std::round(max_hp(u))));
        EXPECT_EQ(label.get_text(), full + "/" + full);
        set_hp_share(u, 0.7f);
        frame();
        EXPECT_NEAR(value.fill_amount(), 0.7f, 1e-4f) << h.what;
        // The trail falls in the same frame by its step.
        const float gap = h.trail_after_hit - 0.7f;
        // The boss's gap of 0.3 gives 1 - 0.3 / 120 = 0.9975; the hero's gap of 0.02 gives about
        // 0.7198.
        EXPECT_NEAR(back.fill_amount(), h.trail_after_hit - gap * dt / 2.0f, 1e-3f) << h.what;
        set_hp_share(u, 0.8f);
        frame();
        // Healed, the trail jumps to full (the hero's to 2 % over) and falls from there.
        const float heal_gap = h.trail_after_heal - 0.8f;
        // The step is taken anew from the gap the heal leaves: 0.2 / 120 for the boss, so about
        // 0.9983, and 0.02 / 120 for the hero, so about 0.8198.
        EXPECT_NEAR(back.fill_amount(), h.trail_after_heal - heal_gap * dt / 2.0f, 1e-4f) << h.what;
        w.destroy(panel);
        w.destroy(u.owner());
        // Lets the removal of panel and unit go through before the next case builds its own.
        frame();
    }
}

TEST_F(hud_bars, the_floating_bar_fades_three_seconds_after_its_last_change_unless_low) {
    struct fade_case {
        float hp_share;
        float alpha_after_4_s;
    };
    // The two shares lie just either side of 40 %: at 0.41 the bar fades out, at 0.39 it stays up.
    for (const fade_case& c : {fade_case{0.41f, 0.0f}, fade_case{0.39f, 1.0f}}) {
        unit_ex& monster = whole_unit("monster");
        monster.create_hp_prg();
        engine::object* bar = monster.m_mini_hp_pro.get();
        ASSERT_TRUE(bar);
        auto* widget = bar->get_component<game::hp_prg>();
        frame();
        const engine::canvas_group* group = widget->m_group.get();
        ASSERT_TRUE(group);
        EXPECT_EQ(group->alpha(), 0.0f) << "unchanged since it came, it is not shown";
        EXPECT_EQ(widget->m_level->get_text(), "Lv.1");
        set_hp_share(monster, c.hp_share);
        frame();
        EXPECT_EQ(group->alpha(), 1.0f);
        // With the frame of the hit this makes 111 frames, about 1.85 s; the 130 below bring it to
        // 241, just over 4 s. The fade has to begin and end between these two checks.
        for (int i = 0; i < 110; ++i) frame();
        EXPECT_EQ(group->alpha(), 1.0f) << "still whole two seconds on";
        for (int i = 0; i < 130; ++i) frame();
        EXPECT_EQ(group->alpha(), c.alpha_after_4_s) << c.hp_share;
        EXPECT_NEAR(widget->m_hp->value(), c.hp_share, 1e-4f);
        w.destroy(monster.owner());
        frame();
        frame();
    }
}

TEST_F(hud_bars, the_floating_bar_shows_an_icon_per_buff_while_it_lasts) {
    unit_ex& monster = whole_unit("monster");
    monster.create_hp_prg();
    frame();
    auto* widget = monster.m_mini_hp_pro->get_component<game::hp_prg>();
    engine::object& icons = *widget->m_buffer_root.get();
    // An icon being destroyed can still be among the children, so those are left out of the list.
    const auto live_icons = [&] {
        std::vector<std::string> names;
        for (const auto& c : icons.children())
            if (!c->is_destroying()) names.push_back(c->name());
        return names;
    };
    monster.m_data->add_buffer(&monster, 4000300, 1);  // 5 s of poison
    monster.m_data->add_buffer(&monster, 4000200, 1);  // 1 s of stun
    frame();
    // Icons are named by number in the order the buffs were added: poison "0", stun "1".
    EXPECT_EQ(live_icons(), (std::vector<std::string>{"0", "1"}));
    // 91 frames, about 1.5 s, outlast the stun but not the poison, whose icon keeps its name "0".
    // The 300 further frames pass the poison's 5 s.
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_EQ(live_icons(), (std::vector<std::string>{"0"})) << "the stun ended";
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_TRUE(live_icons().empty()) << "and then the poison";
}

TEST_F(hud_bars, a_delayed_fill_waits_then_rises_to_its_target_once_per_restart) {
    struct fill_case {
        float duration, seconds, fill;
    };
    // With the delay of 0.5 s and a duration of 2 s, 0.4 s is still before the start, 1.5 s is 1 s
    // into the rise and so half way, and 2.6 s is past the end at 2.5 s. A duration of zero has to
    // jump to the target once the delay is over, without dividing zero by zero.
    for (const fill_case& c : {fill_case{2.0f, 0.4f, 0.0f}, fill_case{2.0f, 1.5f, 0.5f}, fill_case{2.0f, 2.6f, 1.0f},
                               fill_case{0.0f, 0.6f, 1.0f}}) {
        engine::object& o = w.create_object("fill");
        engine::image& picture = o.add_component<engine::image>();
        auto& easer = o.add_component<game::EaserFillamount>();
        easer.m_delay = 0.5f;
        easer.m_duaration = c.duration;
        easer.m_start_value = 0.0f;
        easer.m_target_value = 1.0f;
        frame();
        easer.EaserRestart();
        // Rounded to the nearest frame, since the float division can come out just below a whole
        // number and a plain cast would then lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(c.seconds / dt)); ++i) frame();
        EXPECT_NEAR(picture.fill_amount(), c.fill, 0.02f) << c.duration << " s, after " << c.seconds;
        EXPECT_FALSE(std::isnan(picture.fill_amount()));
        w.destroy(o);
    }
}

TEST_F(hud_bars, the_broken_weapon_gauge_fills_over_the_recovery_time_and_mends_the_weapon) {
    unit_ex& hero = make_unit("hero", 100, "plain", true);
    // The gauge is given no unit of its own, so the hero it mends has to be reachable through the
    // player.
    root->m_player->m_unit = &hero;
    // In milliseconds: 10 s for the whole recovery, so 300 frames at 60 a second fill half of it.
    game::game_data::instance().m_const["recovery_durable_time"] = 10000.0f;
    engine::object& gauge = w.create_object("weapen_durability");
    gauge.set_active(false);
    gauge.add_component<engine::rect>();
    engine::image& fill = gauge.add_component<engine::image>();
    gauge.create_child("text").add_component<engine::text>();
    engine::object& effect = w.create_object("effect");
    effect.set_active(false);
    auto& recovery = gauge.add_component<game::weapen_durability>();
    recovery.m_slider = &fill;
    recovery.m_effect_end = &effect;
    // The gauge's object starts switched off, and it is the message from the bus that switches it
    // on.
    game::cmessage_center::instance()->add_handle(&recovery);
    // A message is only queued by add_message; the frame after it delivers it, so the gauge has
    // reacted by the time this returns.
    const auto defense_tip = [&](bool on) {
        auto msg = std::make_shared<game::s_message>("set_defense_tip");
        msg->m_bools.push_back(on);
        game::cmessage_center::instance()->add_message(std::move(msg));
        frame();
    };
    hero.m_data->set_durability(0.0f);
    defense_tip(true);
    ASSERT_TRUE(gauge.active_self());
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_NEAR(fill.fill_amount(), 0.5f, 0.01f) << "half way 5 s after the break";
    defense_tip(false);
    EXPECT_FALSE(gauge.active_self()) << "mended by other means, it hides";
    defense_tip(true);
    EXPECT_LT(fill.fill_amount(), 0.01f) << "the next break starts from nothing";
    // Just over 10 s in all, past the recovery time. The gauge then hides, the end effect comes on
    // and the durability is back at its maximum.
    for (int i = 0; i < 610; ++i) frame();
    EXPECT_FALSE(gauge.active_self());
    EXPECT_TRUE(effect.active_self());
    EXPECT_FLOAT_EQ(hero.m_data->get_durability(), hero.m_data->get_max_durability());
    // The gauge is already inactive here, so switching the effect off cannot depend on the gauge's
    // object being active.
    for (int i = 0; i < 310; ++i) frame();
    EXPECT_FALSE(effect.active_self()) << "the effect goes 5 s later";
    // The bus was given the address of a component that goes with this test's world, so it is
    // taken off before the world is torn down.
    game::cmessage_center::instance()->remove_handle(&recovery);
}

}  // namespace
