/*
 * Checks how the two solver components take their targets and weights, from a prefab's fields and
 * from direct calls. No pose is computed here; the tests read back what the components hold.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/aim_solver.h"
#include "engine/anim/look_at_solver.h"
#include "engine/assets/prefab.h"
#include "engine/core/world.h"

namespace {

TEST(ik_solvers, a_unit_prefab_sets_their_targets_and_weights_kept_within_0_and_1) {
    engine::world w;
    // The target paths start at the root object's own name, and the targets are declared after the
    // components that refer to them. The head weight of 2 must come out as 1.
    const auto built = engine::build_prefab(w, R"(<prefab>
      <object name="unit">
        <component type="look_at_solver" m_target="unit/head_target" m_head_weight="2"/>
        <component type="aim_solver" m_target="unit/aim_point" m_weight="0.25"/>
        <object name="head_target"/>
        <object name="aim_point"/>
      </object>
    </prefab>)",
                                            "unit.xml");
    ASSERT_TRUE(built.ok()) << built.error;
    const engine::object& unit = *built.root();
    const auto& look = *unit.get_component<engine::look_at_solver>();
    const auto& aim = *unit.get_component<engine::aim_solver>();
    EXPECT_EQ(look.target(), unit.child("head_target"));
    EXPECT_EQ(look.head_weight(), 1.0f);
    EXPECT_EQ(aim.target(), unit.child("aim_point"));
    EXPECT_EQ(aim.weight(), 0.25f);

    // A target that is destroyed reads as none.
    w.destroy(*unit.child("aim_point"));
    // The step lets the destruction finish. The solver must then answer null and not hand out a
    // pointer to the dead object.
    w.step(0.016f);
    EXPECT_EQ(aim.target(), nullptr);
}

TEST(ik_solvers, weights_are_clamped_and_a_value_that_is_not_a_number_is_refused) {
    engine::world w;
    auto& o = w.create_object("unit");
    auto& look = o.add_component<engine::look_at_solver>();
    auto& aim = o.add_component<engine::aim_solver>();
    struct row {
        float set;
        float expected;
    };
    // The order of the rows matters, because both components live through all of them. The last
    // row expects 1 since a refused value leaves the weight of the row before it, 1.5 clamped to
    // 1.
    const row rows[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {0.7f, 0.7f}, {1.5f, 1.0f}, {std::nanf(""), 1.0f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.set);
        look.set_head_weight(r.set);
        aim.set_weight(r.set);
        EXPECT_EQ(look.head_weight(), r.expected);
        EXPECT_EQ(aim.weight(), r.expected);
    }
}

}  // namespace
