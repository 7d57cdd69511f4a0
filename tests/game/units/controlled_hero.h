#pragma once
// The sample game started with the hero made and its HUD up, a recorder of the tips shown, and
// sample skeletons placed around the hero as enemies.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "../core/game_world.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/app/boot.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/ui/ui_tips.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/core/unit_ex.h"
#include "game/units/ai/unit_move.h"
#include "game/units/hero/unit_player.h"
#include "game/world/camera_control.h"
#include "game/world/camera_root.h"

namespace control_test {

struct recording_tips : game::ui_tips {
    std::vector<std::string> texts;
    void show_text(const std::string& text) override { texts.push_back(text); }
};

constexpr std::int32_t skeleton_id = 100101102;

// A square floor under everyone, its top at y = 0, for motors that keep units on the ground.
inline void add_floor(engine::world& w, float size) {
    engine::object& floor = w.create_object("floor");
    floor.set_layer(10);
    floor.get_transform().set_position({0, -0.5f, 0});
    floor.add_component<engine::box_collider>().set_size({size, 1, size});
}

class controlled_hero : public ::testing::Test {
protected:
    controlled_hero() {
        game::add_input_names(in);
        root = &g.start();
        add_floor(w, 200.0f);
        tips = &w.create_object("tips").add_component<recording_tips>();
        root->m_taps = tips;
        hero = root->create_unit(game::Constants::PlayerUnitId);
        if (!hero) throw std::runtime_error("the sample hero was not made");
        hero->m_activate = true;
        hero->m_radius = 0.5f;
        hero->m_data->m_mp_heal = 0.0f;  // mana stays where the tests put it
        hero->owner().get_transform().set_position(glm::vec3(0.0f));
        // A map's spawner turns the camera to the hero's heading: north here.
        if (game::camera_root* rig = root->m_player_cam.get())
            if (game::camera_control* cam = rig->m_control.get()) cam->rotationX = 0.0f;
        frames(10);  // the HUD comes up a moment after the hero
        control = hero->m_unit_player.get();
        if (!control) throw std::runtime_error("the sample hero has no controller");
    }

    // A sample skeleton at `pos`, risen and standing.
    game::unit_ex& enemy(glm::vec3 pos) {
        game::unit_ex* u = root->create_unit(skeleton_id);
        if (!u) throw std::runtime_error("the sample skeleton was not made");
        // It stands where it is put: no controller, no motor.
        if (game::unit_ai* ai = u->owner().get_component<game::unit_ai>()) ai->set_enabled(false);
        if (game::unit_move* motor = u->owner().get_component<game::unit_move>()) motor->set_enabled(false);
        frames(60);  // its spawn action ends
        u->owner().get_transform().set_position(pos);
        u->m_activate = true;
        u->m_radius = 0.5f;
        return *u;
    }
    // A point `distance` metres from the hero's centre, `degrees` clockwise from north (+z).
    static glm::vec3 at(float degrees, float distance) {
        const float r = glm::radians(degrees);
        return {std::sin(r) * distance, 0.0f, std::cos(r) * distance};
    }

    void frames(int n) { g.frames(n); }
    bool anim_bool(const char* name) const { return hero->m_animator.get()->get_bool(name); }
    float now() const { return static_cast<float>(w.time().time); }

    engine::log::capture log;
    game::testing::game_world g;
    engine::world& w = g.w;
    engine::input& in = w.service<engine::input>();
    game::sys* root = nullptr;
    recording_tips* tips = nullptr;
    game::unit_ex* hero = nullptr;
    game::unit_player* control = nullptr;
};

}  // namespace control_test
