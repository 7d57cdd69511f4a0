#pragma once
// The hero's camera rig as the first scene builds it: "player_cam" (camera_root) > pivot "0" >
// "arm" (camera_control) > "cam" (the camera), on a world started on the sample content.
#include <gtest/gtest.h>

#include "../units/unit_fixture.h"
#include "engine/render/camera.h"
#include "game/profile/player.h"
#include "game/world/camera_control.h"
#include "game/world/camera_root.h"

namespace camera_test {

class camera_rig : public unit_test::unit_world {
protected:
    camera_rig() {
        engine::object& o = w.create_object("player_cam");
        rig = &o.add_component<game::camera_root>();
        pivot = &o.create_child("0");
        pivot->get_transform().set_local_position({0.0f, 1.2f, 0.0f});
        arm = &pivot->create_child("arm");
        arm->get_transform().set_local_position({0.0f, 0.0f, -3.0f});
        control = &arm->add_component<game::camera_control>();
        control->m_root = pivot;
        cam = &arm->create_child("cam");
        cam->add_component<engine::camera>();
        cam->set_active(false);
        rig->m_cam = cam;
        rig->m_control = control;
        o.set_active(false);
        root->m_player_cam = rig;
        profile = &w.create_object("player").add_component<game::player>();
        root->m_player = profile;
    }

    // The hero made as the game makes it: the rig switches on and follows it.
    game::unit_ex& hero() {
        game::unit_ex* h = root->create_unit(game::Constants::PlayerUnitId);
        EXPECT_NE(h, nullptr);
        return *h;
    }

    game::unit_ex& enemy_at(glm::vec3 where) {
        game::unit_ex& u = *root->create_unit(100);
        u.m_camp = 1;
        u.get_transform().set_position(where);
        return u;
    }

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    game::camera_root* rig = nullptr;
    game::camera_control* control = nullptr;
    engine::object* pivot = nullptr;
    engine::object* arm = nullptr;
    engine::object* cam = nullptr;
    game::player* profile = nullptr;
};

}  // namespace camera_test
