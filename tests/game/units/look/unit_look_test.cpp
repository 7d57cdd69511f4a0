// A unit's look: the hit flash and the invisible material through its render parts, its fade,
// and the widgets floating over it.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "game/ui/world_screen_point.h"
#include "game/units/core/unit_assets.h"
#include "game/units/look/unit_render_part.h"
#include "game/units/look/unit_widgets.h"
#include "game/units/unit_fixture.h"

namespace {

using game::unit_ex;

class unit_look : public unit_test::unit_world {
protected:
    // The first frame starts the unit and puts its default parts on, so their own components can't
    // start before the next one. With a single frame m_render_parts would not yet be filled.
    unit_ex& dresser() {
        unit_ex& u = *game::instantiate_asset("prefab/unit/test_dress").root()->get_component<unit_ex>();
        frame();
        frame();  // the dressed parts' render parts start
        return u;
    }
    // Keeps the order of m_render_parts, so an index here is the index of the part. The pointers
    // don't own anything: gather them again after a part is added or destroyed.
    static std::vector<engine::renderer*> renderers(const unit_ex& u) {
        std::vector<engine::renderer*> out;
        for (const auto& p : u.m_render_parts) out.push_back(p.get()->m_renderer.get());
        return out;
    }
    // Looked up anew on each call and dereferenced at once, so don't call it after a test has
    // destroyed prg_root.
    engine::object& prg_root() { return *root->m_ui_root.get()->find("prg_root"); }
};

TEST_F(unit_look, a_hit_flashes_every_part_white_for_a_fifth_of_a_second) {
    unit_ex& u = dresser();
    ASSERT_EQ(u.m_render_parts.size(), 3u);  // the skin and the two default parts
    u.m_while = 1.0f;
    // The flash falls by 5 a second: 1 - 5 * 0.05 = 0.75, and the same frame must already have
    // written it to the materials.
    frame(0.05f);
    for (engine::renderer* r : renderers(u))
        EXPECT_FLOAT_EQ(r->shared_materials()[0]->get_float("_bright"), 0.75f);
    // Each renderer flashes on its own copy: the shared material stays dark.
    EXPECT_EQ(w.service<engine::material_library>().shared("material/cloth")->get_float("_bright"), 0.0f);
    u.m_while = 1.0f;  // a hit at full flash starts it again
    // Four steps of 0.25 take 1 down to 0 in 0.2 s. The comparison is exact, so the end must be a
    // true zero and not a rounding remainder.
    for (int i = 0; i < 4; ++i) frame(0.05f);
    EXPECT_EQ(u.m_while, 0.0f);
    for (engine::renderer* r : renderers(u)) EXPECT_EQ(r->shared_materials()[0]->get_float("_bright"), 0.0f);
    // One frame more shows that the value stops at zero and doesn't run on to -0.25.
    frame(0.05f);
    EXPECT_EQ(u.m_while, 0.0f);
}

TEST_F(unit_look, invisibility_shows_the_invisible_material_and_its_end_brings_back_each_parts_own) {
    unit_ex& u = dresser();
    // Reads what the renderers show at the moment of the call, first material slot only. The test
    // calls it before, during and after the invisibility.
    const auto own = [&u] {
        std::vector<engine::material*> out;
        for (engine::renderer* r : renderers(u)) out.push_back(r->shared_materials()[0].get());
        return out;
    };
    // These are the renderers' own copies. They must outlive the swap, since the end compares the
    // pointers and not just the looks.
    const auto before = own();
    u.action_update("invisible", 0, "");
    engine::material* invisible = w.service<engine::material_library>().find("material/invisible");
    ASSERT_TRUE(invisible);
    // The renderers show the library's material itself and not a copy, so a flash written to it
    // would reach whatever else uses it. That is why its _bright must stay zero below.
    for (engine::material* m : own()) EXPECT_EQ(m, invisible);
    // A flash while invisible goes to the parts' own materials.
    u.m_while = 1.0f;
    frame();
    EXPECT_EQ(invisible->get_float("_bright"), 0.0f);

    // A part put on while the unit is invisible. It has no entry in `before`, so the material it
    // shows now is kept to compare with after the end.
    u.change_part("sword");
    frame();
    ASSERT_EQ(u.m_render_parts.size(), 4u);
    engine::material* sword_own = renderers(u)[3]->shared_materials()[0].get();
    u.action_update("end_invisible", 0, "");
    auto after = own();
    // Only the first three can be compared with `before`; the sword came fourth and is checked on
    // its own.
    EXPECT_EQ(std::vector<engine::material*>(after.begin(), after.begin() + 3), before);
    EXPECT_EQ(after[3], sword_own);
    // The flash set during the invisibility was written to the hidden material and is still fading
    // there. At 5 a second this holds only while the two frames since then take less than 0.2 s
    // together.
    EXPECT_GT(before[0]->get_float("_bright"), 0.0f);
}

TEST_F(unit_look, a_render_part_registers_once_with_the_unit_above_it_and_leaves_when_destroyed) {
    unit_ex& u = dresser();
    const std::size_t parts = u.m_render_parts.size();
    game::unit_render_part* first = u.m_render_parts[0].get();
    // The part registered itself when it started, so this second call must leave the list as it
    // was.
    u.add_renderer(*first);
    EXPECT_EQ(u.m_render_parts.size(), parts);
    // The list still has its old size until the frame below has run. `first` must not be used from
    // here on.
    w.destroy(first->owner());
    frame();
    EXPECT_EQ(u.m_render_parts.size(), parts - 1);
    u.m_while = 1.0f;
    frame();  // the later flashes skip it

    // Without a unit above it a part stays unregistered and changes nothing.
    engine::object& loose = w.create_object("loose");
    auto& part = loose.add_component<game::unit_render_part>();
    frame();
    EXPECT_FALSE(part.m_unit);
    // These three calls have no expectations of their own: they pass by returning with no unit set
    // and, for set_mat, with a null material.
    part.set_mat(nullptr);
    part.white(1.0f);
    part.restart_mat();
}

TEST_F(unit_look, the_fade_moves_toward_its_target_at_five_a_second) {
    unit_ex& u = make_unit("fading");
    // Set before the first frame, because that frame both starts the unit and takes a step: 0 + 5
    // * 0.1 = 0.5.
    u.m_target_alpha = 1.0f;
    frame(0.1f);  // start: alpha 0, then one step
    EXPECT_FLOAT_EQ(u.m_alpha, 0.5f);
    // Called directly, without a new frame, so the step is still the 0.5 of the last 0.1 s frame
    // and reaches the target exactly.
    u.alpha();
    EXPECT_FLOAT_EQ(u.m_alpha, 1.0f);
    u.m_target_alpha = 0.8f;
    u.alpha();
    EXPECT_FLOAT_EQ(u.m_alpha, 0.8f);  // closer than a step: set
}

TEST_F(unit_look, effect_sounds_become_positional_at_start) {
    engine::object& o = w.create_object("caster");
    engine::object& fx = o.create_child("fx");
    auto& sound = fx.create_child("whoosh").add_component<engine::audio_source>();
    // The sound sits on a child of an inactive object, so the search at start has to go down the
    // tree and include what is switched off.
    fx.set_active(false);
    auto& u = o.add_component<game::unit_ex>();
    u.m_xml_asset = "xml/unit/plain";
    // The list names the effect's top object and not the one with the sound. It is filled before
    // the frame because the change happens at start.
    u.m_effect_objects.emplace_back(&fx);
    EXPECT_EQ(sound.spatial_blend(), 0.0f);
    frame();
    EXPECT_EQ(sound.spatial_blend(), 1.0f);
}

TEST_F(unit_look, hp_bars_go_to_monsters_once_and_never_to_the_hero_or_a_boss) {
    unit_ex& monster = make_unit("monster");
    monster.create_hp_prg();
    engine::object* bar = monster.m_mini_hp_pro.get();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->parent(), &prg_root());
    EXPECT_EQ(prg_root().children()[0].get(), bar);  // behind the other widgets
    auto* widget = bar->get_component<game::hp_prg>();
    EXPECT_EQ(widget->m_unit.get(), &monster);
    EXPECT_EQ(widget->m_main_cam.get(), root->player_camera());
    EXPECT_EQ(widget->m_ui_cam.get(), root->m_ui_cam.get());
    EXPECT_TRUE(widget->m_canvasTrans);
    // Hidden by death, shown again by a revive: the same bar.
    bar->set_active(false);
    // A second call finds m_mini_hp_pro set and switches that bar on again instead of making
    // another.
    monster.create_hp_prg();
    EXPECT_EQ(monster.m_mini_hp_pro.get(), bar);
    EXPECT_TRUE(bar->active_self());

    unit_ex& hero = make_unit("hero", 100, "plain", true);
    hero.create_hp_prg();
    EXPECT_FALSE(hero.m_mini_hp_pro);
    // The rank is changed in the shared table before the unit is made from row 101, so it is in
    // place by the time the bar is asked for.
    game::game_data::instance().m_unit.find(101)->m_rank = 3;
    unit_ex& boss = make_unit("boss", 101);
    boss.create_hp_prg();
    EXPECT_FALSE(boss.m_mini_hp_pro);

    // The bar sits over the unit's name height as the hero's camera sees it, and goes with it.
    monster.owner().get_transform().set_position(glm::vec3(1.0f, 0.0f, 3.0f));
    frame();
    const engine::camera* cam = root->player_camera();
    // The widget moves this inner rectangle, so the position is read from here and not from the
    // bar's own object.
    const engine::rect* moving = widget->m_root.get();
    const glm::vec2 canvas = widget->m_canvasTrans.get()->rect_in_parent().size;
    const glm::vec3 screen = cam->world_to_screen(monster.get_name_pos());
    // Camera pixels become canvas units: with a view 800 pixels wide and a canvas 1600 units wide,
    // pixel 400 lands at 800.
    const glm::vec2 expected = glm::vec2(screen) * canvas / cam->pixel_size();
    EXPECT_NEAR(moving->anchored_position().x, expected.x, 1e-3f);
    EXPECT_NEAR(moving->anchored_position().y, expected.y, 1e-3f);
    // The bar hangs under prg_root and not under the unit, so it doesn't go with the unit's object
    // by itself. The two frames give it time to find its unit gone and be removed.
    w.destroy(monster.owner());
    frame();
    frame();
    EXPECT_TRUE(prg_root().children().empty());
}

TEST_F(unit_look, an_npc_tag_shows_its_name_and_goes_with_it) {
    // The row holds a text key and not the name itself; the tag must show the text found under it.
    // Set before the unit is made.
    game::game_data::instance().m_unit.find(103)->m_name = "unit_300140105_name";
    unit_ex& npc = make_unit("npc", 103);
    npc.create_name_tag();
    // The unit's bar field stays empty for a tag, so the test reaches the tag through its parent.
    // The assertion guards the index below.
    ASSERT_EQ(prg_root().children().size(), 1u);
    engine::object& tag = *prg_root().children()[0];
    EXPECT_EQ(tag.get_component<game::ui_name_tag>()->m_unit.get(), &npc);
    EXPECT_FALSE(npc.m_mini_hp_pro);
    frame();
    EXPECT_EQ(tag.find("root/text")->get_component<engine::text>()->get_text(), "Merchant");
    w.destroy(npc.owner());
    frame();
    frame();
    EXPECT_TRUE(prg_root().children().empty());
}

TEST_F(unit_look, widgets_without_their_template_or_root_are_logged_and_not_made) {
    unit_ex& u = make_unit("monster");
    w.destroy(prg_root());
    // Lets the destruction take effect, so that the two calls below look for a prg_root that is
    // really gone.
    frame();
    u.create_hp_prg();
    u.create_name_tag();
    EXPECT_TRUE(logged("ui/prg_0: the screens have no prg_root"));
    EXPECT_TRUE(logged("ui/ui_name_tag: the screens have no prg_root"));
    EXPECT_FALSE(u.m_mini_hp_pro);
}

TEST(world_screen_point, places_its_rectangle_over_the_world_point_and_says_when_it_is_behind) {
    engine::world w;
    engine::object& cam_object = w.create_object("cam");
    auto& cam = cam_object.add_component<engine::camera>();
    engine::object& canvas_object = w.create_object("canvas");
    auto& canvas = canvas_object.add_component<engine::rect>();
    auto& label = canvas_object.create_child("label").add_component<engine::rect>();
    // The camera stands untouched at the origin and looks along +z, so a point straight ahead
    // falls in the middle of the canvas.
    EXPECT_TRUE(game::place_over(label, &cam, &canvas, glm::vec3(0.0f, 0.0f, 10.0f)));
    const glm::vec2 middle = canvas.rect_in_parent().size / 2.0f;
    EXPECT_NEAR(label.anchored_position().x, middle.x, 1e-3f);
    EXPECT_NEAR(label.anchored_position().y, middle.y, 1e-3f);
    // A point behind the camera can still project to a position on the screen, so the caller has
    // to go by the return value. A null camera gives false too.
    EXPECT_FALSE(game::place_over(label, &cam, &canvas, glm::vec3(0.0f, 0.0f, -10.0f)));
    EXPECT_FALSE(game::place_over(label, nullptr, &canvas, glm::vec3(0.0f)));
}

}  // namespace
