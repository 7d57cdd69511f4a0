#include "engine/core/handle.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using engine::weak;

struct probe : engine::component {};

TEST(weak_handle, conversion_to_a_base_keeps_the_identity_of_a_target_already_gone) {
    engine::world w;
    auto& p = w.create_object("p").add_component<probe>();
    const weak<probe> handle(&p);
    const weak<engine::tracked> live_base(handle);
    EXPECT_EQ(live_base.get(), &p);
    w.destroy(p.owner());
    w.step(0.0f);
    const weak<engine::tracked> gone_base(handle);
    EXPECT_FALSE(gone_base);
    EXPECT_EQ(gone_base, live_base);                     // still names the item that was there...
    EXPECT_FALSE(gone_base == weak<engine::tracked>());  // ...so it is no null handle
}

}  // namespace
