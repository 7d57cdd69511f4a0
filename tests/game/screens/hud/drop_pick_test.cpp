// Picking a drop up from the HUD, by the pick button or by the drop list's entry: both go through
// the hero's one take path, which a full bag refuses with its tip and sound, leaving the drop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../units/hero_world.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "game/data/game_data.h"
#include "game/profile/item_drop.h"
#include "game/profile/item_manager.h"

namespace {

constexpr std::int32_t filler = 5020200, piece = 5030200;  // neither is worn by a new hero

class drop_pick : public hero_test::hero_world {
protected:
    void SetUp() override {
        hero_world::SetUp();
        root->m_ui_root->find("drop_root")->set_active(true);  // as a dungeon's build switches it
        post_enter_dungeon();
    }
    void post_enter_dungeon() {
        bus().add_message(std::make_shared<game::s_message>("enter_dungeon"));
        frame();
    }
    // A piece lying by the hero, in its drop list once it has landed.
    void drop_by_hero() {
        game::item_manager& items = *root->m_item_manager;
        items.create_drop(hero->position() + glm::vec3(0, 0, 0.5f), items.create_item(piece, 1, false),
                          false);
        seconds(1.5f);
    }
    void fill_bag() {
        while (!profile->is_bag_full())
            profile->add_item(root->m_item_manager->create_item(filler, 1, false), false, false);
    }
    int bag_full_sounds() const {
        int n = 0;
        for (const engine::audio_source* s : root->owner().get_components<engine::audio_source>())
            n += s->m_clip == "sound/ui/bag_full";
        return n;
    }

public:
    // The two ways of picking, called from the cases' table.
    void press_pick() {
        g.w.find("sys/ui_root/main_gui/fight/pick")->get_component<engine::button>()->click();
    }
    void tap_first_entry() {
        engine::object& entries = *root->m_ui_root->find("drop_root/root");
        ASSERT_FALSE(entries.children().empty());
        entries.children().front()->get_component<engine::button>()->click();
    }
};

TEST_F(drop_pick, a_full_bag_refuses_either_way_of_picking_and_a_free_place_takes_the_drop) {
    struct way_case {
        const char* name;
        std::function<void(drop_pick&)> pick;
    };
    const std::vector<way_case> ways = {
        {"the pick button", [](drop_pick& t) { t.press_pick(); }},
        {"the drop list's entry", [](drop_pick& t) { t.tap_first_entry(); }},
    };
    const std::string full_tip = game::game_data::instance().get_t_language("100001");
    for (const way_case& way : ways) {
        SCOPED_TRACE(way.name);
        fill_bag();
        drop_by_hero();
        ASSERT_EQ(control->m_drops.size(), 1u);
        const engine::weak<game::item_drop> lying(control->m_drops.front().get());
        const int pieces = profile->get_item_num(piece), sounds = bag_full_sounds();
        clear_tips();

        way.pick(*this);
        seconds(0.5f);
        EXPECT_TRUE(lying) << "the drop stays where it lies";
        EXPECT_EQ(control->m_drops.size(), 1u);
        EXPECT_EQ(profile->get_item_num(piece), pieces);
        EXPECT_EQ(tips_showing(full_tip), 1);
        EXPECT_EQ(bag_full_sounds(), sounds + 1);

        // One place freed: the same way now takes it into the bag.
        profile->remove_item(filler);
        way.pick(*this);
        seconds(1.0f);
        EXPECT_FALSE(lying) << "flown to the hero and gone";
        EXPECT_TRUE(control->m_drops.empty());
        EXPECT_EQ(profile->get_item_num(piece), pieces + 1);
        for (const std::int32_t id : {filler, piece})
            while (profile->get_item_num(id) > 0) profile->remove_item(id);
    }
}

}  // namespace
