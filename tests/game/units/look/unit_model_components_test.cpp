// The small components on unit models and effects: the corpse, delayed showing, fixed
// orientation and the cloth glue.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/cloth/cloth.h"
#include "engine/cloth/cloth_collider.h"
#include "game/units/look/cloth_glue.h"
#include "game/units/skills/effect_components.h"
#include "game/units/look/unit_die.h"
#include "game/units/unit_fixture.h"

namespace {

class model_components : public unit_test::unit_world {
protected:
    // Steps whole frames of 0.1 s until `seconds` have passed.
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count. A product such as 4.9 * 10 that comes out
        // just under 49 would otherwise be cut to 48 and lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) frame(0.1f);
    }
};

TEST_F(model_components, a_corpse_lies_still_sinks_and_goes) {
    struct c {
        float time, delay;
        float height_at_5s;  // before its end
        // The delay plus the time, in seconds from the start: 1 + 2 = 3 in the last case.
        float gone_at;
    };
    for (const c k : {c{5, 5, 0, 10}, c{0, 5, 0, 5}, c{2, 1, -2, 3}}) {
        SCOPED_TRACE(std::to_string(k.time) + " " + std::to_string(k.delay));
        game::unit_ex& u = make_unit("dead");
        auto& corpse = u.owner().add_component<game::unit_die>();
        corpse.m_time = k.time;
        corpse.m_delay = k.delay;
        // `u` and `corpse` dangle once the body goes; the weak handle can still be asked
        // afterwards.
        const engine::weak<engine::object> body(&u.owner());
        // Stops one frame before the end, or before 5 s if that is earlier: 4.9, 4.9 and 2.9 s for
        // the three cases.
        const float end = std::min(5.0f, k.gone_at) - 0.1f;
        run(end);
        ASSERT_TRUE(body);
        // After the delay the body sinks one unit a second: in the last case -(2.9 - 1) = -1.9.
        // Within the delay the minimum keeps it at 0. The tolerance allows for one frame of 0.1 s.
        EXPECT_NEAR(u.owner().get_transform().local_position().y, std::min(0.0f, -(end - k.delay)), 0.11f);
        run(k.gone_at - end + 0.1f);
        EXPECT_FALSE(body);
    }
}

TEST_F(model_components, delayed_objects_show_after_the_delay_and_never_when_switched_off_early) {
    engine::object& effect = w.create_object("effect");
    engine::object& flash = w.create_object("flash");
    auto& shower = effect.add_component<game::delay_show>();
    shower.m_objects = {&flash};
    // The list was still empty when the component was added. Switching the object off and on runs
    // the start of the wait with the list filled, which hides the flash at once, before a frame
    // has passed.
    effect.set_active(false);
    effect.set_active(true);
    EXPECT_FALSE(flash.active_self());
    run(0.5f);
    shower.set_active(false);
    run(1.0f);
    EXPECT_FALSE(flash.active_self());
    // The wait begins again from zero. Had the earlier 0.5 s counted, the flash would show within
    // the next 0.9 s; it needs about 1 s in one stretch.
    effect.set_active(true);
    run(0.9f);
    EXPECT_FALSE(flash.active_self());
    run(0.2f);
    EXPECT_TRUE(flash.active_self());
}

TEST_F(model_components, a_fixed_effect_keeps_its_world_rotation_while_its_unit_turns) {
    engine::object& unit = w.create_object("turning");
    engine::object& aura = unit.create_child("aura");
    aura.add_component<game::fixed_effect>();
    unit.get_transform().set_euler_angles(glm::vec3(0.0f, 90.0f, 0.0f));
    // The unit is moved as well as turned, to show that the effect holds its rotation but still
    // follows the position.
    unit.get_transform().set_position(glm::vec3(2.0f, 0.0f, 0.0f));
    frame();
    const glm::quat q = aura.get_transform().rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. No rotation
    // gives 1; had the effect turned with the unit by 90 degrees it would be about 0.707.
    EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f);
    EXPECT_EQ(aura.get_transform().position(), glm::vec3(2.0f, 0.0f, 0.0f));
}

TEST_F(model_components, cloth_glue_feeds_the_zones_it_names_in_zone_order) {
    game::unit_ex& u = make_unit("wearer");
    auto collider = [&](const char* name) -> engine::cloth_collider* {
        return &u.owner().create_child(name).add_component<engine::cloth_collider>();
    };
    engine::cloth_collider* thigh = collider("thigh");
    engine::cloth_collider* hip = collider("hip");
    u.m_drape_thigh_colliders = {thigh};
    u.m_drape_hip_colliders = {hip};
    // Filled although neither case asks for this zone: its collider turning up in the cloth would
    // fail both comparisons.
    u.m_drape_body_colliders = {collider("body")};

    struct c {
        bool hip, thigh;
        std::vector<engine::cloth_collider*> fed;
    };
    // The thigh collider was created and assigned first, yet the hip must come first, so the order
    // comes from the zones and not from creation.
    for (const c& k : {c{false, false, {}}, c{true, true, {hip, thigh}}}) {
        // Nothing hands the glue its unit, so the piece has to sit below the wearer for the unit's
        // zones to be found.
        engine::object& piece = u.owner().create_child("piece");
        auto& target = piece.add_component<engine::cloth>();
        target.set_auto_build(false);
        auto& glue = piece.add_component<game::drape_addcollider>();
        glue.m_base_cloth = &target;
        glue.m_hip_collide = k.hip;
        glue.m_thigh_collide = k.thigh;
        frame();
        std::vector<engine::cloth_collider*> fed;
        for (const auto& h : target.colliders()) fed.push_back(h.get());
        EXPECT_EQ(fed, k.fed);
    }

    engine::object& own = w.create_object("own");
    auto& cloth = own.add_component<engine::cloth>();
    cloth.set_auto_build(false);
    // This component brings its own list and needs no unit: the object stands alone in the world.
    own.add_component<game::add_collider>().m_lists = {hip, thigh};
    frame();
    EXPECT_EQ(cloth.colliders().size(), 2u);
}

}  // namespace
