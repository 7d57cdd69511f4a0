// Drops played as `delve` plays them, on an empty data folder: a kill in the opening map drops a
// piece, the HUD's drop list shows it, and a tap on its entry takes it into the bag.
// The opening story is read through and a name drawn first, as a new player does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../engine/core/seeded_random.h"
#include "../../app/fresh_game.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/core/sys.h"
#include "game/profile/item.h"
#include "game/profile/item_drop.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace {

constexpr std::int32_t slime_id = 100101101, worn_helm = 5010100, sword_slash = 10000100;

class drop_play : public fresh_game::booted_test {
protected:
    game::unit_ex* opening_slime() const {
        for (const auto& u : root->m_units)
            if (game::unit_ex* unit = u.get(); unit && unit->m_data && unit->m_data->m_t_unit &&
                                               unit->m_data->m_t_unit->m_id == slime_id && !unit->is_die())
                return unit;
        return nullptr;
    }
    std::vector<engine::object*> entries() {
        std::vector<engine::object*> out;
        if (engine::object* list = w.find("sys/ui_root/drop_root/root"))
            for (const auto& c : list->children())
                if (!c->is_destroying()) out.push_back(c.get());
        return out;
    }
};

TEST_F(drop_play, a_kill_drops_a_piece_that_the_drop_list_shows_and_a_tap_takes_into_the_bag) {
    ASSERT_TRUE(enter_camp());
    seconds(3.0f);
    ASSERT_TRUE(play_the_opening());
    ASSERT_TRUE(
        step_until([&] { return logs.contains("build opening at born point") && opening_slime(); }, 10.0f));
    seconds(4.0f);  // the hero's arrival is over
    game::unit_ex& slime = *opening_slime();
    game::player& profile = *root->m_player;
    const int helms = profile.get_item_num(worn_helm);

    // Up to the slime by the joystick, then the kill, by a blow of the hero's sword through the
    // combat path an effect object takes (the HUD's fight controls do not hurt this slime yet, a
    // fault of the hero's controls being looked into). The seed makes its loot a worn helm
    // besides the resources.
    const glm::vec3 to_slime = slime.position() - hero()->position();
    const glm::vec2 way = glm::normalize(glm::vec2(to_slime.x, to_slime.z));
    ASSERT_TRUE(run_script("joystick " + std::to_string(way.x) + " " + std::to_string(way.y) +
                           "\nwait 1.1\njoystick 0 0\nwait 0.2\n"));
    slime.m_data->set_hp(1.0f);  // worn down already
    const engine::testing::seeded_random loot{5};
    auto blow = game::skill_manager::create_skill(sword_slash, 1);
    blow->m_release = hero();
    blow->release(slime, slime.get_name_pos(), 1.0f, "hit", "", true, 10.0f);
    step();
    ASSERT_TRUE(slime.is_die());

    // The piece lands by the hero and is listed; resources fly in by themselves.
    ASSERT_TRUE(step_until([&] { return !entries().empty(); }, 5.0f)) << "nothing listed";
    ASSERT_EQ(entries().size(), 1u);
    game::unit_player& control = *hero()->m_unit_player;
    ASSERT_EQ(control.m_drops.size(), 1u);
    const engine::weak<game::item_drop> helm(control.m_drops.front().get());
    EXPECT_EQ(helm->m_item->id(), worn_helm);
    const auto* name = entries().front()->find("scroll/name")->get_component<engine::text>();
    EXPECT_EQ(name->get_text(), helm->m_item->m_name());

    ASSERT_TRUE(tap("drop_root/root/" + entries().front()->name()));
    seconds(1.0f);
    EXPECT_FALSE(helm) << "flown to the hero";
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(profile.get_item_num(worn_helm), helms + 1);
}

}  // namespace
