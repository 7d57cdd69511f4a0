// Parameter names are resolved to indices when the controller is read.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace {

// The name speed is the beginning of speed_up, so a lookup that compared only a prefix would mix
// the two up. Their defaults differ as well, which shows which value was read.
constexpr const char* controller_xml = R"(<animator_controller>
  <parameter name="speed" type="float"/>
  <parameter name="speed_up" type="float" default="2"/>
  <parameter name="jump" type="trigger"/>
  <parameter name="arm_type" type="int" default="3"/>
  <state name="idle"><transition to="air"><condition parameter="jump" mode="if"/></transition></state>
  <state name="air"/>
</animator_controller>)";

TEST(animator_parameter_names, each_name_finds_its_own_index_and_near_names_find_none) {
    const auto r = engine::parse_animator_controller(controller_xml, "test");
    ASSERT_TRUE(r.ok()) << r.error;
    const engine::animator_controller& c = *r.controller;
    for (std::size_t i = 0; i < c.parameters.size(); ++i)
        EXPECT_EQ(c.find_parameter(c.parameters[i].name), static_cast<int>(i)) << c.parameters[i].name;
    // Near misses: empty, cut short, one character too many, another case and a trailing space.
    // Only an exact match may give an index, and -1 means none.
    for (const char* missing : {"", "spee", "speed_", "Speed", "jump "})
        EXPECT_EQ(c.find_parameter(missing), -1);
}

TEST(animator_parameter_names, parameters_set_by_name_reach_the_right_value_and_drive_transitions) {
    const auto r = engine::parse_animator_controller(controller_xml, "test");
    ASSERT_TRUE(r.ok()) << r.error;
    engine::world w;
    auto& anim = w.create_object("model").add_component<engine::animator>();
    anim.set_controller(r.controller);
    EXPECT_EQ(anim.get_float("speed_up"), 2.0f);
    EXPECT_EQ(anim.get_int("arm_type"), 3);
    anim.set_float("speed", 1.5f);
    EXPECT_EQ(anim.get_float("speed"), 1.5f);
    // Writing speed must leave its longer neighbour at the default of 2.
    EXPECT_EQ(anim.get_float("speed_up"), 2.0f);
    anim.set_float("jump", 1.0f);  // of another type: nothing
    // The transition is judged during an advance, so one is needed to show that the float write
    // did not fire the trigger. The same advance after set_trigger does reach air.
    anim.advance(0.1f);
    EXPECT_TRUE(anim.is_in_state("idle"));
    anim.set_trigger("jump");
    anim.advance(0.1f);
    EXPECT_TRUE(anim.is_in_state("air"));
}

}  // namespace
