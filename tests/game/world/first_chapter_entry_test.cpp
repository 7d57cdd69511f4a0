// A new player's way into the first chapter, in-process from `game::boot` as `delve` starts:
// the terms, the start button, the camp's mine board by the HUD's second button, the chapter
// screen's "enter". In the mine the HUD's first skill slot, pressed as the mine stands, whirls on
// the chest's skeletons once the hero is down, the intro
// shows the chest, and the hero, walked by the movement axes as a player pushes the stick, meets
// the mine's world objects. The HUD's lock-on button is not built yet: its bus word stands in.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "../app/fresh_game.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "game/combat/skill.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/world/camera_control.h"
#include "game/world/scene_manager.h"

namespace {

constexpr std::int32_t whirlwind = 10000200;
constexpr std::int32_t mine_skeleton = 100101107;
constexpr std::int32_t mine_ghoul = 10001002;

class first_chapter_entry : public fresh_game::booted_test {
protected:
    bool press(const std::string& path) {
        const auto pressed = tap(path);
        EXPECT_TRUE(pressed);
        return pressed;
    }
    // Plays a new player's way from the login into the mine: the hero, `settle` seconds after
    // the mine was built.
    game::unit_ex* enter_main_1(float settle = 3.0f) {
        if (!booted()) return nullptr;
        if (auto in_camp = enter_camp(); !in_camp) {
            ADD_FAILURE() << in_camp.message();
            return nullptr;
        }
        seconds(3.0f);
        if (!press("main_gui/right_bottom/0/second")) return nullptr;
        seconds(1.0f);
        if (!press("ui_main_chapter/enter")) return nullptr;
        step_until([&] { return logs.contains("build main_1"); }, 10.0f);
        EXPECT_TRUE(logs.contains("build main_1 at born point \"0\"")) << ::testing::PrintToString(logs.lines());
        seconds(settle);
        game::unit_ex* hero = this->hero();
        return hero && hero->m_data ? hero : nullptr;
    }
    std::vector<game::unit_ex*> units_of(std::int32_t id) const {
        std::vector<game::unit_ex*> out;
        for (const auto& h : root->m_units)
            if (game::unit_ex* u = h.get(); u && u->m_data && u->m_data->m_id == id && !u->is_die()) out.push_back(u);
        return out;
    }
    float hp_of(std::int32_t id) const {
        float sum = 0.0f;
        for (const game::unit_ex* u : units_of(id)) sum += u->m_data->get_hp();
        return sum;
    }
    void first_skill() {
        auto& in = w.service<engine::input>();
        in.press_button("skill0");
        w.step(1.0f / 60.0f);
        in.release_button("skill0");
    }
    // Presses the first skill key every other frame, as an impatient player does, until the
    // whirlwind goes off; false when it did not within two seconds.
    bool mash_first_skill(const game::unit_ex& hero) {
        std::shared_ptr<game::skill> whirl;
        for (const auto& s : hero.m_data->m_skills)
            if (s && s->m_id == whirlwind) whirl = s;
        for (int i = 0; whirl && i < 60; ++i) {
            first_skill();
            w.step(1.0f / 60.0f);
            if (whirl->is_release()) return true;
        }
        return false;
    }
    // Pushes the movement axes toward `target` on the ground, seen through the camera as the
    // hero's control reads them, until the hero stands within half a metre or `limit` passed.
    bool walk_to(const game::unit_ex& hero, glm::vec3 target, float limit = 10.0f) {
        auto& in = w.service<engine::input>();
        const engine::object* rig = root->player_cam_object();
        const engine::object* pivot = rig ? rig->find("0") : nullptr;
        bool there = false;
        for (int i = 0; i < static_cast<int>(limit * 60.0f) && !there; ++i) {
            glm::vec3 d = target - hero.position();
            d.y = 0.0f;
            there = glm::length(d) < 0.5f;
            const float yaw = pivot ? glm::radians(pivot->get_transform().local_euler_angles().y) : 0.0f;
            const glm::vec3 stick = there ? glm::vec3(0.0f)
                                          : glm::angleAxis(-yaw, glm::vec3(0, 1, 0)) * glm::normalize(d);
            in.set_axis("Horizontal", stick.x);
            in.set_axis("Vertical", stick.z);
            w.step(1.0f / 60.0f);
        }
        in.set_axis("Horizontal", 0.0f);
        in.set_axis("Vertical", 0.0f);
        w.step(1.0f / 60.0f);
        return there;
    }
};

// The HUD's first slot pressed the frame the mine stands, while the hero still comes down its
// rope: the press waits for the hero's controls and whirls then.
TEST_F(first_chapter_entry, the_hero_entering_main_1_by_the_mine_board_whirls_on_the_chest_skeletons) {
    game::unit_ex* hero = enter_main_1(0.0f);
    ASSERT_TRUE(hero);
    std::shared_ptr<game::skill> whirl;
    for (const auto& s : hero->m_data->m_skills)
        if (s && s->m_id == whirlwind) whirl = s;
    ASSERT_TRUE(whirl) << "the run's skills are the hero row's";

    ASSERT_TRUE(press("main_gui/fight/skills/0/icon/skill_icon"));
    // The loading screen's end and the rope's 0.6 s hold the controls: about 1.6 s.
    bool released = false;
    for (int i = 0; i < 180 && !released; ++i) {
        w.step(1.0f / 60.0f);
        released = whirl->is_release();
    }
    EXPECT_TRUE(released) << "the slot's press released the whirlwind";
    EXPECT_TRUE(hero->m_activate) << "the born action ends by activating the hero";
    const float before = hp_of(mine_skeleton);
    ASSERT_GT(before, 0.0f) << "the chest's skeletons stand by the born point";
    seconds(1.0f);
    EXPECT_LT(hp_of(mine_skeleton), before) << "the whirlwind struck the skeletons";
}

TEST_F(first_chapter_entry, the_first_time_in_the_camera_shows_the_guarded_chest_and_comes_back_to_the_hero) {
    game::unit_ex* hero = enter_main_1(0.5f);
    ASSERT_TRUE(hero);
    const engine::object* rig = root->player_cam_object();
    ASSERT_NE(rig, nullptr);
    const glm::vec3 chest(4.5f, 0.0f, 2.0f);
    const auto flat_distance = [](glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); };
    seconds(1.0f);
    EXPECT_LT(flat_distance(rig->get_transform().position(), chest), 0.2f) << "the intro's shot of the chest";
    seconds(2.5f);
    EXPECT_LT(flat_distance(rig->get_transform().position(), hero->position()), 0.3f) << "back on the hero";
}

TEST_F(first_chapter_entry, the_hero_walked_through_the_mine_meets_its_room_light_plate_pool_ghoul_camera_wall_lock_on_and_side_chest) {
    game::unit_ex* hero = enter_main_1();
    ASSERT_TRUE(hero);
    // The hero arrives in the entry room; the mine's own light stands in for layer 0's sun.
    EXPECT_TRUE(logs.contains("room_activate"));
    EXPECT_TRUE(logs.contains("player")) << "the room names the hero entering";
    for (const engine::light* sun : engine::find_lights(w, engine::light_kind::directional, 0))
        EXPECT_FALSE(sun->enabled()) << "the dark mine's sun is off";
    EXPECT_EQ(w.service<engine::render_settings>().m_ambient_color, glm::vec4(0.2f, 0.25f, 0.35f, 1.0f));
    // The plane's second texture coordinates turned a quarter on its own mesh, the first set kept.
    const engine::object* plane = root->m_scene_tile->m_obj_root->find("main_1_main_1_hall_uv_plane/model/plane_mesh");
    const engine::mesh_renderer* r = plane ? plane->get_component<engine::mesh_renderer>() : nullptr;
    ASSERT_TRUE(r && r->shared_mesh() && !r->shared_mesh()->primitives.empty());
    const engine::mesh_primitive& p = r->shared_mesh()->primitives.front();
    ASSERT_EQ(p.uvs2.size(), 4u);
    EXPECT_NEAR(glm::distance(p.uvs2[1], glm::vec2(0, 1)), 0.0f, 1e-5f);
    EXPECT_EQ(p.uvs[1], glm::vec2(1, 0));

    // The chest's guards first: two whirls, as often as the skill cools.
    first_skill();
    seconds(8.5f);
    first_skill();
    seconds(2.0f);
    ASSERT_TRUE(units_of(mine_skeleton).empty()) << "the guards fell";

    // Past the chest, clear of the knight's gate, onto the plate: its trap's bolt strikes.
    ASSERT_TRUE(walk_to(*hero, {3, 0, 3.4f}));
    const float before_plate = hero->m_data->get_hp();
    ASSERT_TRUE(walk_to(*hero, {10, 0, 3.4f}));
    seconds(1.0f);
    EXPECT_LT(hero->m_data->get_hp(), before_plate) << "the bolt hurts the hero standing on the plate";

    // On into the poison pool.
    const float before_pool = hero->m_data->get_hp();
    ASSERT_TRUE(walk_to(*hero, {16, 0, 4}));
    seconds(1.5f);
    EXPECT_LT(hero->m_data->get_hp(), before_pool) << "the pool hurts the hero's side";

    // On east, the volume wakes one ghoul of the mine's side where the hero stepped in.
    EXPECT_TRUE(units_of(mine_ghoul).empty());
    ASSERT_TRUE(walk_to(*hero, {21, 0, 4}));
    const auto ghouls = units_of(mine_ghoul);
    ASSERT_EQ(ghouls.size(), 1u) << "one ghoul, once";
    EXPECT_EQ(ghouls.front()->m_camp, 1);

    // East, with the camera wall between the hero and the camera: the arm pulls in.
    const engine::object* pivot = root->player_cam_object()->find("0");
    const engine::object* arm = pivot->find("arm");
    ASSERT_NE(arm, nullptr);
    const float open_arm = arm->get_transform().local_position().z;
    glm::vec3 back = -pivot->get_transform().forward();
    back.y = 0.0f;
    back = glm::normalize(back);
    ASSERT_TRUE(walk_to(*hero, glm::vec3(25, 0, 8) - back * 2.2f)) << hero->position().x << ", " << hero->position().z;
    seconds(1.0f);
    EXPECT_LT(open_arm, -3.5f) << "the arm stands out in the open";
    EXPECT_GT(arm->get_transform().local_position().z, -2.5f) << "the wall pulls the camera in";

    // The HUD's lock-on button turns the view to the ghoul, the only enemy standing (it may follow
    // the hero into the whirlwinds below and fall); pressed again, it lets go.
    game::camera_control* control = arm->get_component<game::camera_control>();
    ASSERT_NE(control, nullptr);
    const engine::object* highlight = w.find("sys/ui_root/main_gui/fight/auto_angle/on");
    ASSERT_NE(highlight, nullptr);
    ASSERT_TRUE(press("main_gui/fight/auto_angle"));
    seconds(0.5f);
    EXPECT_EQ(control->m_target.get(), ghouls.front());
    EXPECT_TRUE(highlight->active_self()) << "the button shows the lock-on";
    ASSERT_TRUE(press("main_gui/fight/auto_angle"));
    seconds(0.5f);
    EXPECT_EQ(control->m_target.get(), nullptr);
    EXPECT_FALSE(highlight->active_self());

    // North to the side chest: its touch wakes its two guards.
    ASSERT_TRUE(walk_to(*hero, {21, 0, 10})) << hero->position().x << ", " << hero->position().z;
    ASSERT_TRUE(walk_to(*hero, {16.5f, 0, 10})) << hero->position().x << ", " << hero->position().z;
    seconds(0.5f);
    EXPECT_EQ(units_of(mine_skeleton).size(), 2u) << "the side chest's two guards";
    seconds(1.5f);  // they rise before they can be struck
    // They fall to the whirlwind, the key pressed until it goes off; touched again, the chest goes.
    for (int whirls = 0; whirls < 2; ++whirls) {
        EXPECT_TRUE(mash_first_skill(*hero)) << "whirl " << whirls;
        seconds(8.5f);
    }
    EXPECT_TRUE(units_of(mine_skeleton).empty()) << "the side chest's guards fell";
    ASSERT_TRUE(walk_to(*hero, {16.5f, 0, 7.5f}));
    ASSERT_TRUE(walk_to(*hero, {16.5f, 0, 10}));
    seconds(0.5f);
    EXPECT_EQ(root->m_scene_tile->m_obj_root->find("main_1_main_1_hall_side_chest"), nullptr) << "the chest went";
}

}  // namespace
