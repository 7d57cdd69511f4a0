// A tile's numbered decorations, and a lighting room that swaps the scene's lights and fog
// while it is on.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "game/world/scene_lighting.h"
#include "game/world/tile.h"

namespace {

// A tile whose child objects are named by the test and start hidden. The member order matters:
// each initializer uses the member before it.
struct tile_scene {
    engine::world w;
    engine::object& root = w.create_object("tile");
    game::tile& t = root.add_component<game::tile>();

    explicit tile_scene(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            engine::object& d = root.create_child(name);
            d.set_active(false);
            // The list keeps the order of the names, so index i in a test is the i-th name given.
            t.m_decorates.emplace_back(&d);
        }
    }
    engine::object& decoration(std::size_t i) { return *t.m_decorates[i].get(); }
};

TEST(tile, the_decoration_id_is_the_first_shown_name_in_list_order) {
    // `shown` runs parallel to the names "0", "1", "2", so here an id equals its index.
    struct id_case {
        std::vector<bool> shown;
        std::int32_t id;
    };
    // With {false, true, true} both 1 and 2 are shown and the earlier one wins. -2 is the answer
    // when nothing is shown.
    for (const id_case& c : {id_case{{false, false, true}, 2},
                             {{false, false, false}, -2},
                             {{false, true, true}, 1},
                             {{true, false, false}, 0}}) {
        tile_scene s{"0", "1", "2"};
        for (std::size_t i = 0; i < c.shown.size(); ++i) s.decoration(i).set_active(c.shown[i]);
        EXPECT_EQ(s.t.get_decorate_id(), c.id);
    }
}

TEST(tile, a_name_that_is_no_number_is_passed_over) {
    // "7x" starts with a digit but must be refused as a whole: a parser that stops at the x would
    // return 7. All three are shown, so the two bad names come first and have to be skipped.
    tile_scene s{"moss", "7x", "3"};
    for (std::size_t i = 0; i < 3; ++i) s.decoration(i).set_active(true);
    EXPECT_EQ(s.t.get_decorate_id(), 3);
}

TEST(tile, show_decorate_shows_every_decoration_of_that_number_and_leaves_the_rest) {
    tile_scene s{"1", "2", "1"};
    // Two decorations share the name "1", so the search may not stop at the first match.
    s.t.show_decorate(1);
    EXPECT_TRUE(s.decoration(0).active_self());
    EXPECT_FALSE(s.decoration(1).active_self());
    EXPECT_TRUE(s.decoration(2).active_self());
}

TEST(tile, random_decorate_shows_exactly_one_and_nothing_without_decorations) {
    tile_scene s{"0", "1", "2"};
    s.t.random_decorate();
    // The pick is random, so the test counts the shown decorations and does not ask which one it
    // was.
    int shown = 0;
    for (std::size_t i = 0; i < 3; ++i) shown += s.decoration(i).active_self() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    tile_scene empty{};
    // An empty list leaves nothing to draw from, so no index may be taken.
    empty.t.random_decorate();
    EXPECT_EQ(empty.t.get_decorate_id(), -2);
}

struct lit_scene {
    engine::world w;
    // The render settings belong to the world, so this is the same object the lighting room
    // changes.
    engine::render_settings& settings = w.service<engine::render_settings>();

    engine::light& light(const char* name, engine::light_kind kind, int layer = 0) {
        engine::object& o = w.create_object(name);
        o.set_layer(layer);
        auto& l = o.add_component<engine::light>();
        l.m_kind = kind;
        return l;
    }
};

TEST(scene_lighting, a_room_entered_and_left_restores_the_fog_and_the_lights_as_they_were) {
    lit_scene s;
    s.settings.m_ambient_color = {0.3f, 0.3f, 0.4f, 1.0f};
    s.settings.m_ambient_intensity = 0.7f;
    s.settings.m_fog = true;
    engine::light& sun = s.light("sun", engine::light_kind::directional);
    engine::light& lamp = s.light("lamp", engine::light_kind::point);
    engine::light& spot = s.light("spot", engine::light_kind::spot);
    engine::light& other_layer = s.light("ui_light", engine::light_kind::point, 5);
    engine::light& already_off = s.light("off", engine::light_kind::point);
    // Off before the room comes on: the room must remember just the lights it turned off itself,
    // or leaving would switch this one on.
    already_off.set_enabled(false);
    engine::light& hidden = s.light("hidden", engine::light_kind::directional);
    // The object is hidden but the light's own flag stays on, so enabled() is true throughout and
    // the room does not list it.
    hidden.owner().set_active(false);

    engine::object& room = s.w.create_object("room");
    // Inactive while the component is added and filled in, because the room applies its values at
    // the moment it comes on.
    room.set_active(false);
    auto& lighting = room.add_component<game::scene_lighting>();
    lighting.m_ambient_light = {0.9f, 0.5f, 0.1f, 1.0f};
    lighting.m_ambient_Intensity = 3.0f;
    room.set_active(true);
    EXPECT_FALSE(sun.enabled());
    EXPECT_FALSE(lamp.enabled());
    EXPECT_TRUE(spot.enabled());
    EXPECT_TRUE(other_layer.enabled());
    // Sun and lamp. The spot, the light on layer 5, the disabled one and the hidden one are passed
    // over.
    EXPECT_EQ(lighting.m_lights.size(), 2u);
    EXPECT_EQ(s.settings.m_ambient_color, glm::vec4(0.9f, 0.5f, 0.1f, 1.0f));
    // The room asks for 3.0, but only the ambient colour and the fog are swapped.
    EXPECT_EQ(s.settings.m_ambient_intensity, 0.7f);  // left alone
    EXPECT_FALSE(s.settings.m_fog);

    room.set_active(false);
    EXPECT_TRUE(sun.enabled());
    EXPECT_TRUE(lamp.enabled());
    EXPECT_FALSE(already_off.enabled());
    EXPECT_TRUE(hidden.enabled());
    EXPECT_TRUE(lighting.m_lights.empty());
    EXPECT_EQ(s.settings.m_ambient_color, glm::vec4(0.3f, 0.3f, 0.4f, 1.0f));
    EXPECT_EQ(s.settings.m_ambient_intensity, 0.7f);
    EXPECT_TRUE(s.settings.m_fog);
}

TEST(scene_lighting, a_light_destroyed_while_the_room_is_on_is_skipped_on_leaving) {
    lit_scene s;
    engine::light& lamp = s.light("lamp", engine::light_kind::point);
    engine::object& room = s.w.create_object("room");
    // The room is already active, so adding the component takes the lamp at once, without a frame.
    auto& lighting = room.add_component<game::scene_lighting>();
    ASSERT_EQ(lighting.m_lights.size(), 1u);
    s.w.destroy(lamp.owner());
    // The step lets the destroy take effect, so the room's list now holds a handle to a light that
    // is gone, and leaving must not touch it.
    s.w.step(1.0f / 60);
    room.set_active(false);
    EXPECT_TRUE(lighting.m_lights.empty());
}

}  // namespace
