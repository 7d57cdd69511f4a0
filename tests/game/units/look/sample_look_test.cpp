// The sample units' looks as the game creates them: the hero in its costume on its own skeleton,
// its equipment shown and taken off, a monster's flash and corpse, an NPC's name tag.
#include <gtest/gtest.h>

#include <set>

#include "game/core/game_world.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/units/look/unit_die.h"
#include "game/units/core/unit_ex.h"
#include "game/units/look/unit_render_part.h"
#include "game/units/look/unit_widgets.h"

namespace {

// Creates units from the sample content and checks what hangs on them: parts and materials, bones,
// the flash of a hit, the corpse and the name tag. A test creates a unit through root, steps
// frames through g and reads the unit's parts or the object tree. The log is captured throughout,
// and one warning or worse fails the test at its end, even if its own checks passed.
class sample_look : public ::testing::Test {
protected:
    sample_look() : root(g.start()) {}
    void TearDown() override {
        for (const auto& e : log.entries())
            if (e.lvl >= engine::log::level::warning) ADD_FAILURE() << "unexpected log line: " << e.text;
    }

    // Null when the unit wears nothing of that type. The tests look a part up again after each
    // change of equipment and do not keep the old pointer.
    static const game::s_part* part(const game::unit_ex& u, const std::string& type) {
        for (const auto& p : u.m_parts)
            if (p.type == type) return &p;
        return nullptr;
    }
    static std::string material_of(const game::s_part& p) {
        // at(0) throws on a renderer without materials, so a bare part fails the test.
        return p.obj.get()->get_component<engine::skinned_mesh_renderer>()->m_materials.at(0);
    }

    // Members are built in this order: the log comes first to catch the lines of the start as
    // well, and root comes last because it is bound to what g.start() returns.
    engine::log::capture log;
    game::testing::game_world g;
    game::sys& root;
};

TEST_F(sample_look, the_hero_wears_its_costume_on_its_skeleton_and_its_equipment_changes_its_parts) {
    game::unit_ex* hero = root.create_unit(game::Constants::PlayerUnitId);
    ASSERT_TRUE(hero);
    g.frames(2);
    const game::s_part* body = part(*hero, "body");
    ASSERT_TRUE(body);
    const auto* skin = body->obj.get()->get_component<engine::skinned_mesh_renderer>();
    EXPECT_EQ(skin->missing_bones(), 0u);
    // The skin must use the very bone objects that the hero finds by name; a second skeleton with
    // equal names would not pass.
    for (const auto& b : skin->bones()) EXPECT_EQ(hero->get_bone(b.get()->name()), b.get());
    EXPECT_TRUE(part(*hero, "head")) << "the first run's helm shows over the costume";

    game::player& profile = *root.m_player.get();
    auto helm = root.m_item_manager.get()->create_equip(5010100, 1, 1);
    ASSERT_TRUE(helm);
    const std::shared_ptr<game::item> first_helm = profile.hero()->bag()[1];
    ASSERT_TRUE(first_helm);
    // Taken off before the new helm is added, which finds the place free and is worn without a
    // separate call: the head turns to steel.
    profile.down_equip(first_helm);
    profile.add_item(helm, false, false);
    ASSERT_TRUE(part(*hero, "head"));
    EXPECT_EQ(material_of(*part(*hero, "head")), "material/steel");
    profile.down_equip(helm);
    // The head part does not vanish with the helm; the costume's cloth one takes its place.
    EXPECT_EQ(material_of(*part(*hero, "head")), "material/cloth");
    g.frames(1);

    // A hit flashes every part, dressed ones included, for a fifth of a second.
    hero->m_while = 1.0f;
    g.frames(1, 0.1f);
    // Guards the loops below, which would pass without checking a thing if there were no parts.
    ASSERT_GE(hero->m_render_parts.size(), 3u);
    for (const auto& p : hero->m_render_parts)
        EXPECT_FLOAT_EQ(p.get()->m_mats.at(0)->get_float("_bright"), 0.5f);
    g.frames(1, 0.1f);
    for (const auto& p : hero->m_render_parts) EXPECT_EQ(p.get()->m_mats.at(0)->get_float("_bright"), 0.0f);
}

TEST_F(sample_look, a_dead_monster_sinks_away_and_an_npc_carries_its_name) {
    game::unit_ex* slime = root.create_unit(100101101);
    ASSERT_TRUE(slime);
    g.frames(1);
    EXPECT_FALSE(slime->m_render_parts.empty());
    // The weak handle turns empty when the object is destroyed, so it can be asked after the slime
    // is gone; the plain pointer may not be used from then on.
    const engine::weak<engine::object> body(&slime->owner());
    slime->owner().add_component<game::unit_die>();
    // After 7 s the corpse is still there but has sunk by more than 1.5; a little past 10 s it has
    // been removed.
    g.frames(60 * 7);
    ASSERT_TRUE(body);
    EXPECT_LT(slime->owner().get_transform().local_position().y, -1.5f);
    g.frames(60 * 3 + 5);
    EXPECT_FALSE(body);

    ASSERT_TRUE(root.create_unit(300140105));
    engine::object* prg_root = root.m_ui_root.get()->find("prg_root");
    // Exactly one child: the NPC's tag is there and the slime has left nothing behind.
    ASSERT_EQ(prg_root->children().size(), 1u);
    g.frames(1);
    EXPECT_TRUE(prg_root->children()[0]->get_component<game::ui_name_tag>());
}

// Every costume and every piece of equipment names a part of the hero's description, and no
// object under the hero's display object could be taken for a slot when one is undressed.
TEST_F(sample_look, costumes_and_equipment_name_hero_parts_and_no_display_object_holds_a_slot_name) {
    game::unit_ex* hero = root.create_unit(game::Constants::PlayerUnitId);
    ASSERT_TRUE(hero);
    const pugi::xml_node description = hero->description_root();
    // parts holds the names that rows of the tables refer to, slots the types of the entries
    // inside those parts.
    std::set<std::string> parts, slots;
    for (const pugi::xml_node& p : description.children("part")) {
        parts.insert(p.attribute("name").value());
        for (const pugi::xml_node& e : p.children()) slots.insert(e.attribute("type").value());
    }
    const auto& data = game::game_data::instance();
    for (const game::s_t_fashion& row : data.m_fashion)
        EXPECT_TRUE(parts.contains(row.m_model_path)) << row.m_id;
    for (const game::s_t_item& row : data.m_items) {
        if (static_cast<game::e_item_type>(row.m_type) != game::e_item_type::e_item_equip) continue;
        EXPECT_TRUE(parts.contains(row.m_model)) << row.m_id << " " << row.m_model;
    }
    for (const char* name : {"head", "shoulder", "glov", "weapon", "body", "shoe"})
        EXPECT_TRUE(parts.contains(name));

    // Walks the tree with a list of its own instead of recursion. The display object's own name is
    // not checked, only those below it.
    std::vector<const engine::object*> pending{&hero->show_object()};
    while (!pending.empty()) {
        const engine::object* o = pending.back();
        pending.pop_back();
        for (const auto& c : o->children()) {
            // Objects marked for destruction can still be listed among the children, so they are
            // passed over.
            if (c->is_destroying()) continue;
            for (const std::string& slot : slots)
                EXPECT_EQ(c->name().find(slot), std::string::npos) << c->path();
            pending.push_back(c.get());
        }
    }
}

}  // namespace
