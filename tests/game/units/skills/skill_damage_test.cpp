/*
 * Strikes units with skills in a small world and checks the hit points lost, the floating numbers
 * and their colours, the reactions and the log. The first fixture writes its own class, unit,
 * skill and buff rows, so an expected damage can be worked out by hand from what a test gives. A
 * test usually makes a target, adds attributes through books and effects through runes or buffs,
 * then releases a skill and compares. Damage is rolled between 0.8 and 1.2 of its base, so it is
 * compared with a range, while reflections, heals and shares are compared almost exactly. The
 * second fixture plays a short duel with the sample content instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/seeded_random.h"
#include "game/core/game_world.h"
#include "engine/ui/floating_text_display.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/combat/skill_book.h"
#include "game/combat/skill_manager.h"
#include "game/data/constants.h"
#include "game/units/core/gune.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/unit_fixture.h"

namespace {

using att = game::e_unit_attribute;
using game::e_gune;

// Unit rows of a class whose attributes are exactly what the test gives.
constexpr std::int32_t ordinary = 200, elite = 201, boss = 202, chest = 203;
// Skill rows.
constexpr std::int32_t blow = 96000000;    // attack slot, physical x 1
// Differs from blow only in its slot, so a rune that treats active skills apart from attacks shows
// up as a difference between the two.
constexpr std::int32_t spell = 96000100;   // active-skill slot, physical x 1
constexpr std::int32_t mixed = 96000200;   // physical and magic x 1
constexpr std::int32_t marked = 96000300;  // physical x 1, lays the mark
constexpr std::int32_t mend = 96000400;    // heals the releaser's magic attack
constexpr std::int32_t daze = 96000500;    // stuns for 2 s
constexpr std::int32_t freeze = 96000600;  // cools every skill of the target
constexpr std::int32_t flurry = 96000700;  // two sub-skills, then the mark; no damage of its own
// With 100 attack this is 2000 before the spread, and even the lowest roll of 1600 kills a duelist
// of 1000 hit points.
constexpr std::int32_t smite = 96000800;   // physical x 20
// A tenth of the maximum: heals, gives mana, takes hit points, takes mana.
constexpr std::int32_t tonic = 96000900, focus = 96001000, drain = 96001100, sap = 96001200;
constexpr std::int32_t no_row = 96999900;
// Buff rows (level 1).
constexpr std::int32_t stone = 96100000;   // physical immunity
constexpr std::int32_t ward = 96100100;    // magic immunity
constexpr std::int32_t mirror = 96100200;  // reflects a quarter, always
constexpr std::int32_t glass = 96100300;   // reflects a tenth, always
constexpr std::int32_t mark = 96100400;    // +1 hit rating

// GoogleTest builds a new fixture for each test, so the constructor puts the shared game data rows
// back in place before a test body runs, whatever an earlier test changed in them.
class strikes : public unit_test::unit_world {
public:  // the table rows set units up through the fixture
    strikes() {
        auto& data = game::game_data::instance();
        // The rows live in the game data singleton, so this reference edits the shared base row in
        // place. Resetting it first keeps loaded values from leaking into the expected numbers.
        game::s_t_att_base& b = *data.m_t_att_base;
        b = {};
        b.m_hp_pro = b.m_phy_attack_pro = b.m_magic_attack_pro = b.m_phy_defense_pro = b.m_magic_defense_pro =
            1;
        game::s_t_class plain;
        plain.m_id = 3;
        plain.m_hp = plain.m_mp = plain.m_phy_attack = plain.m_magic_attack = 1;
        plain.m_phy_defense = plain.m_magic_defense = 1;
        data.m_class.put(3, plain);
        // Rank tells ordinary, elite and boss apart, which the overlord, violence and punishment
        // runes depend on. The chest has rank 1 like an ordinary unit and differs by its type 4.
        for (auto [id, rank, type] :
             {std::tuple{ordinary, 1, 1}, {elite, 2, 1}, {boss, 3, 1}, {chest, 1, 4}}) {
            game::s_t_unit row;
            row.m_id = id;
            row.m_class_id = 3;
            row.m_type = type;
            row.m_rank = rank;
            row.m_level = 1;
            data.m_unit.put(id, row);
        }
        skill_row(blow, 0, 1, 1.0f, 0.0f);
        skill_row(spell, 1, 1, 1.0f, 0.0f);
        skill_row(mixed, 0, 1, 1.0f, 1.0f);
        // skill_row returns the stored row, not a copy, so fields set on the result take effect in
        // the game data. The level of this buff is set further down, together with that of flurry.
        skill_row(marked, 0, 1, 1.0f, 0.0f).m_buffers = {mark};
        skill_row(mend, 1, 4, 0.0f, 0.0f);
        skill_row(daze, 1, 14, 0.0f, 0.0f).m_values = {"2"};
        skill_row(freeze, 1, 11, 0.0f, 0.0f);
        game::s_t_skill& f = skill_row(flurry, 0, 1, 0.0f, 0.0f);
        // The order matters: smite must kill before blow lands, which is what the sub-skill test
        // relies on. The reference is finished with before the next skill_row call puts another
        // row.
        f.m_skills = {smite, blow};
        f.m_buffers = {mark};
        f.m_buffer_level = 1;
        data.m_skill.find(marked)->m_buffer_level = 1;
        skill_row(smite, 0, 1, 20.0f, 0.0f);
        for (auto [id, type] : {std::pair{tonic, 6}, {focus, 8}, {drain, 9}, {sap, 10}})
            skill_row(id, 1, type, 0.0f, 0.0f).m_values = {"0.1"};
        buff_row(stone, 7, {});
        buff_row(ward, 8, {});
        // The first value is the chance to reflect and the second the share. A chance of 1 takes
        // the luck out of the reflection tests.
        buff_row(mirror, 12, {"1", "0.25"});
        buff_row(glass, 12, {"1", "0.1"});
        buff_row(mark, 11, {"9", "1"});

        new_attacker();
    }

    // The striking unit from now on: 100 physical attack and 1000 of 1000 hit points.
    void new_attacker() {
        // Earlier attackers stay in the world and only the pointer moves on, so runes, books and
        // lost hit points of one table row do not carry over to the next.
        attacker = &duelist("attacker", ordinary, {0.0f, 0.0f, 0.0f});
        give(*attacker, att::e_physical_attack, 100.0f);
    }

    // Puts a row with the given slot, type and damage factors and returns the stored one for
    // further editing. Slot 0 is an attack and slot 1 an active skill; type 1 deals damage, and
    // the other types used here have effects of their own.
    static game::s_t_skill& skill_row(std::int32_t id, std::int32_t slot, std::int32_t type, float physical,
                                      float magic) {
        game::s_t_skill row;
        row.m_id = id;
        row.m_slot = slot;
        row.m_type = type;
        row.m_physical = physical;
        row.m_magic = magic;
        auto& data = game::game_data::instance();
        data.m_skill.put(id, row);
        return *data.m_skill.find(id);
    }

    static void buff_row(std::int32_t id, std::int32_t type, std::vector<std::string> values) {
        game::s_t_buffer row;
        row.m_id = id;
        row.m_level = 1;
        row.m_type = type;
        row.m_values = std::move(values);
        // The key is the id plus 1, the 1 being the level set above: stone at level 1 is stored
        // under 96100001. A row of another level would need its own key.
        game::game_data::instance().m_buffers.put(id + 1, row);
    }

    // A unit of that row with 1000 of 1000 hit points and nothing else.
    game::unit_ex& duelist(const std::string& name, std::int32_t row, glm::vec3 at, bool hero = false) {
        game::unit_ex& u = make_unit(name, row, "duelist", hero);
        u.owner().get_transform().set_position(at);
        give(u, att::e_max_hp, 1000.0f);
        u.m_data->set_hp(1000.0f);
        return u;
    }
    game::unit_ex& target_of(std::int32_t row = ordinary) {
        return duelist("target", row, {1.0f, 0.0f, 0.0f});
    }

    // A learned book adding `value` to one attribute.
    void give(game::unit_ex& u, att a, float value) { unit_test::learn(u, books, a, value); }
    // A rune of that kind, unlocked.
    void rune(game::unit_ex& u, e_gune kind, std::vector<std::string> values) {
        auto& row = rune_rows.emplace_back();
        row.m_id = row.m_type = static_cast<std::int32_t>(kind);
        row.m_values = std::move(values);
        auto g = std::make_shared<game::gune>();
        g->m_t_gune = &row;
        g->m_unit_data = u.m_data.get();
        // True is the unlocked state here, although the name reads the other way round.
        g->m_lock = true;
        u.m_data->m_gunes.push_back(g);
    }

    // Makes a skill at level 0 and sets its releaser, which may be null. The skill is not entered
    // in the releaser's own list; a test that needs it there pushes it itself.
    std::shared_ptr<game::skill> skill_of(std::int32_t id, game::unit_ex* by) {
        auto s = game::skill_manager::create_skill(id, 0);
        s->m_release = by;
        return s;
    }
    // Hit points the strike took from the target.
    float strike(game::unit_ex& target, std::int32_t id, float multiplier = 1.0f,
                 const std::string& hit = "hit") {
        const float before = target.m_data->get_hp();
        skill_of(id, attacker)->release(target, multiplier, hit);
        return before - target.m_data->get_hp();
    }

    const std::deque<engine::floating_text>& shown() const { return root->m_damage_text_manager->entries(); }
    // Looks through the whole list for an exact match of text and colour, so it also finds numbers
    // left by earlier strikes of the same test.
    bool shown_text(const std::string& text, const std::string& color) const {
        for (const auto& e : shown())
            if (e.text == text && e.color == color) return true;
        return false;
    }
    float now() const { return static_cast<float>(w.time().time); }
    // Advances in steps of at most a quarter of a second. The extra 1e-4 carries the last step
    // just past t, where rounding could otherwise leave it a hair short and cost more tiny steps.
    // From 0 to 5.1 this gives twenty steps of 0.2501 and one of 0.0981, ending near 5.1001. A
    // time already reached runs no frame.
    void run_until(float t) {
        while (now() < t) frame(std::min(0.25f, t - now()) + 1e-4f);
    }

    game::unit_ex* attacker = nullptr;
    // Both lists are deques because adding at the end leaves existing elements where they are. A
    // rune keeps the address of its row, which a growing vector would invalidate.
    std::deque<game::s_t_skill_book> books;
    std::deque<game::s_t_gune> rune_rows;
};

// The multiplier applies after the roll, so base 100 at 0.5 must fall between 40 and 60. The small
// slack absorbs float rounding from subtracting hit points.
void expect_spread(float taken, float base, float multiplier = 1.0f) {
    EXPECT_GE(taken, 0.8f * base * multiplier - 1e-3f);
    EXPECT_LE(taken, 1.2f * base * multiplier + 1e-3f);
}

// Runs one strike per table row with a fresh pair of units and compares it with a base worked out
// by hand. A row that leaves out its last fields expects a plain white blow of 100 on an ordinary
// target, which is how the cases without effect are written.
TEST_F(strikes, damage_follows_attack_defence_immunities_critical_hits_and_runes) {
    const engine::testing::seeded_random seeded(11);
    struct row {
        const char* name;
        std::function<void(strikes&, game::unit_ex& target)> setup;
        std::int32_t skill = blow;
        std::int32_t target_row = ordinary;
        float base = 100.0f;  // the damage before the spread of 0.8 to 1.2
        const char* color = "white";
        float multiplier = 1.0f;
    };
    using u = game::unit_ex;
    const row rows[] = {
        {"plain", [](strikes&, u&) {}},
        {"multiplier", [](strikes&, u&) {}, blow, ordinary, 100.0f, "white", 0.5f},
        {"defence above attack leaves a tenth",
         [](strikes& s, u& t) { s.give(t, att::e_physical_def, 500.0f); }, blow, ordinary, 10.0f},
        {"physical immunity buff", [](strikes&, u& t) { t.m_data->add_buffer(nullptr, stone, 1); }, blow,
         ordinary, 1.0f},
        // The floor of 1 comes before the spread and the multiplier, so half a blow is below it.
        {"a floored blow at half strength", [](strikes&, u& t) { t.m_data->add_buffer(nullptr, stone, 1); },
         blow, ordinary, 1.0f, "white", 0.5f},
        {"both immunities",
         [](strikes& s, u& t) {
             // Without immunities this blow would be 100 physical plus 100 magic. The rune stops
             // the physical part and the buff the magic one, and the floor of 1 holds for the sum:
             // a floor for each part would give 2 and miss the range.
             s.give(*s.attacker, att::e_magic_attack, 100.0f);
             s.rune(t, e_gune::e_d_mian_yi, {});
             t.m_data->add_buffer(nullptr, ward, 1);
         },
         mixed, ordinary, 1.0f},
        {"magic immunity keeps the physical part",
         [](strikes& s, u& t) {
             // Both parts are 100, so the blow would be 200. Only the magic half is lost, and no
             // floor is involved because 100 remains.
             s.give(*s.attacker, att::e_magic_attack, 100.0f);
             s.rune(t, e_gune::e_m_mian_yi, {});
         },
         mixed, ordinary, 100.0f},
        {"critical chance 1",
         [](strikes& s, u&) {
             // A chance of 1 makes the critical hit certain. The value of 2 comes on top of the
             // blow itself: 100 * (1 + 2) = 300.
             s.give(*s.attacker, att::e_critica_pe, 1.0f);
             s.give(*s.attacker, att::e_critice_value, 2.0f);
         },
         blow, ordinary, 300.0f, "red"},
        {"final bonus and reduction",
         [](strikes& s, u& t) {
             // The bonus and the reduction multiply: 100 * 1.5 * 0.8 = 120. Adding them up would
             // give 130.
             s.give(*s.attacker, att::e_final_damage_plus_pe, 0.5f);
             s.give(t, att::e_final_damage_reduced_pe, 0.2f);
         },
         blow, ordinary, 120.0f},
        {"overlord against an elite",
         [](strikes& s, u&) {
             // The first value is the bonus against elites and the second the one against bosses:
             // 100 * 1.5 = 150 here and 100 * 2 = 200 in the next row.
             s.rune(*s.attacker, e_gune::e_ba_zhe, {"0.5", "1"});
         },
         blow, elite, 150.0f},
        {"overlord against a boss",
         [](strikes& s, u&) {
             s.rune(*s.attacker, e_gune::e_ba_zhe, {"0.5", "1"});
         },
         blow, boss, 200.0f},
        {"overlord against an ordinary unit",
         [](strikes& s, u&) {
             s.rune(*s.attacker, e_gune::e_ba_zhe, {"0.5", "1"});
         }},
        {"resistance at half hit points",
         [](strikes& s, u& t) {
             // Resistance grows with the share of hit points missing: half missing times 0.5 is
             // 0.25, which leaves 75 of 100. The same 0.25 is looked for in the log after the
             // loop.
             s.rune(t, e_gune::e_di_kang, {"1", "0.5", "0.5"});
             t.m_data->set_hp(500.0f);
         },
         blow, ordinary, 75.0f},
        {"resistance with value 0 of 0",
         [](strikes& s, u& t) {
             // A first value of 0 switches the rune off, so the full 100 lands although half the
             // hit points are missing.
             s.rune(t, e_gune::e_di_kang, {"0", "0.5", "0.5"});
             t.m_data->set_hp(500.0f);
         }},
        {"reflection leaves the strike whole",
         [](strikes& s, u& t) {
             s.rune(t, e_gune::e_fan_she, {"1", "0.5"});
         }},
        {"blood bath at half hit points",
         [](strikes& s, u&) {
             // The mirror image of resistance, on the attacker's side: half of its hit points
             // missing times 1 adds 0.5, so 100 becomes 150.
             s.rune(*s.attacker, e_gune::e_yu_xue, {"1", "1"});
             s.attacker->m_data->set_hp(500.0f);
         },
         blow, ordinary, 150.0f},
        {"blood bath with value 0 of 0",
         [](strikes& s, u&) {
             s.rune(*s.attacker, e_gune::e_yu_xue, {"0", "1"});
             s.attacker->m_data->set_hp(500.0f);
         }},
        {"bloom on an active skill",
         [](strikes& s, u&) {
             // Bloom adds its second value to the factor, 100 * (1 + 1) = 200, but only for a
             // skill in the active slot. The next row repeats it with blow and expects 100.
             s.rune(*s.attacker, e_gune::e_zhan_fang, {"1", "1"});
         },
         spell, ordinary, 200.0f},
        {"bloom on an attack",
         [](strikes& s, u&) {
             s.rune(*s.attacker, e_gune::e_zhan_fang, {"1", "1"});
         }},
        {"harvest below 1",
         [](strikes& s, u&) {
             s.rune(*s.attacker, e_gune::e_shou_ge, {"1", "0.5"});
         },
         spell, ordinary, 50.0f},
        {"violence",
         [](strikes& s, u&) {
             // The damage comes from the target's hit points and not from the attack: 0.5 * 1000 =
             // 500. The target is at full health, so this row does not tell the maximum from the
             // current value.
             s.rune(*s.attacker, e_gune::e_bao_li, {"1", "0.5"});
         },
         blow, ordinary, 500.0f},
        {"violence spares bosses",
         [](strikes& s, u&) {
             s.rune(*s.attacker, e_gune::e_bao_li, {"1", "0.5"});
         },
         blow, boss},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The attacker must be replaced before setup runs, because the setup functions put their
        // runes and books on s.attacker.
        new_attacker();
        game::unit_ex& target = target_of(r.target_row);
        r.setup(*this, target);
        const float taken = strike(target, r.skill, r.multiplier);
        expect_spread(taken, r.base, r.multiplier);
        ASSERT_FALSE(shown().empty());
        // The newest entry has to be the strike's own number. In the reflection row a red number
        // for the attacker is shown as well, so the white one must come after it; the immunity
        // tips must come before it too.
        EXPECT_EQ(shown().back().color, r.color);
        // The text is a whole number while the damage is a fraction, hence the tolerance of 1.
        EXPECT_NEAR(std::stof(shown().back().text), taken, 1.0f);
    }
    // No frame runs in the loop, so the log and the texts of all the rows are examined together
    // here.
    EXPECT_TRUE(logged("物理抵抗 0.25"));
    for (const char* tip : {"t_fight_tips_02", "t_fight_tips_03"}) {
        const std::string text = game::game_data::instance().get_t_language(tip);
        // A text equal to its own key would mean that the language row is absent, and the check
        // below would then compare nothing but keys.
        EXPECT_NE(text, tip) << "a text of the content";
        EXPECT_TRUE(shown_text(text, "red")) << tip;
    }
}

// Resistance and blood bath both work from the share of hit points missing, which would be a
// division by zero at a maximum of 0. One NaN would pass into the hit points and stay there, so
// both runes must count as nothing and leave the plain 50.
TEST_F(strikes, a_zero_maximum_adds_nothing_and_numbers_stay_finite) {
    game::unit_ex& target = make_unit("hollow", ordinary, "duelist");  // no maximum hit points
    target.m_data->m_hp = 100.0f;
    rune(target, e_gune::e_di_kang, {"1", "0.5", "0.5"});
    game::unit_ex& hollow_attacker = make_unit("hollow_attacker", ordinary, "duelist");
    give(hollow_attacker, att::e_physical_attack, 50.0f);
    hollow_attacker.m_data->m_hp = 10.0f;
    rune(hollow_attacker, e_gune::e_yu_xue, {"1", "1"});
    skill_of(blow, &hollow_attacker)->release(target, 1.0f, "");
    EXPECT_TRUE(std::isfinite(target.m_data->get_hp()));
    expect_spread(100.0f - target.m_data->get_hp(), 50.0f);
}

// Each part is taken from the whole blow of 100 and not from what the others left: 50, 25 and 10,
// so the attacker ends at 915. The tight tolerance works only because reflections ignore the roll,
// which can move the strike itself by 20.
TEST_F(strikes, reflections_by_rune_and_each_buff_take_their_part_before_the_spread) {
    game::unit_ex& target = target_of();
    rune(target, e_gune::e_fan_she, {"1", "0.5"});
    target.m_data->add_buffer(nullptr, mirror, 1);
    target.m_data->add_buffer(nullptr, glass, 1);
    strike(target, blow);
    EXPECT_NEAR(attacker->m_data->get_hp(), 1000.0f - 50.0f - 25.0f - 10.0f, 1e-3f);
    for (const char* n : {"50", "25", "10"}) EXPECT_TRUE(shown_text(n, "red")) << n;
    EXPECT_TRUE(logged("反射 "));
}

TEST_F(strikes, a_reflection_that_kills_the_releaser_leaves_the_other_rolls_and_the_strike_standing) {
    game::unit_ex& target = target_of();
    target.m_data->add_buffer(nullptr, mirror, 1);
    target.m_data->add_buffer(nullptr, glass, 1);
    // The two reflections add up to 35, more than these 20 hit points. The releaser must stop at
    // exactly 0 and not fall below it, and its death must not shorten the strike in progress.
    attacker->m_data->set_hp(20.0f);
    const float taken = strike(target, blow);
    EXPECT_EQ(attacker->m_data->get_hp(), 0.0f);
    EXPECT_TRUE(attacker->is_die());
    expect_spread(taken, 100.0f);
}

// The blow becomes the target's hit points, then spreads and scales like any other: at half
// strength an executed foe keeps about half.
TEST_F(strikes, punishment_sets_the_blow_to_the_remaining_hit_points_before_the_spread) {
    // The first rune value is the chance against ordinary units and the second against elites; a
    // boss is spared even with both at 1. An executed target loses between 800 and its full 1000,
    // since a roll below 1 leaves it alive.
    struct row {
        std::int32_t target_row;
        std::vector<std::string> values;
        float multiplier;
        bool executed;
    };
    for (const row& r : {row{ordinary, {"1", "0"}, 1.0f, true}, row{ordinary, {"1", "0"}, 0.5f, true},
                         row{elite, {"0", "1"}, 1.0f, true}, row{elite, {"1", "0"}, 1.0f, false},
                         row{boss, {"1", "1"}, 1.0f, false}}) {
        SCOPED_TRACE(r.target_row);
        // A separate punisher per row keeps the runes from piling up on one unit, which would let
        // an earlier chance of 1 decide a later row.
        game::unit_ex& punisher = duelist("punisher", ordinary, {});
        give(punisher, att::e_physical_attack, 100.0f);
        rune(punisher, e_gune::e_cheng_jie, r.values);
        game::unit_ex& target = target_of(r.target_row);
        skill_of(blow, &punisher)->release(target, r.multiplier, "");
        expect_spread(1000.0f - target.m_data->get_hp(), r.executed ? 1000.0f : 100.0f, r.multiplier);
    }
    EXPECT_TRUE(logged("普通惩戒"));
    EXPECT_TRUE(logged("精英惩戒"));
}

TEST_F(strikes, the_guard_absorbs_one_strike_per_period_of_its_value_0) {
    game::unit_ex& target = target_of();
    rune(target, e_gune::e_shou_wei, {"5"});
    const float start = now();
    struct step {
        float at;
        bool absorbed;
    };
    // The wait runs from the last absorbed strike and not on a fixed beat: after the one at 5.1, a
    // strike at 10.0 comes 4.9 s later and lands, while one at 10.3 comes 5.2 s later and is
    // absorbed. The strike at 0 lands because the first period has not passed.
    for (const step s :
         {step{0.0f, false}, step{5.1f, true}, step{5.2f, false}, step{10.0f, false}, step{10.3f, true}}) {
        SCOPED_TRACE(s.at);
        run_until(start + s.at);
        // Cleared before each strike so that a value of 1 afterwards can only come from this one.
        // The frame after the strike gives the extra action time to set it.
        target.m_shield = 0.0f;
        const float taken = strike(target, blow);
        frame();
        EXPECT_EQ(taken == 0.0f, s.absorbed);
        EXPECT_EQ(target.m_shield == 1.0f, s.absorbed) << "the guard's extra action plays";
    }
    EXPECT_TRUE(logged("守卫激活"));
}

TEST_F(strikes, the_heros_defence_is_perfect_early_then_blocks_while_the_weapon_lasts) {
    struct row {
        const char* name;
        float begun;  // seconds before the strike
        float durability;
        bool defendable;
        bool hurt;
        const char* reaction;
    };
    // The window is 0.2 s: a defence begun 0.1 s ago is perfect, one begun 0.3 s ago is a block.
    // The last two rows take the same two timings and show that an empty weapon or an undefendable
    // strike lets the damage through.
    for (const row& r : {row{"perfect", 0.1f, 500.0f, true, false, "defense_perfect"},
                         row{"block", 0.3f, 500.0f, true, false, "defense_hit"},
                         row{"broken weapon", 0.3f, 0.0f, true, true, "hit"},
                         row{"undefendable", 0.1f, 500.0f, false, true, "hit"}}) {
        SCOPED_TRACE(r.name);
        game::unit_ex& hero = duelist("hero", ordinary, {1.0f, 0.0f, 0.0f}, true);
        game::unit_player& control = *hero.m_unit_player;
        control.m_dffanse = true;
        // The start of the defence is set back in time instead of running frames, so the age at
        // the strike is exact.
        control.m_dffanse_time = now() - r.begun;
        control.m_dffanse_delay = 0.2f;
        hero.m_data->set_durability(r.durability);
        const float before = hero.m_data->get_hp();
        const bool hit = skill_of(blow, attacker)
                             ->release(hero, hero.get_name_pos(), 1.0f, "hit", "", r.defendable, 10.0f);
        EXPECT_EQ(hit, r.hurt);
        EXPECT_EQ(hero.m_data->get_hp() < before, r.hurt);
        EXPECT_EQ(hero.m_action_name, r.reaction);
        if (std::string(r.name) == "perfect") {
            // A perfect defence costs the weapon nothing, grants half a second of invincibility
            // and uses up its window. In a block the durability pays the damage in place of the
            // hit points, about 100 of 500.
            EXPECT_EQ(hero.m_data->get_durability(), 500.0f);
            EXPECT_NEAR(hero.m_invincibility_time, now() + 0.5f, 1e-4f);
            EXPECT_EQ(control.m_dffanse_delay, 0.0f);
        }
        if (std::string(r.name) == "block") expect_spread(500.0f - hero.m_data->get_durability(), 100.0f);
    }
}

TEST_F(strikes, a_perfect_defence_costs_a_close_releaser_poise_and_plays_its_rebound) {
    struct row {
        float stable;
        glm::vec3 at;
        std::string rebound;
        float stable_after;
        const char* releaser_action;
    };
    // The strike costs 10 poise: 100 becomes 90 and the rebound plays, while 5 becomes -5, with no
    // stop at zero, and the releaser goes weak. In the last row the striker stands 6 units from
    // the hero instead of 1, so it keeps its poise and its pose.
    for (const row& r : {row{100.0f, {0.0f, 0.0f, 0.0f}, "counter", 90.0f, "counter"},
                         row{5.0f, {0.0f, 0.0f, 0.0f}, "", -5.0f, "start_weak"},
                         row{5.0f, {-5.0f, 0.0f, 0.0f}, "", 5.0f, "ready"}}) {
        SCOPED_TRACE(r.stable);
        game::unit_ex& striker = duelist("striker", ordinary, r.at);
        give(striker, att::e_physical_attack, 100.0f);
        striker.m_data->m_stable = r.stable;
        game::unit_ex& hero = duelist("hero", ordinary, {1.0f, 0.0f, 0.0f}, true);
        hero.m_unit_player->m_dffanse = true;
        hero.m_unit_player->m_dffanse_time = now();
        // The last argument is the poise a perfect defence takes from the releaser, and the one
        // after "hit" names the releaser's rebound action. No frame passes after the defence
        // starts, so it falls inside the window.
        skill_of(blow, &striker)->release(hero, hero.get_name_pos(), 1.0f, "hit", r.rebound, true, 10.0f);
        EXPECT_EQ(striker.m_data->get_stable(), r.stable_after);
        EXPECT_EQ(striker.m_action_name, r.releaser_action);
    }
}

TEST_F(strikes, super_armour_takes_the_damage_without_the_hit_reaction) {
    // The unarmoured run is the control: it proves that the reaction would play, so its absence
    // under armour means something.
    for (const bool armoured : {false, true}) {
        game::unit_ex& target = target_of();
        target.m_super_armor = armoured;
        expect_spread(strike(target, blow), 100.0f);
        EXPECT_EQ(target.m_action_name == "hit", !armoured);
    }
}

TEST_F(strikes, an_invincible_target_takes_the_buffs_but_no_damage_and_shows_no_number) {
    game::unit_ex& target = target_of();
    target.m_invincibility_time = now() + 10.0f;
    // A false return means that no damage landed; it does not mean that nothing happened, since
    // the buff is laid all the same.
    EXPECT_FALSE(skill_of(marked, attacker)->release(target, 1.0f, "hit"));
    EXPECT_EQ(target.m_data->get_hp(), 1000.0f);
    EXPECT_TRUE(target.m_data->has_buffer(mark));
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(target.m_while, 0.0f);
}

TEST_F(strikes, a_landed_strike_flashes_the_target_and_shows_its_number_at_the_hit_position) {
    game::unit_ex& target = target_of();
    const glm::vec3 at(3.0f, 2.0f, 1.0f);
    // The position is deliberately not the target's own, so a number placed at the unit would fail
    // the check.
    EXPECT_TRUE(skill_of(blow, attacker)->release(target, at, 1.0f, "", "", true, 10.0f));
    EXPECT_EQ(target.m_while, 1.0f);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].point, at);
}

TEST_F(strikes, life_steal_heals_at_least_1_and_only_a_living_releaser) {
    struct row {
        float hp;
        float healed;
    };
    // A tenth of about 5 is roughly 0.5, which is raised to 1. The releaser at 0 hit points still
    // deals its damage, as a strike under way would, but gets nothing back.
    for (const row& r : {row{500.0f, 1.0f}, row{0.0f, 0.0f}}) {
        SCOPED_TRACE(r.hp);
        game::unit_ex& leech = duelist("leech", ordinary, {});
        give(leech, att::e_physical_attack, 5.0f);
        give(leech, att::e_suck_blood, 0.1f);
        leech.m_data->set_hp(r.hp);
        game::unit_ex& target = target_of();
        skill_of(blow, &leech)->release(target, 1.0f, "");
        expect_spread(1000.0f - target.m_data->get_hp(), 5.0f);
        EXPECT_EQ(leech.m_data->get_hp(), r.hp + r.healed);
    }
}

TEST_F(strikes, sub_skills_strike_first_and_buffs_skip_a_target_they_killed) {
    game::unit_ex& target = target_of();
    // The result is false although the target died, because it speaks for the damage of flurry
    // itself, whose factors are 0. The two numbers come from the sub-skills, the second of them
    // shown on a target already dead.
    EXPECT_FALSE(skill_of(flurry, attacker)->release(target, 1.0f, ""));
    EXPECT_TRUE(target.is_die());
    EXPECT_FALSE(target.m_data->has_buffer(mark));
    EXPECT_EQ(shown().size(), 2u) << "the smite and the blow on the body";
}

// A trap playing effects on itself has no record: its strikes still mark and break, never hurt.
TEST_F(strikes, a_releaser_without_a_record_lays_buffs_and_breaks_containers_but_deals_no_damage) {
    game::unit_ex& trap = make_unit("trap", ordinary, "duelist");
    // The fixture makes units with a record, so it is dropped here by hand. Without one there is
    // no attack to compute from, yet the buff and the breaking of a container do not need it.
    trap.m_data.reset();
    game::unit_ex& target = target_of();
    const float full = target.m_data->get_hp();
    EXPECT_FALSE(skill_of(marked, &trap)->release(target, 1.0f, ""));
    EXPECT_TRUE(target.m_data->has_buffer(mark));
    EXPECT_EQ(target.m_data->get_hp(), full);
    game::unit_ex& box = target_of(chest);
    skill_of(blow, &trap)->release(box, 1.0f, "");
    EXPECT_EQ(box.m_data->get_hp(), 0.0f) << "the container broke";
}

TEST_F(strikes, type_effects_end_the_strike_before_any_damage) {
    game::unit_ex& target = target_of();
    give(*attacker, att::e_magic_attack, 30.0f);
    target.m_data->set_hp(100.0f);
    EXPECT_FALSE(skill_of(mend, attacker)->release(target, 1.0f, "hit"));
    // Heals by the releaser's magic attack without any roll, 100 + 30 = 130, so exact comparison
    // is right here.
    EXPECT_EQ(target.m_data->get_hp(), 130.0f);
    EXPECT_EQ(target.m_while, 1.0f);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "30");
    EXPECT_EQ(shown()[0].color, "green");
    EXPECT_EQ(shown()[0].point, attacker->position()) << "over the releaser";

    auto& ai = target.owner().add_component<game::unit_ai>();
    // The stun is written to the unit's AI, which has to be linked by hand. Two strikes of 2 s add
    // up to 4 and do not restart the time; a target without an AI is left alone.
    target.m_ai = &ai;
    skill_of(daze, attacker)->release(target, 1.0f, "");
    skill_of(daze, attacker)->release(target, 1.0f, "");
    EXPECT_EQ(ai.m_stun_time, 4.0f);
    game::unit_ex& mindless = target_of();
    EXPECT_FALSE(skill_of(daze, attacker)->release(mindless, 1.0f, "")) << "nothing to stun";

    auto own = skill_of(blow, &target);
    // Cooling reaches the skills in the target's own list, so a skill that is merely released by
    // the target would not be held.
    target.m_data->m_skills.push_back(own);
    skill_of(freeze, attacker)->release(target, 1.0f, "");
    EXPECT_NEAR(own->m_cool_time, now() + 0.5f, 1e-4f);
    EXPECT_EQ(own->m_cool_duration, 0.5f);
}

// Charges stay as they are, so the half second holds a skill only where its used charges reach
// its row's count; a row counting none holds its skill even unused.
TEST_F(strikes, a_cooling_strike_holds_skills_whose_used_charges_reach_their_row_count) {
    struct hold_case {
        std::int32_t id, row_count, used;
        bool held;
    };
    // A skill is held when the used charges are at least the row's count, so 0 of 0 is held while
    // 1 of 2 is not. The first id is also that of tonic, so tonic cannot be used in this test; the
    // constructor puts its row back for the next one.
    for (const hold_case c : {hold_case{96000900, 0, 0, true}, {96000910, 2, 0, false}, {96000920, 2, 1, false},
                              {96000930, 2, 2, true}, {96000940, 1, 1, true}}) {
        SCOPED_TRACE(c.id);
        skill_row(c.id, 0, 1, 1.0f, 0.0f).m_count = c.row_count;
        game::unit_ex& target = target_of();
        auto own = skill_of(c.id, &target);
        own->set_count(c.used);
        target.m_data->m_skills.push_back(own);
        skill_of(freeze, attacker)->release(target, 1.0f, "");
        EXPECT_EQ(own->is_cool(), c.held);
        for (int i = 0; i < 36; ++i) frame();  // past the half second
        EXPECT_FALSE(own->is_cool()) << "the hold is half a second";
    }
}

TEST_F(strikes, each_share_of_a_maximum_shows_its_amount_in_its_colour) {
    struct row {
        std::int32_t skill;
        float hp, mp;  // afterwards
        const char* text;
        const char* color;
    };
    // The share is of the maximum and not of the current value: 0.1 * 1000 = 100 although only 500
    // are left, and 0.1 * 50 = 5 mana. There is no roll, so the results are exact.
    for (const row& r : {row{tonic, 600.0f, 10.0f, "100", "green"}, row{focus, 500.0f, 15.0f, "5", "blue"},
                         row{drain, 400.0f, 10.0f, "100", "red"}, row{sap, 500.0f, 5.0f, "5", "white"}}) {
        SCOPED_TRACE(r.text);
        game::unit_ex& target = target_of();
        target.m_data->set_hp(500.0f);
        target.m_data->m_mp = 10.0f;  // of a maximum of 50, the base
        EXPECT_FALSE(skill_of(r.skill, attacker)->release(target, 1.0f, ""));
        EXPECT_EQ(target.m_data->get_hp(), r.hp);
        EXPECT_EQ(target.m_data->get_mp(), r.mp);
        ASSERT_FALSE(shown().empty());
        EXPECT_EQ(shown().back().text, r.text);
        EXPECT_EQ(shown().back().color, r.color);
    }
}

TEST_F(strikes, any_skill_breaks_a_container) {
    // Blow could take 120 at most and mend would heal, yet the 1000 hit points of the chest drop
    // to 0 either way. Breaking does not go through the damage, and the result is false.
    for (const std::int32_t id : {blow, mend}) {
        game::unit_ex& box = target_of(chest);
        EXPECT_FALSE(skill_of(id, attacker)->release(box, 1.0f, ""));
        EXPECT_EQ(box.m_data->get_hp(), 0.0f);
    }
}

// Only the target is guarded: a skill with no releaser still lays its buffs, but hurts nobody.
TEST_F(strikes, a_skill_without_releaser_or_row_deals_no_damage) {
    game::unit_ex& target = target_of();
    auto unknown = skill_of(no_row, attacker);
    EXPECT_FALSE(unknown->release(target, 1.0f, "hit"));
    // The halo path has to cope with the same gaps as a release, so it is called for the skill
    // without a row here and for the one without a releaser below.
    unknown->halo_attack(target, "red", "");
    EXPECT_FALSE(target.m_data->has_buffer(mark));
    auto orphan = skill_of(marked, nullptr);
    EXPECT_FALSE(orphan->release(target, 1.0f, "hit"));
    orphan->halo_attack(target, "red", "");
    EXPECT_EQ(target.m_data->get_hp(), 1000.0f);
    EXPECT_TRUE(target.m_data->has_buffer(mark));
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(logged("96999900 has no skill row"));

    auto gone = skill_of(marked, attacker);
    // The skill still refers to its releaser after that unit is gone. The frame lets the removal
    // finish before the strike, and the attacker pointer must not be used from here on.
    w.destroy(attacker->owner());
    frame();
    EXPECT_FALSE(gone->release(target, 1.0f, "hit"));
    EXPECT_EQ(target.m_data->get_hp(), 1000.0f);
}

// Sets up what would change an ordinary strike: a certain critical hit worth 300, violence worth
// 500, a running defence, invincibility and a guard with no period to wait for. The halo must
// still deal the plain 80 to 120.
TEST_F(strikes, halo_damage_skips_critical_hits_runes_defence_and_invincibility) {
    const engine::testing::seeded_random seeded(3);
    give(*attacker, att::e_critica_pe, 1.0f);
    give(*attacker, att::e_critice_value, 2.0f);
    rune(*attacker, e_gune::e_bao_li, {"1", "0.5"});
    game::unit_ex& hero = duelist("hero", ordinary, {1.0f, 0.0f, 0.0f}, true);
    hero.m_unit_player->m_dffanse = true;
    hero.m_unit_player->m_dffanse_time = now();
    hero.m_invincibility_time = now() + 10.0f;
    rune(hero, e_gune::e_shou_wei, {"0"});
    skill_of(blow, attacker)->halo_attack(hero, "white", "Bleeding");
    const float taken = 1000.0f - hero.m_data->get_hp();
    expect_spread(taken, 100.0f);
    EXPECT_EQ(hero.m_while, 1.0f);
    ASSERT_EQ(shown().size(), 1u);
    // The label is put directly in front of the damage, which is cut to a whole number and not
    // rounded.
    EXPECT_EQ(shown()[0].text, "Bleeding" + std::to_string(static_cast<int>(taken)));
    EXPECT_EQ(shown()[0].color, "white");
    EXPECT_EQ(shown()[0].follow.get(), hero.m_name_height_obj.get()) << "over the name marker";
}

TEST_F(strikes, halo_damage_is_at_least_1_through_both_immunities_with_tips_over_the_name) {
    game::unit_ex& target = target_of();
    give(*attacker, att::e_magic_attack, 100.0f);
    rune(target, e_gune::e_d_mian_yi, {});
    rune(target, e_gune::e_m_mian_yi, {});
    skill_of(mixed, attacker)->halo_attack(target, "red", "");
    expect_spread(1000.0f - target.m_data->get_hp(), 1.0f);
    // Two immunity tips and the number itself. They must follow the name marker, not stay at a
    // fixed point as the number of a landed strike does.
    ASSERT_EQ(shown().size(), 3u);
    for (const auto& e : shown()) EXPECT_EQ(e.follow.get(), target.m_name_height_obj.get());
}

}  // namespace

namespace {

// The sample content's hero and bone knight (guard and thorns runes) trading their own skills.
class sample_duel : public ::testing::Test {
protected:
    void SetUp() override { root = &g.start(); }
    // Counts 60 frames to the second and drops a fraction of a frame: 10.5 s are 630 frames.
    void seconds(float s) { g.frames(static_cast<int>(s * 60.0f)); }
    std::shared_ptr<game::skill> skill_of(std::int32_t id, game::unit_ex& by) {
        auto s = game::skill_manager::create_skill(id, 1);
        s->m_release = &by;
        return s;
    }

    // Declared before the world, so the capture is running when the world is built and ends only
    // after it is gone. Messages from the start-up therefore count in the final check as well.
    engine::log::capture log;
    game::testing::game_world g;
    game::sys* root = nullptr;
};

TEST_F(sample_duel, hero_and_knight_hurt_each_other_until_the_guard_and_a_perfect_defence_take_a_blow) {
    game::unit_ex& hero = *root->create_unit(game::Constants::PlayerUnitId);
    game::unit_ex& knight = *root->create_unit(100103201);
    // Out of reach of the thorns the hero loses hit points only to the knight's own skill, which
    // keeps the two losses apart.
    knight.owner().get_transform().set_position({6.0f, 0.0f, 0.0f});  // beyond its thorns
    g.frames(1);
    auto slash = skill_of(10000100, hero);
    auto cleave = skill_of(20000500, knight);
    const float knight_hp = knight.m_data->get_hp();
    // Only the direction of the change is checked, since attributes come from the content and the
    // damage is rolled. This first strike lands because the guard has not yet waited out its
    // period.
    EXPECT_TRUE(slash->release(knight, 1.0f, "hit"));
    EXPECT_LT(knight.m_data->get_hp(), knight_hp);
    const float hero_hp = hero.m_data->get_hp();
    EXPECT_TRUE(cleave->release(hero, 1.0f, "hit"));
    EXPECT_LT(hero.m_data->get_hp(), hero_hp);

    seconds(10.5f);  // the guard's period
    const float guarded_hp = knight.m_data->get_hp();
    EXPECT_FALSE(slash->release(knight, 1.0f, "hit"));
    EXPECT_EQ(knight.m_data->get_hp(), guarded_hp);

    hero.m_unit_player->m_dffanse = true;
    // Stamped right before the strike with no frame between, so the defence is as young as it can
    // be and falls inside the perfect window.
    hero.m_unit_player->m_dffanse_time = static_cast<float>(g.w.time().time);
    const float defended_hp = hero.m_data->get_hp();
    EXPECT_FALSE(cleave->release(hero, 1.0f, "hit"));
    EXPECT_EQ(hero.m_data->get_hp(), defended_hp);
    EXPECT_EQ(hero.m_action_name, "defense_perfect");
    // One more frame lets the last reaction play out before the log is read. From start to end the
    // duel must have logged nothing at warning level or above.
    g.frames(1);
    for (const auto& e : log.entries()) EXPECT_LT(e.lvl, engine::log::level::warning) << e.text;
}

}  // namespace
