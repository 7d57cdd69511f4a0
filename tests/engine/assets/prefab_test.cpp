#include "engine/assets/prefab.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_db.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/core/world.h"

namespace {

struct test_probe : engine::component {
    static void describe(engine::fields<test_probe>& f) {
        f("m_speed", &test_probe::m_speed)("m_count", &test_probe::m_count)("m_label", &test_probe::m_label)(
            "m_target", &test_probe::m_target)("m_self", &test_probe::m_self);
    }
    void awake() override { target_seen_at_awake = static_cast<bool>(m_target); }
    float m_speed = 0;
    int m_count = 0;
    std::string m_label;
    engine::weak<engine::object> m_target;
    engine::weak<test_probe> m_self;
    bool target_seen_at_awake = false;
};
const engine::register_component<test_probe> registration{"test_probe"};

struct prefab_fixture : ::testing::Test {
    engine::world w;
    engine::asset_db& assets = w.service<engine::asset_db>();
    void SetUp() override { assets.set_builtin_root(DELVE_TEST_DIR "/engine/assets/fixtures"); }
};

TEST_F(prefab_fixture, builds_the_tree_with_fields_and_references_set_before_awake) {
    auto r = engine::instantiate_prefab(w, assets, "small");
    ASSERT_TRUE(r.ok()) << r.error;
    engine::object* rig = r.root();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->get_transform().position(), glm::vec3(1, 2, 3));
    auto* probe = rig->get_component<test_probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->m_speed, 2.5f);
    EXPECT_EQ(probe->m_count, 4);
    EXPECT_EQ(probe->m_label, "hello");
    EXPECT_EQ(probe->m_target.get(), rig->find("arm/hand"));
    EXPECT_EQ(probe->m_self.get(), probe);
    EXPECT_TRUE(probe->target_seen_at_awake);

    engine::object* hand = rig->find("arm/hand");
    EXPECT_FALSE(hand->active_self());
    EXPECT_EQ(hand->layer(), 13);
    EXPECT_EQ(hand->tag(), "hand");
    // The inactive child's component waits for activation before its awake.
    EXPECT_FALSE(hand->get_component<test_probe>()->target_seen_at_awake);
}

TEST_F(prefab_fixture, bad_files_are_reported_with_the_file_and_the_place) {
    struct bad_case {
        const char* text;
        const char* expected;
    };
    const bad_case cases[] = {
        {"<prefab><object name='a'>", "bad.xml: not valid XML"},
        {"<scene/>", "bad.xml: the root element must be <prefab>"},
        {"<prefab><object name='a'><component type='nope'/></object></prefab>",
         "bad.xml: a: nope: unknown component"},
        {"<prefab><object name='a'><component type='test_probe' m_count='x'/></object></prefab>",
         "bad.xml: a [test_probe]: m_count: expected a whole number"},
        {"<prefab><object name='a'><component type='test_probe' m_bogus='1'/></object></prefab>",
         "bad.xml: a [test_probe]: m_bogus: unknown field"},
        {"<prefab><object name='a'><component type='test_probe' m_target='a/b'/></object></prefab>",
         "bad.xml: a [test_probe]: m_target: no object at path 'a/b'"},
    };
    for (const auto& c : cases) {
        auto r = engine::build_prefab(w, c.text, "bad.xml");
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << r.error;
    }
    w.step(0.016f);
    EXPECT_EQ(w.find("a"), nullptr);  // nothing of a broken file is left behind
    EXPECT_FALSE(engine::instantiate_prefab(w, assets, "missing").ok());
}

TEST_F(prefab_fixture, instantiate_copies_a_live_tree_and_points_inner_references_at_the_copies) {
    auto r = engine::instantiate_prefab(w, assets, "small");
    ASSERT_TRUE(r.ok()) << r.error;
    engine::object& outside = w.create_object("outside");
    engine::object* rig = r.root();
    rig->find("arm/hand")->get_component<test_probe>()->m_target = &outside;
    rig->get_component<test_probe>()->m_label = "changed at run time";

    engine::object& holder = w.create_object("holder");
    engine::object& copy = engine::instantiate(*rig, &holder);
    EXPECT_EQ(copy.name(), "rig");
    EXPECT_EQ(copy.parent(), &holder);
    EXPECT_EQ(copy.get_transform().local_position(), glm::vec3(1, 2, 3));
    auto* probe = copy.get_component<test_probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->m_label, "changed at run time");
    EXPECT_FLOAT_EQ(probe->m_speed, 2.5f);
    EXPECT_EQ(probe->m_target.get(), copy.find("arm/hand"));  // inside: the copy's own hand
    EXPECT_EQ(probe->m_self.get(), probe);
    EXPECT_TRUE(probe->target_seen_at_awake);
    engine::object* hand = copy.find("arm/hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->active_self());
    EXPECT_EQ(hand->layer(), 13);
    EXPECT_EQ(hand->get_component<test_probe>()->m_target.get(), &outside);  // outside: kept
    EXPECT_NE(hand, rig->find("arm/hand"));
}

}  // namespace
