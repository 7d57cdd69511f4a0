// The bag, the warehouse, buying and the first run, on the sample content.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/floating_text_display.h"
#include "engine/ui/image.h"
#include "game/combat/skill.h"
#include "game/profile/item_drop.h"
#include "game/screens/popups/reward_list.h"
#include "game/screens/popups/ui_get_effect.h"
#include "game/screens/popups/ui_get_tip.h"
#include "game/units/core/gune.h"
#include "profile_world.h"

namespace {

using namespace profile_test;
using game::e_res_slot;

constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

// The bag is one list with two regions: the entries before index 7, where 1 to 6 are the worn
// positions, and the storage cells from 7 on. The tests use these indexes directly, so a change in
// the layout reaches nearly all of them.
class bag : public ::testing::Test {
protected:
    void SetUp() override {
        // The hero comes first: making it performs the first run, which fills the bag that is then
        // cut back.
        w.make_hero();
        w.bag().resize(7);  // the cells emptied, the first run's worn pieces kept
    }
    game::player& p() { return *w.profile; }
    // Starts at index 7, so worn pieces are left out, and keeps the cell order, which the tests
    // compare. It expects no null among the cells, unlike the worn positions, which are null when
    // empty.
    std::vector<std::int32_t> cell_counts(std::int32_t id) {
        std::vector<std::int32_t> counts;
        for (std::size_t i = 7; i < w.bag().size(); ++i)
            if (w.bag()[i]->id() == id) counts.push_back(w.bag()[i]->m_num);
        return counts;
    }
    // Fills the cells up to the VIP capacity with single pieces.
    // One sword a cell, as many tries as there are cells: an add that takes no cell fails here
    // instead of looping for ever.
    void fill_cells() {
        const std::size_t cells = 7u + static_cast<std::size_t>(p().get_t_vip()->m_bag);
        for (std::size_t tries = 0; tries < cells && w.bag().size() < cells; ++tries)
            p().add_item(w.make(arcane_sword), false, false);
        // A failed ASSERT leaves just this helper, not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(w.bag().size(), cells) << "every sword takes a cell of its own";
    }

    engine::log::capture log;
    profile_world w;
};

TEST_F(bag, stacks_fill_before_new_cells) {
    struct stack_case {
        std::vector<std::int32_t> held;  // bread cells before (stack 20)
        std::int32_t added;
        std::vector<std::int32_t> after;
    };
    // With 15 held and 30 added, the first cell has room for 5 and the other 25 open one new cell.
    // For int_max the room is again 5, leaving int_max - 5; computing 15 + int_max would overflow.
    const std::vector<stack_case> cases = {
        {{15}, 30, {20, 25}},  // a count above the stack stays one cell
        {{15}, 5, {20}},      {{20, 12}, 8, {20, 20}},
        {{}, 3, {3}},         {{15}, int_max, {20, int_max - 5}},  // the room is compared, never a sum
    };
    for (const auto& c : cases) {
        w.bag().resize(7);
        // Pushed straight into the bag, because add_item would merge {20, 12} by its own rules
        // before the case begins.
        for (std::int32_t n : c.held) w.bag().push_back(w.make(bread, n));
        p().add_item(w.make(bread, c.added), false, false);
        EXPECT_EQ(cell_counts(bread), c.after) << "adding " << c.added;
    }
}

TEST_F(bag, equipment_is_worn_only_when_identified_into_an_empty_position) {
    // A copy of the shared pointer, which keeps the piece alive after remove_item has emptied its
    // position below.
    const auto worn_before = w.bag()[4];
    auto spare = w.make(golden_sword);
    p().add_item(spare, false, false);
    EXPECT_EQ(w.bag()[4], worn_before) << "an occupied position keeps its piece";
    EXPECT_EQ(w.bag().back(), spare);

    p().remove_item(worn_before.get());
    EXPECT_EQ(w.bag()[4], nullptr);
    auto veiled = w.make(golden_sword);
    // Position 4 is empty at this point, so a refusal can come only from the missing
    // identification.
    veiled->m_identify = false;
    p().add_item(veiled, false, false);
    EXPECT_EQ(w.bag()[4], nullptr) << "an unidentified piece never goes on";
    auto sword = w.make(worn_sword);
    p().add_item(sword, true, false);
    EXPECT_EQ(w.bag()[4], sword);
    EXPECT_EQ(sword->m_pos, 4);
}

// The golden sword's row names the whirlwind: worn, the hero has it in use; taken off, it is gone.
TEST_F(bag, a_piece_carrying_a_skill_gives_it_while_worn) {
    constexpr std::int32_t whirlwind = 10000200;
    // Looks the skill up afresh at every call, since putting on and taking off change the hero's
    // list. Empty entries in that list are skipped.
    auto held = [this]() -> std::shared_ptr<game::skill> {
        for (const auto& s : w.hero().m_skills)
            if (s && s->m_id == whirlwind) return s;
        return nullptr;
    };
    p().remove_item(w.bag()[4].get());  // the first run's sword, which carries it too
    EXPECT_FALSE(held());
    auto golden = w.make(golden_sword);
    ASSERT_TRUE(golden->m_equip->m_skill) << "the roll made the row's skill";
    p().add_item(golden, false, false);
    ASSERT_EQ(w.bag()[4], golden);
    ASSERT_TRUE(held());
    // The back pointer tells which piece gives the skill; the id alone would not tell the golden
    // sword from the first run's sword.
    EXPECT_EQ(held()->m_equip, golden->m_equip.get());
    EXPECT_TRUE(held()->m_use);
    p().remove_item(golden.get());
    EXPECT_FALSE(held());
}

TEST_F(bag, an_auto_use_item_plays_its_skill_at_once_and_is_not_stored) {
    constexpr std::int32_t whirlwind_tome = 3100100;  // value 0: the whirlwind
    const std::size_t cells = w.bag().size();
    // True means the item was dealt with, not that it was stored: the cell count stays as it was.
    EXPECT_TRUE(p().add_item(w.make(whirlwind_tome), false, false));
    EXPECT_EQ(w.bag().size(), cells);
    EXPECT_EQ(w.profile->m_unit->m_action_name, "skill_whirl");
}

TEST_F(bag, space_queries_count_stacks_and_freed_cells) {
    ASSERT_NO_FATAL_FAILURE(fill_cells());
    const std::size_t full = w.bag().size();
    // Swaps the last sword for bread without changing the number of cells. The bag stays full, but
    // this stack has room for 20 - 15 = 5.
    w.bag().back() = w.make(bread, 15);
    EXPECT_FALSE(p().is_bag_full(*w.make(bread, 5))) << "fits the existing stack";
    EXPECT_TRUE(p().is_bag_full(*w.make(bread, 6)));
    // Starts at a value that cannot be a valid room, so a call that leaves it untouched is
    // noticed. The 5 expected afterwards is the room for bread, not the one piece that does not
    // fit.
    std::int32_t remain = -1;
    EXPECT_TRUE(p().need_bag_space(*w.make(bread, 6), remain));
    EXPECT_EQ(remain, 5);
    EXPECT_FALSE(p().is_bag_full(*w.make(gold, 5))) << "resources never need space";
    // Paying all 15 bread frees its cell, so one new piece fits.
    EXPECT_FALSE(p().is_bag_full(*w.make(worn_helm), *w.make(bread, 15)));
    // Paying 14 leaves one bread in the cell, so no cell comes free.
    EXPECT_TRUE(p().is_bag_full(*w.make(worn_helm), *w.make(bread, 14)));
    // The queries just calculate: even those that reckon with a payment leave the bag unchanged.
    EXPECT_EQ(w.bag().size(), full);
}

TEST_F(bag, an_item_for_a_full_bag_falls_to_the_ground_with_its_item) {
    ASSERT_NO_FATAL_FAILURE(fill_cells());
    auto helm = w.make(worn_helm);
    // The result is true here too, so a caller cannot tell from it whether the helmet went into
    // the bag or onto the ground.
    EXPECT_TRUE(p().add_item(helm, true, false));
    ASSERT_EQ(w.items->m_drops.size(), 1u);
    // The pickup holds the very same item, so its rolled extras are not lost on the way.
    EXPECT_EQ(w.items->m_drops.front()->get_component<game::item_drop>()->m_item, helm);
}

struct arrival_case {
    const char* what;
    std::int32_t id;
    // These two are passed to add_item; the two after them are what should be seen.
    bool cnew, fly;
    bool tip, flies;
};

class bag_arrivals : public bag, public ::testing::WithParamInterface<arrival_case> {};

TEST_P(bag_arrivals, a_new_fine_piece_shows_the_get_tip_else_a_flying_icon_when_asked) {
    const arrival_case& c = GetParam();
    game::ui_get_tip& tip = *w.root->m_get_tip.get();
    // Hidden beforehand, so that an active tip can only come from the call under test.
    tip.owner().set_active(false);
    engine::object& flights = w.root->m_get_effect.get()->owner();
    // Flights are counted as a difference, as the effect object may already have children.
    const std::size_t flying_before = flights.children().size();
    auto piece = w.make(c.id);
    p().add_item(piece, c.cnew, c.fly);

    EXPECT_EQ(tip.owner().active_self(), c.tip) << c.what;
    if (c.tip) {
        EXPECT_EQ(tip.m_type, "bag") << c.what;
        EXPECT_EQ(tip.m_icon, piece->m_t_item->m_icon) << c.what;
    }
    ASSERT_EQ(flights.children().size(), flying_before + (c.flies ? 1u : 0u)) << c.what;
    if (c.flies) {
        const auto* icon = flights.children().back()->get_component<engine::image>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->sprite(), piece->get_fly_icon()) << c.what;
    }
    // The reward list shows every arrival.
    engine::object* rewards = w.root->m_ui_root.get()->find("main_gui/reward_root");
    ASSERT_NE(rewards, nullptr);
    EXPECT_TRUE(rewards->active_self()) << c.what;
    const auto& queued = rewards->get_component<game::reward_list>()->m_rwards;
    ASSERT_FALSE(queued.empty()) << c.what;
    // Compares the pointer, so the newest entry has to be this piece and not another one of the
    // same kind.
    EXPECT_EQ(queued.back().reward, piece) << c.what;
    EXPECT_EQ(queued.back().num, 1) << c.what;
}

// The tip needs both the new mark and the high quality, and it replaces the flight: the first case
// asks for both and gets just the tip. A missing new mark or a lower quality falls back to the
// flight, if asked for.
INSTANTIATE_TEST_SUITE_P(
    bag, bag_arrivals,
    ::testing::Values(arrival_case{"new, quality 4: the tip, no flight", golden_sword, true, true, true,
                                   false},
                      arrival_case{"quality 4, not new: the flight", golden_sword, false, true, false, true},
                      arrival_case{"new, lower quality: the flight", worn_helm, true, true, false, true},
                      arrival_case{"neither asked", worn_helm, false, false, false, false}));

TEST_F(bag, learning_an_identify_id_shows_its_tip_once) {
    game::s_t_item potion = *w.data().get_t_item(bread);
    potion.m_id = 9006;
    potion.m_identify = 0;
    potion.m_identify_id = 77;
    w.data().m_items.put(potion.m_id, potion);
    game::ui_get_tip& tip = *w.root->m_get_tip.get();
    tip.owner().set_active(false);
    auto flask = w.make(9006);
    p().add_identify(flask);
    EXPECT_TRUE(tip.owner().active_self());
    EXPECT_EQ(tip.m_type, "");
    EXPECT_EQ(tip.m_icon, potion.m_icon);
    // Hidden again, or the tip still open from the first call would look like a second one.
    tip.owner().set_active(false);
    p().add_identify(flask);
    EXPECT_FALSE(tip.owner().active_self()) << "a known id shows nothing";
}

struct res_float_case {
    const char* what;
    e_res_slot slot;
    bool at_home;
    // Doubles as the expected colour name of the text and as the switch for whether a text is
    // expected.
    const char* style;  // null: nothing floats
};

class res_floats : public bag, public ::testing::WithParamInterface<res_float_case> {};

TEST_P(res_floats, gold_iron_and_diamonds_float_over_the_hero_outside_the_camp) {
    const res_float_case& c = GetParam();
    p().m_at_home = c.at_home;
    // A reference to the live list, so the size before the call has to be copied out first.
    const auto& shown = w.root->m_damage_text_manager.get()->entries();
    const std::size_t before = shown.size();
    p().add_res(c.slot, 25);
    ASSERT_EQ(shown.size(), before + (c.style ? 1u : 0u)) << c.what;
    // Leaves early when nothing should float: the last entry would then be an older text, or the
    // list might be empty.
    if (!c.style) return;
    EXPECT_EQ(shown.back().text, "25") << c.what;
    EXPECT_EQ(shown.back().color, c.style) << c.what;
    EXPECT_EQ(shown.back().point, w.profile->m_unit->position()) << c.what;
}

// Resource and place both count: gold floats in a dungeon but not in the camp, and skill points do
// not float even in a dungeon.
INSTANTIATE_TEST_SUITE_P(
    bag, res_floats,
    ::testing::Values(
        res_float_case{"gold in a dungeon", e_res_slot::e_res_slot_gold, false, "gold"},
        res_float_case{"iron in a dungeon", e_res_slot::e_res_slot_iron, false, "iron"},
        res_float_case{"diamonds in a dungeon", e_res_slot::e_res_slot_diamond, false, "diamond"},
        res_float_case{"gold in the camp", e_res_slot::e_res_slot_gold, true, nullptr},
        res_float_case{"skill points in a dungeon", e_res_slot::e_res_slot_skill, false, nullptr}));

TEST_F(bag, consuming_takes_from_the_cells_all_or_nothing) {
    w.bag().push_back(w.make(wood, 4));
    w.bag().push_back(w.make(bread, 3));
    w.bag().push_back(w.make(wood, 6));
    // The two cells hold 4 + 6 = 10, one short of 11, and neither is touched.
    EXPECT_FALSE(p().consume_item(wood, 11));
    EXPECT_FALSE(p().consume_item(wood, -3)) << "a negative count never pays the player";
    EXPECT_EQ(cell_counts(wood), (std::vector<std::int32_t>{4, 6}));
    // The last cell gives its 6 and goes, then the first gives 1 and keeps 3. Bread in the cell
    // between them is left alone.
    EXPECT_TRUE(p().consume_item(wood, 7));  // from the last cell down
    EXPECT_EQ(cell_counts(wood), (std::vector<std::int32_t>{3}));
    // Worn pieces count for get_item_num but are never paid with.
    const std::int32_t helm = w.bag()[1]->id();
    EXPECT_EQ(p().get_item_num(helm), 1);
    EXPECT_FALSE(p().consume_item(helm, 1));
    EXPECT_NE(w.bag()[1], nullptr);
    // consume_item_type: a cell of 3 keeps 2, a cell of 1 goes.
    EXPECT_TRUE(p().consume_item_type(2));
    EXPECT_EQ(cell_counts(bread), (std::vector<std::int32_t>{2}));
    w.bag().push_back(w.make(bandage, 1));
    // Index 8 is the bread: the emptied wood cell behind it is gone, and wood with its 3 sits at
    // 7.
    w.bag()[8]->m_num = 1;
    EXPECT_TRUE(p().consume_item_type(2));
    EXPECT_TRUE(cell_counts(bread).empty());
    EXPECT_FALSE(p().consume_item_type(5));
}

TEST_F(bag, buying_pays_the_whole_price_before_giving) {
    w.bag().push_back(w.make(wood, 1));
    auto bread_offer = w.make(bread, 2);
    // The price is an item with its count, so having the right kind is not enough. The refusal
    // leaves the one wood in place and gives no bread.
    EXPECT_FALSE(p().buy_item(bread_offer, w.make(wood, 100))) << "one unit of a price of 100";
    EXPECT_EQ(cell_counts(wood), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(cell_counts(bread).empty());
    // Index 7 is the first cell, which holds the wood pushed above.
    w.bag()[7]->m_num = 100;
    EXPECT_TRUE(p().buy_item(bread_offer, w.make(wood, 100)));
    EXPECT_EQ(cell_counts(bread), (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(cell_counts(wood).empty());
    EXPECT_TRUE(w.g.store.has_key("save1")) << "the reward is saved";

    const std::int32_t gold_before = p().get_res(e_res_slot::e_res_slot_gold);
    EXPECT_FALSE(p().buy_item(bread, 1, gold, -50)) << "a negative price never pays the player";
    // One more than the hero owns, the smallest price that has to be refused.
    EXPECT_FALSE(p().buy_item(bread, 1, gold, gold_before + 1));
    EXPECT_EQ(p().get_res(e_res_slot::e_res_slot_gold), gold_before);
    EXPECT_TRUE(p().buy_item(bread, 1, gold, 100));
    EXPECT_EQ(p().get_res(e_res_slot::e_res_slot_gold), gold_before - 100);
    // The single bread joins the stack of 2 from the first purchase.
    EXPECT_EQ(cell_counts(bread), (std::vector<std::int32_t>{3}));
}

TEST_F(bag, counts_and_resources_stop_at_the_int_limits) {
    // The first run has already given gold, so a plain addition would pass the int limit and
    // overflow.
    p().add_res(e_res_slot::e_res_slot_gold, int_max);
    EXPECT_EQ(p().get_res(e_res_slot::e_res_slot_gold), int_max);
    p().set_activity(90);
    game::s_t_item points = *w.data().get_t_item(bread);
    points.m_id = 9015;
    points.m_type = 15;
    w.data().m_items.put(points.m_id, points);
    p().add_item(w.make(9015, int_max), false, false);
    // 90 and int_max stop at 100, the top of this counter, which lies far below the int limit.
    EXPECT_EQ(p().m_activity(), 100);
    w.bag().push_back(w.make(wood, int_max));
    w.bag().push_back(w.make(wood, int_max));
    // Either cell alone is at the limit, so the total has to be capped while adding up.
    EXPECT_EQ(p().get_item_num(wood), int_max);
    // Refused because taking away -1 would add one, here past the limit.
    EXPECT_FALSE(p().sub_res(e_res_slot::e_res_slot_gold, -1));
}

TEST_F(bag, survival_items_without_a_survival_run_do_nothing) {
    game::s_t_item coins = *w.data().get_t_item(bread);
    coins.m_id = 9016;
    // An item of this type goes to a survival run and not to a cell. With no run there is nowhere
    // to put it: it is dropped with a log entry, and the bag keeps its size.
    coins.m_type = 16;
    w.data().m_items.put(coins.m_id, coins);
    const std::size_t before = w.bag().size();
    p().add_item(w.make(9016, 3), false, false);
    EXPECT_EQ(w.bag().size(), before);
    EXPECT_TRUE(log.contains("needs a survival run"));
}

TEST_F(bag, taking_off_a_piece_keeps_it_through_a_save_and_load) {
    auto sword = w.bag()[4];
    p().down_equip(sword);
    EXPECT_EQ(w.bag()[4], nullptr);
    EXPECT_EQ(w.bag().back(), sword);
    EXPECT_FALSE(sword->m_new) << "a new mark would make the next load drop it";
    p().save();
    const std::string text = w.g.store.get_string("save1");
    // A second world built from the saved text, so nothing can survive through shared pointers.
    profile_world again(text);
    again.make_hero();
    // The 7 entries before the cells plus the sword's cell. A first run in place of a load would
    // give 11, as it fills four cells.
    ASSERT_EQ(again.bag().size(), 8u);
    EXPECT_EQ(again.bag()[7]->id(), sword->id());
}

TEST_F(bag, a_rune_goes_on_with_its_last_needed_piece_and_off_below_it) {
    game::s_t_gune& bloom = w.data().m_gunes[1];  // a player rune
    // Changed through a reference into the table after the hero was made. The hero's rune points
    // at this same row, so the new need of 3 applies at once.
    bloom.m_unlock = 3;
    // The rune's effect object under the hero's model.
    engine::object* at = &w.profile->m_unit->owner();
    // Builds the chain one level at a time; afterwards "at" is the innermost object, gune_bloom,
    // whose active state stands for the rune being on.
    for (const char* name : {"gune_effect", "fixed", "effect", "gune_bloom"}) {
        engine::object& child = w.g.w.create_object(name);
        child.set_parent(at, false);
        at = &child;
    }
    at->set_active(false);
    auto rune_piece = [&](std::int32_t id) {
        auto piece = w.make(id);
        // Set by hand, as the sample pieces need not carry this rune.
        piece->m_equip->m_t_gune = &bloom;
        return piece;
    };
    // Clears four positions so that the count of carrying pieces starts from those added below;
    // positions 5 and 6 keep their first-run pieces.
    for (std::size_t i = 1; i <= 4; ++i) w.bag()[i] = nullptr;
    p().add_item(rune_piece(worn_helm), false, false);
    p().add_item(rune_piece(5020100), false, false);
    EXPECT_FALSE(at->active_self());
    game::ui_get_tip& tip = *w.root->m_get_tip.get();
    tip.owner().set_active(false);
    p().add_item(rune_piece(5030100), false, false);
    EXPECT_TRUE(at->active_self()) << "the third piece switches the rune on";
    EXPECT_TRUE(tip.owner().active_self()) << "and tells so";
    EXPECT_EQ(tip.m_icon, bloom.m_icon);
    tip.owner().set_active(false);
    p().add_item(rune_piece(worn_sword), false, false);
    // Both parts are tested together, since the tip may well open for another reason, with another
    // icon.
    EXPECT_FALSE(tip.owner().active_self() && tip.m_icon == bloom.m_icon)
        << "a fourth piece unlocks nothing new";
    p().remove_item(w.bag()[4].get());
    EXPECT_TRUE(at->active_self()) << "three pieces still carry it";
    // This leaves two pieces, one below the need of 3.
    p().remove_item(w.bag()[1].get());
    EXPECT_FALSE(at->active_self());
    // Ending a rune that is not unlocked still switches its effect off.
    at->set_active(true);
    for (const auto& g : w.hero().m_gunes)
        if (g->m_t_gune == &bloom) g->end();
    EXPECT_FALSE(at->active_self());
}

TEST_F(bag, gifts_open_from_their_level_and_recipes_need_every_material) {
    game::s_t_item gift = *w.data().get_t_item(bread);
    gift.m_id = 9011;
    gift.m_type = 11;
    gift.m_stack = 1;
    // The second value is the level the gift asks for.
    gift.m_values = {"1", "5"};
    w.data().m_items.put(gift.m_id, gift);
    p().add_item(w.make(9011), false, false);
    EXPECT_FALSE(p().can_open_gift()) << "level 1, the gift wants 5";
    w.hero().m_level = 5;
    EXPECT_TRUE(p().can_open_gift());

    // Bandages need one leather and their recipe's first unlock (row 200000); bread needs 2 food.
    w.bag().push_back(w.make(2000300, 1));
    EXPECT_FALSE(p().can_create()) << "no recipe unlocked";
    // Unlocks the bread recipe alone, so the bandage recipe cannot pass for it even though its
    // leather is in the bag.
    p().m_first_unlock = {1};
    p().sub_res(e_res_slot::e_res_slot_food, p().get_res(e_res_slot::e_res_slot_food));  // the first run's food eaten
    EXPECT_FALSE(p().can_create()) << "bread: food is short";
    p().add_res(e_res_slot::e_res_slot_food, 2);
    EXPECT_TRUE(p().can_create());
    // Bread's recipe is locked again by this, so the food still held plays no part in the next
    // result.
    p().m_first_unlock = {200000};
    EXPECT_TRUE(p().can_create()) << "bandages: the leather is there";
}

TEST_F(bag, the_warehouse_fills_its_stacks_first) {
    // 994 leaves room for exactly 5 below the stack limit of 999. The warehouse keeps this same
    // object, so its count can be followed through "held".
    auto held = w.make(wood, 994);
    EXPECT_TRUE(p().add_warehouse(held));
    auto five = w.make(wood, 5);
    EXPECT_TRUE(p().add_warehouse(five));
    ASSERT_EQ(p().m_warehouse.size(), 1u);
    EXPECT_EQ(held->m_num, 999);
    // The first stack is at its limit, so these 3 open a second cell.
    EXPECT_TRUE(p().add_warehouse(w.make(wood, 3)));
    ASSERT_EQ(p().m_warehouse.size(), 2u);
    EXPECT_EQ(p().m_warehouse[1]->m_num, 3);
    while (!p().is_warehouse_full(1)) p().add_warehouse(w.make(worn_helm));
    // The helmet finds no stack to join and needs a free cell. The wood after it fits because the
    // second stack grows from 3 to 5.
    EXPECT_FALSE(p().add_warehouse(w.make(worn_helm)));
    EXPECT_TRUE(p().add_warehouse(w.make(wood, 2))) << "fits a stack even when full";
}

TEST(first_run, the_sample_hero_starts_with_the_create_item_rows_and_six_worn_pieces) {
    engine::log::capture log;
    profile_world w;
    ASSERT_NE(w.make_hero(), nullptr);
    EXPECT_EQ(w.profile->get_res(e_res_slot::e_res_slot_gold), 500);
    std::vector<std::pair<std::int32_t, std::int32_t>> cells;
    for (std::size_t i = 7; i < w.bag().size(); ++i) cells.emplace_back(w.bag()[i]->id(), w.bag()[i]->m_num);
    // The order counts as well as the content: the cells follow the order in which the rows were
    // given out.
    EXPECT_EQ(cells, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                         {bread, 5}, {bandage, 3}, {wood, 10}, {archer_kit, 2}}));
    for (std::int32_t slot = 1; slot <= 6; ++slot) {
        // Slot number and bag index are the same for worn pieces, which is why the loop starts at
        // 1.
        const auto& piece = w.bag()[static_cast<std::size_t>(slot)];
        ASSERT_NE(piece, nullptr) << slot;
        EXPECT_EQ(piece->m_pos, slot);
        EXPECT_EQ(piece->m_t_item->m_slot, slot);
        EXPECT_EQ(piece->m_t_item->m_quality, 1);
    }
    // Making the hero writes no save by itself.
    EXPECT_FALSE(w.g.store.has_key("save1"));
    EXPECT_EQ(w.profile->m_handbook, (std::vector<std::int32_t>{7})) << "bread's handbook entry";
}

TEST(first_run, a_create_item_piece_replaced_by_the_table_piece_moves_to_a_cell) {
    engine::log::capture log;
    profile_world w;
    // Added before make_hero, which hands out these rows. The sword then claims position 4 ahead
    // of the table's own piece, and the two have to be sorted out.
    w.data().m_create_item.push_back({golden_sword, 1});
    ASSERT_NE(w.make_hero(), nullptr);
    // Guards the dereference below: a swap that went wrong could leave the position empty.
    ASSERT_NE(w.bag()[4], nullptr);
    EXPECT_EQ(w.bag()[4]->m_t_item->m_quality, 1) << "the table's piece is worn";
    EXPECT_EQ(w.bag().back()->id(), golden_sword) << "the first-run piece is kept";
}

}  // namespace
