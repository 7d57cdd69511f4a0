// The icon pool on the first scene: an icon comes back only for its own object, an icon whose
// item is gone leaves the pool, and redrawn lists make their objects once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../core/game_world.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "game/combat/skill_manager.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/screens/icons/ui_icon_manager.h"

namespace {

class icon_pool : public ::testing::Test {
protected:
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
    auto a = make(200000, 3), b = make(200000, 3);
    engine::object* first = shown_icon(a);
    ASSERT_TRUE(first);
    icons->remove_child_icon(*list);
    EXPECT_EQ(icons->m_item_recover.size(), 1u);
    EXPECT_FALSE(first->active_self());

    engine::object* for_b = shown_icon(b);
    EXPECT_NE(for_b, first) << "an equal item is not the same item";
    EXPECT_EQ(icons->m_item_recover.size(), 1u) << "A's icon stays pooled";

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
    item_icon->get_component<engine::rect>()->set_size_delta({40, 40});
    skill_icon->set_active(false);
    icons->remove_child_icon(*list);
    EXPECT_EQ(item_icon->parent(), icons->m_recover_root.get());
    EXPECT_EQ(item_icon->get_component<engine::rect>()->size_delta(), glm::vec2(128, 128));
    EXPECT_EQ(skill_icon->parent(), list) << "a switched-off icon is left where it is";
    skill_icon->set_active(true);
    icons->remove_child_icon(*list);
    EXPECT_EQ(icons->m_skill_recover.size(), 1u);
    EXPECT_EQ(icons->create_skill_icon(s), skill_icon);
}

TEST_F(icon_pool, an_icon_whose_item_is_gone_is_destroyed_instead_of_waiting_in_the_pool) {
    auto gone = make(200000);
    engine::object* icon = shown_icon(gone);
    const engine::weak<engine::object> kept(icon);
    icons->remove_child_icon(*list);
    gone.reset();
    shown_icon(make(2100100));
    g.frames(1);
    EXPECT_FALSE(kept) << "destroyed at the frame's end";
    EXPECT_TRUE(icons->m_item_recover.empty());
}

TEST_F(icon_pool, sixty_icons_redrawn_a_hundred_times_make_their_objects_once) {
    std::vector<std::shared_ptr<game::item>> items;
    for (int i = 0; i < 60; ++i) items.push_back(make(200000, i + 1));
    std::vector<engine::object*> first;
    for (const auto& it : items) first.push_back(shown_icon(it));
    for (int round = 0; round < 100; ++round) {
        icons->remove_child_icon(*list);
        for (std::size_t i = 0; i < items.size(); ++i) ASSERT_EQ(shown_icon(items[i]), first[i]) << round;
    }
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
    const count_case cases[] = {{1, 0, "", white}, {2, 0, "2", white}, {3, 5, "3/5", red}, {5, 5, "5/5", white}};
    for (const count_case& c : cases) {
        SCOPED_TRACE(c.shows);
        c.need ? drawn.SetNum(c.has, c.need) : drawn.SetNum(c.has);
        EXPECT_EQ(num.get_text(), c.shows);
        if (c.need) {
            EXPECT_EQ(num.color(), c.colour);
        }
    }
}

}  // namespace
