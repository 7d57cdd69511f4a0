// The icon pool on the first scene: an icon comes back only for its own object, an icon whose
// item is gone leaves the pool, and redrawn lists make their objects once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../core/game_world.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "game/combat/skill_manager.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/screens/icons/ui_icon_manager.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace {

// Draws items, skills and runes as icons under one `list`, sends them to the pool with
// remove_child_icon, then asks for them again and compares the pointers. The pool's recover
// collections and recover root are read directly, so a test sees both which icon came back and
// where the others wait. Other tests change item fields or shared data rows first and draw
// afterwards, since an icon takes its look from them. rune_icons builds on the same fixture and
// adds a hero whose equipment slots supply the rune counts.
class icon_pool : public ::testing::Test {
protected:
    // The world has to start first: the manager is fetched through its instance, and the list is
    // created in that running world. A missing manager ends SetUp before the list exists.
    void SetUp() override {
        root = &g.start();
        icons = game::ui_icon_manager::instance();
        ASSERT_TRUE(icons);
        list = &g.w.create_object("list");
        list->add_component<engine::rect>();
    }
    std::shared_ptr<game::item> make(std::int32_t id, std::int32_t num = 1) {
        return root->m_item_manager->create_item(id, num, true);
    }
    // Hangs the new icon under `list` itself, because remove_child_icon(*list) collects only that
    // object's children. A null icon is passed back as it is, for the caller to assert on.
    engine::object* shown_icon(const std::shared_ptr<game::item>& it) {
        engine::object* icon = icons->create_item_icon(it, false);
        if (icon) icon->set_parent(list);
        return icon;
    }
    std::size_t recover_children() const { return icons->m_recover_root->children().size(); }

    game::testing::game_world g;
    game::sys* root = nullptr;
    game::ui_icon_manager* icons = nullptr;
    engine::object* list = nullptr;
};

TEST_F(icon_pool, an_icon_comes_back_only_for_its_own_item) {
    // Same id and same count, yet two separate objects. A pool that matched on id or count would
    // hand A's icon to B here.
    auto a = make(200000, 3), b = make(200000, 3);
    engine::object* first = shown_icon(a);
    ASSERT_TRUE(first);
    icons->remove_child_icon(*list);
    EXPECT_EQ(icons->m_item_recover.size(), 1u);
    EXPECT_FALSE(first->active_self());

    engine::object* for_b = shown_icon(b);
    EXPECT_NE(for_b, first) << "an equal item is not the same item";
    EXPECT_EQ(icons->m_item_recover.size(), 1u) << "A's icon stays pooled";

    // The pool entry is used up by the reuse: the icon is switched on again and the collection
    // goes back to empty.
    engine::object* again = shown_icon(a);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->active_self());
    EXPECT_TRUE(icons->m_item_recover.empty());
}

TEST_F(icon_pool, kinds_pool_at_their_own_size_and_switched_off_icons_stay_in_their_list) {
    auto it = make(200000);
    engine::object* item_icon = shown_icon(it);
    auto s = game::skill_manager::create_skill(10000200, 1);
    engine::object* skill_icon = icons->create_skill_icon(s);
    ASSERT_TRUE(item_icon && skill_icon);
    skill_icon->set_parent(list);
    // Shrinks the icon as a screen with small slots might. The pool must undo this, so the later
    // check expects 128 by 128 and not 40 by 40.
    item_icon->get_component<engine::rect>()->set_size_delta({40, 40});
    // remove_child_icon passes over inactive children, so this icon stays under `list` while the
    // item icon beside it is taken.
    skill_icon->set_active(false);
    icons->remove_child_icon(*list);
    EXPECT_EQ(item_icon->parent(), icons->m_recover_root.get());
    EXPECT_EQ(item_icon->get_component<engine::rect>()->size_delta(), glm::vec2(128, 128));
    EXPECT_EQ(skill_icon->parent(), list) << "a switched-off icon is left where it is";
    // Switched on again, the same icon is collected by the second pass, into the skill collection
    // and not the item one.
    skill_icon->set_active(true);
    icons->remove_child_icon(*list);
    EXPECT_EQ(icons->m_skill_recover.size(), 1u);
    EXPECT_EQ(icons->create_skill_icon(s), skill_icon);
}

TEST_F(icon_pool, an_icon_whose_item_is_gone_is_destroyed_instead_of_waiting_in_the_pool) {
    auto gone = make(200000);
    engine::object* icon = shown_icon(gone);
    // A weak handle can be tested after the object is destroyed, when the raw pointer must no
    // longer be followed.
    const engine::weak<engine::object> kept(icon);
    icons->remove_child_icon(*list);
    // This drops the test's own reference while the icon is pooled. The pool must not keep the
    // item alive, or the icon would wait for an item nobody can show again.
    gone.reset();
    // Another icon is requested and one frame runs before the check, since destruction takes
    // effect only at the frame's end. The new icon stays under `list`, so it adds nothing to the
    // pool and the collection can be expected empty.
    shown_icon(make(2100100));
    g.frames(1);
    EXPECT_FALSE(kept) << "destroyed at the frame's end";
    EXPECT_TRUE(icons->m_item_recover.empty());
}

TEST_F(icon_pool, sixty_icons_redrawn_a_hundred_times_make_their_objects_once) {
    std::vector<std::shared_ptr<game::item>> items;
    // One id with counts 1 to 60. The vector holds every item for the whole test, so no pooled
    // icon loses its item between rounds.
    for (int i = 0; i < 60; ++i) items.push_back(make(200000, i + 1));
    std::vector<engine::object*> first;
    for (const auto& it : items) first.push_back(shown_icon(it));
    for (int round = 0; round < 100; ++round) {
        icons->remove_child_icon(*list);
        // Over 100 rounds this makes 6000 requests, and each must return the icon first made for
        // that item. ASSERT stops at the first mismatch, and the message names the round.
        for (std::size_t i = 0; i < items.size(); ++i) ASSERT_EQ(shown_icon(items[i]), first[i]) << round;
    }
    // Lets anything marked for destruction go before counting, so a leftover duplicate would show
    // as a child too many: 60 in the list, none under the recover root.
    g.frames(1);
    EXPECT_EQ(list->children().size(), 60u);
    EXPECT_EQ(recover_children(), 0u);
}

TEST_F(icon_pool, the_count_shows_from_two_and_a_short_need_in_red) {
    engine::object* icon = shown_icon(make(200000));
    auto& drawn = *icon->get_component<game::ui_item_icon>();
    const auto& num = *icon->find("num")->get_component<engine::text>();
    struct count_case {
        std::int32_t has, need;  // need 0: the plain count
        const char* shows;
        glm::vec4 colour;
    };
    const glm::vec4 white{1.0f}, red{1, 0, 0, 1};
    // A single item shows no number, two show "2". With a need, the text is has/need: 3 of 5 gives
    // a red "3/5", and 5 of 5 meets the need and turns white.
    const count_case cases[] = {{1, 0, "", white}, {2, 0, "2", white}, {3, 5, "3/5", red}, {5, 5, "5/5", white}};
    for (const count_case& c : cases) {
        SCOPED_TRACE(c.shows);
        c.need ? drawn.SetNum(c.has, c.need) : drawn.SetNum(c.has);
        EXPECT_EQ(num.get_text(), c.shows);
        // Colour is compared only when there is a need, so the white in the first two rows is not
        // checked.
        if (c.need) {
            EXPECT_EQ(num.color(), c.colour);
        }
    }
}

TEST_F(icon_pool, equipment_shows_its_enhancement_stars_and_seal) {
    const glm::vec4 white{1.0f}, green{13.0f / 255.0f, 1.0f, 0.0f, 1.0f}, grey{0.5f, 0.5f, 0.5f, 1.0f};
    struct equip_case {
        const char* name;
        std::int32_t level;
        bool resonance;
        std::int32_t stars;
        bool identified;
        const char* level_text;
        glm::vec4 level_colour;
        int stars_shown;  // of five
    };
    // The player's resonance level equals the level of the first two cases, which differ only in
    // the piece's own flag: with it "+3" is green, without it white.
    root->m_player->m_resonance_level = 4;
    // The text is the level less one: level 4 gives "+3", level 2 gives "+1", and level 1 gives an
    // empty text.
    const equip_case cases[] = {
        {"level 4 in resonance", 4, true, 0, true, "+3", green, 0},
        {"level 4 alone", 4, false, 0, true, "+3", white, 0},
        {"level 1", 1, false, 0, true, "", white, 0},
        {"three stars", 1, false, 3, true, "", white, 3},
        {"five stars", 2, false, 5, true, "+1", white, 5},
        {"not identified", 1, false, 0, false, "", white, 0},
    };
    for (const equip_case& c : cases) {
        SCOPED_TRACE(c.name);
        auto helm = make(5010100);
        ASSERT_TRUE(helm && helm->m_equip);
        // Every field is set before shown_icon, because the icon is drawn from the item's state at
        // that moment.
        helm->m_equip->set_level(c.level);
        helm->m_equip->m_resonance = c.resonance;
        helm->m_equip->m_star = c.stars;
        helm->m_identify = c.identified;
        engine::object* icon = shown_icon(helm);
        ASSERT_TRUE(icon);
        const engine::object& level = *icon->find("level");
        // The level object stays active even at level 1; only its text is empty.
        EXPECT_TRUE(level.active_self());
        EXPECT_EQ(level.get_component<engine::text>()->get_text(), c.level_text);
        if (*c.level_text) {
            EXPECT_EQ(level.get_component<engine::text>()->color(), c.level_colour);
        }
        // Each active star adds one, which gives the number lit. The loop after it checks the
        // position: with 3 stars, children 0, 1 and 2 must be the lit ones, not some other three.
        int shown = 0;
        for (const auto& star : icon->find("stars")->children()) shown += star->active_self();
        EXPECT_EQ(shown, c.stars_shown);
        for (int i = 0; i < c.stars_shown; ++i)
            EXPECT_TRUE(icon->find("stars")->children()[i]->active_self()) << i;
        // An item not yet identified carries the seal and a grey picture; an identified one has
        // neither.
        EXPECT_EQ(icon->find("seal")->active_self(), !c.identified);
        EXPECT_EQ(icon->find("icon")->get_component<engine::image>()->color(), c.identified ? white : grey);
        icons->remove_child_icon(*list);
    }
}

TEST_F(icon_pool, a_quality_past_the_colour_rows_takes_the_last_colour_and_is_logged) {
    auto& data = game::game_data::instance();
    // Expected colours are read from the game's own colour rows, so changing a colour in the data
    // does not break the test.
    const auto colour = [&](int quality) {
        return data.get_t_color("item_quality_color_" + std::to_string(quality))->get_color();
    };
    struct quality_case {
        std::int32_t quality;
        glm::vec4 colour;
        bool logged;
    };
    // Quality 0 falls back to the first row in silence. Quality 7 lies past the last row, so it
    // takes row 4 and leaves a log line.
    const quality_case cases[] = {
        {0, colour(1), false}, {1, colour(1), false}, {4, colour(4), false}, {7, colour(4), true}};
    game::s_t_item* row = data.m_items.find(200000);
    ASSERT_TRUE(row);
    for (const quality_case& c : cases) {
        SCOPED_TRACE(c.quality);
        // The row is shared by all items of this id, so the quality is changed before the item is
        // made and drawn.
        row->m_quality = c.quality;
        // A fresh capture for each case keeps a line logged by one case from counting for the
        // next.
        engine::log::capture log;
        engine::object* icon = shown_icon(make(200000));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->find("frame")->get_component<engine::image>()->color(), c.colour);
        // Comparing with c.logged checks both ways: the line must appear for 7 and must be absent
        // for 0, 1 and 4.
        EXPECT_EQ(log.contains("ui_item_icon: item 200000 has quality " + std::to_string(c.quality) +
                               ", past the colour rows; the last colour is used"),
                  c.logged);
        icons->remove_child_icon(*list);
    }
}

TEST_F(icon_pool, a_fragment_shows_the_mark_of_its_quality_and_past_the_marks_the_last) {
    struct fragment_case {
        std::int32_t quality;
        const char* mark;
        bool logged;
    };
    // Qualities 1 and 2 share the first mark, 3 takes the second and 4 the third. Quality 6 keeps
    // the third and is logged.
    const fragment_case cases[] = {{1, "ui/image/fragment_1", false},
                                   {2, "ui/image/fragment_1", false},
                                   {3, "ui/image/fragment_2", false},
                                   {4, "ui/image/fragment_3", false},
                                   {6, "ui/image/fragment_3", true}};
    game::s_t_item* row = game::game_data::instance().m_items.find(200000);
    ASSERT_TRUE(row);
    // Drawn before the row's type changes below. Afterwards every item of this id counts as a
    // fragment, so the plain case has to come first.
    engine::object* plain = shown_icon(make(200000));
    EXPECT_FALSE(plain->find("fragment")->active_self()) << "not a fragment";
    icons->remove_child_icon(*list);
    row->m_type = static_cast<std::int32_t>(game::e_item_type::e_item_fragment);
    for (const fragment_case& c : cases) {
        SCOPED_TRACE(c.quality);
        row->m_quality = c.quality;
        engine::log::capture log;
        engine::object* icon = shown_icon(make(200000));
        ASSERT_TRUE(icon);
        const engine::object& mark = *icon->find("fragment");
        EXPECT_TRUE(mark.active_self());
        EXPECT_EQ(mark.get_component<engine::image>()->sprite(), c.mark);
        EXPECT_EQ(log.contains("ui_item_icon: item 200000 has quality " + std::to_string(c.quality) +
                               ", past the fragment marks; the last mark is used"),
                  c.logged);
        icons->remove_child_icon(*list);
    }
}

// Rune icons count the runes on the hero's worn equipment.
class rune_icons : public icon_pool {
protected:
    void SetUp() override {
        icon_pool::SetUp();
        hero = root->create_unit(game::Constants::PlayerUnitId);
        ASSERT_TRUE(hero && hero->m_data);
        // Empties the equipment slots, so that only the pieces a test puts on can add to a rune's
        // count. Slot 0 is not equipment here and is left alone.
        for (std::size_t slot = 1; slot < game::unit_data::slot_count; ++slot)
            hero->m_data->m_items[slot] = nullptr;
    }
    // Wears `count` pieces carrying `rune`, from the first equipment slot on.
    void wear(const game::s_t_gune& rune, int count) {
        // Piece i goes to slot i + 1, so `count` must stay below slot_count. Slots past `count`
        // keep what they held.
        for (int i = 0; i < count; ++i) {
            auto piece = make(5010100);
            // The piece keeps only the rune's address, so the rune has to outlive it; the tests
            // pass rows from the game data.
            piece->m_equip->m_t_gune = &rune;
            hero->m_data->m_items[static_cast<std::size_t>(i + 1)] = piece;
        }
    }
    engine::object* rune_icon(const game::s_t_gune& rune) {
        engine::object* icon = icons->create_gune_icon(&rune, *hero->m_data);
        if (icon) icon->set_parent(list);
        g.frames(1);  // a new icon draws when it first starts
        return icon;
    }
    // Dereferences the lookup directly, so the id must exist in the rune table.
    const game::s_t_gune& rune(std::int32_t id) { return *game::game_data::instance().get_t_gune(id); }
    game::unit_ex* hero = nullptr;
};

TEST_F(rune_icons, the_worn_count_against_the_unlock_count_locks_or_lights_the_rune) {
    const glm::vec4 white{1.0f}, grey{0.5f, 0.5f, 0.5f, 1.0f};
    struct rune_case {
        std::int32_t id;  // bloom unlocks at 2, the overlord at 0
        int worn;
        const char* shows;
        bool locked;
    };
    // One worn of two needed gives "1/2", locked. Three worn gives "3/2": the count is not capped
    // at the need. With a need of 0 the rune is lit with nothing worn.
    for (const rune_case c :
         {rune_case{2, 0, "0/2", true}, rune_case{2, 1, "1/2", true}, rune_case{2, 2, "2/2", false},
          rune_case{2, 3, "3/2", false}, rune_case{1, 0, "0/0", false}}) {
        SCOPED_TRACE(c.shows);
        wear(rune(c.id), c.worn);
        engine::object* icon = rune_icon(rune(c.id));
        ASSERT_TRUE(icon);
        const auto& drawn = *icon->get_component<game::ui_gune_icon>();
        const auto& num = *icon->find("back/num")->get_component<engine::text>();
        const auto& picture = *icon->find("back/image")->get_component<engine::image>();
        EXPECT_EQ(num.get_text(), c.shows);
        EXPECT_EQ(num.color(), c.locked ? grey : white);
        // A locked picture takes the icon's own lock colour, while the number beside it turns
        // plain grey.
        EXPECT_EQ(picture.color(), c.locked ? drawn.m_lock : white);
        EXPECT_EQ(picture.sprite(), rune(c.id).m_icon);
        EXPECT_EQ(icon->find("back/effect")->get_component<engine::image>()->sprite(), rune(c.id).m_icon);
        EXPECT_EQ(icon->find("back/effect")->active_self(), !c.locked);
        icons->remove_child_icon(*list);
        // wear only fills slots and never empties them, so pieces left on would be carried into
        // the next case.
        for (std::size_t slot = 1; slot < game::unit_data::slot_count; ++slot)
            hero->m_data->m_items[slot] = nullptr;
    }
}

TEST_F(rune_icons, a_pooled_rune_icon_comes_back_at_its_size_only_for_its_row_and_redrawn) {
    engine::object* bloom = rune_icon(rune(2));
    ASSERT_TRUE(bloom);
    EXPECT_EQ(bloom->find("back/num")->get_component<engine::text>()->get_text(), "0/2");
    bloom->get_component<engine::rect>()->set_size_delta({40, 40});
    icons->remove_child_icon(*list);
    EXPECT_EQ(icons->m_gune_recover.size(), 1u);
    EXPECT_EQ(bloom->parent(), icons->m_recover_root.get());
    EXPECT_EQ(bloom->get_component<engine::rect>()->size_delta(), glm::vec2(90, 90));

    // The pooled icon belongs to rune 2's row, so rune 1 gets a new one and the pool still holds
    // one entry.
    engine::object* overlord = rune_icon(rune(1));
    EXPECT_NE(overlord, bloom) << "another row makes its own icon";
    EXPECT_EQ(icons->m_gune_recover.size(), 1u);

    // The worn count changes while the icon sits in the pool with "0/2" on it. Reuse without a
    // redraw would show that old text.
    wear(rune(2), 2);
    // Calls the manager directly and not rune_icon, which would run a frame. The "2/2" below must
    // therefore come from the call itself.
    EXPECT_EQ(icons->create_gune_icon(&rune(2), *hero->m_data), bloom);
    EXPECT_TRUE(bloom->active_self());
    EXPECT_TRUE(icons->m_gune_recover.empty());
    EXPECT_EQ(bloom->find("back/num")->get_component<engine::text>()->get_text(), "2/2") << "redrawn at once";
    EXPECT_TRUE(bloom->find("back/effect")->active_self());
}

}  // namespace
