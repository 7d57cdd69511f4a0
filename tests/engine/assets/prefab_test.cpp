/*
 * Builds prefabs from fixture files and from text, then checks the resulting objects, the exact
 * place named in each error, and copies made of live trees. A probe component records at awake
 * whether its reference was already set, which fixes the order: build the tree, resolve
 * references, then awake. Refused texts are followed by a world step before the lookup, because
 * destroyed objects go at the end of a frame. The copy tests use the same probe to tell references
 * inside the copied tree, which must move to the copy, from those outside, which must not.
 */
#include "engine/assets/prefab.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_db.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/core/world.h"

namespace {

// Has one field of each kind the tests need: a float, an int, a string, an object reference and a
// component reference. target_seen_at_awake is left out of describe, so a file cannot set it and
// only awake writes it.
struct test_probe : engine::component {
    static void describe(engine::fields<test_probe>& f) {
        f("m_speed", &test_probe::m_speed)("m_count", &test_probe::m_count)("m_label", &test_probe::m_label)(
            "m_target", &test_probe::m_target)("m_self", &test_probe::m_self);
    }
    // Stores the answer at this moment. Reading m_target after the build could not show whether it
    // was set before or after awake.
    void awake() override { target_seen_at_awake = static_cast<bool>(m_target); }
    float m_speed = 0;
    int m_count = 0;
    std::string m_label;
    engine::weak<engine::object> m_target;
    engine::weak<test_probe> m_self;
    bool target_seen_at_awake = false;
};
const engine::register_component<test_probe> registration{"test_probe"};

// World and asset service are new for each test; the root set here is where names such as "small"
// are looked up.
struct prefab_fixture : ::testing::Test {
    engine::world w;
    engine::asset_db& assets = w.service<engine::asset_db>();
    void SetUp() override { assets.set_builtin_root(DELVE_TEST_DIR "/engine/assets/fixtures"); }
};

// The root's probe refers to an object two levels below it, so references can be filled only after
// the children exist, and awake can run only after that.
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
    // The weak reference has to lead to the very object that the path finds, not to an equal one.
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

// An error reads as file, line, object path, component in brackets, then field, as far as each is
// known. A wrong root element is reported without a line.
TEST_F(prefab_fixture, bad_files_are_reported_with_the_file_and_the_place) {
    struct bad_case {
        const char* text;
        const char* expected;
    };
    const bad_case cases[] = {
        {"<prefab>\n<object name='a'>", "bad.xml:2: not valid XML"},
        {"<scene/>", "bad.xml: the root element must be <prefab>"},
        {"<prefab><object name='a'><component type='nope'/></object></prefab>",
         "bad.xml:1: a: nope: unknown component"},
        {"<prefab><object name='a'><component type='test_probe' m_count='x'/></object></prefab>",
         "bad.xml:1: a [test_probe]: m_count: expected a whole number"},
        {"<prefab><object name='a'><component type='test_probe' m_bogus='1'/></object></prefab>",
         "bad.xml:1: a [test_probe]: m_bogus: unknown field"},
        {"<prefab>\n<object name='a'>\n<component type='test_probe'\n m_target='a/b'/></object></prefab>",
         "bad.xml:3: a [test_probe]: m_target: no object at path 'a/b'"},
    };
    // All cases share one world, so an object left behind by any of them would be found by the
    // check after the loop.
    for (const auto& c : cases) {
        auto r = engine::build_prefab(w, c.text, "bad.xml");
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << r.error;
    }
    w.step(0.016f);
    EXPECT_EQ(w.find("a"), nullptr);  // nothing of a broken file is left behind
    EXPECT_FALSE(engine::instantiate_prefab(w, assets, "missing").ok());
}

// Values that parse in some wider type must still be refused when the field cannot hold them,
// instead of being cut or wrapped.
TEST_F(prefab_fixture, numbers_must_be_finite_and_fit_their_field_or_the_file_is_refused) {
    struct bad_case {
        const char* attributes;  // of a component, or of the object with "object:"
        const char* expected;
    };
    // 1e39 is finite as a double but above the largest float, about 3.4e38. 2147483648 is one more
    // than the largest 32-bit int. For layer, 32 and -1 are the first values outside each end of 0
    // to 31.
    const bad_case cases[] = {
        {"m_speed='inf'", "bad.xml:3: a/b [test_probe]: m_speed: expected a number from"},
        {"m_speed='-infinity'", "bad.xml:3: a/b [test_probe]: m_speed: expected a number from"},
        {"m_speed='nan'", "bad.xml:3: a/b [test_probe]: m_speed: expected a number from"},
        {"m_speed='1e39'", "bad.xml:3: a/b [test_probe]: m_speed: expected a number from"},
        {"m_count='1e30'", "bad.xml:3: a/b [test_probe]: m_count: expected a whole number"},
        {"m_count='2147483648'",
         "bad.xml:3: a/b [test_probe]: m_count: expected a whole number from -2147483648 to 2147483647"},
        {"object: position='0 inf 0'", "bad.xml:2: a/b: position: expected 3 finite numbers"},
        {"object: scale='1 1 nan'", "bad.xml:2: a/b: scale: expected 3 finite numbers"},
        {"object: layer='32'", "bad.xml:2: a/b: layer: expected a whole number from 0 to 31"},
        {"object: layer='-1'", "bad.xml:2: a/b: layer: expected a whole number from 0 to 31"},
        {"object: layer='1e30'", "bad.xml:2: a/b: layer: expected a whole number"},
    };
    for (const auto& c : cases) {
        std::string attributes = c.attributes;
        // The prefix picks which element gets the attributes, and its 8 characters are then cut
        // off.
        const bool on_object = attributes.rfind("object: ", 0) == 0;
        if (on_object) attributes.erase(0, 8);
        const std::string text = "<prefab><object name='a'>\n<object name='b' " +
                                 (on_object ? attributes : "") + ">\n<component type='test_probe' " +
                                 (on_object ? "" : attributes) + "/></object></object></prefab>";
        auto r = engine::build_prefab(w, text, "bad.xml");
        EXPECT_FALSE(r.ok()) << text;
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << r.error;
    }
    w.step(0.016f);
    EXPECT_EQ(w.find("a"), nullptr);
}

std::string nested_objects(int depth) {
    std::string text = "<prefab>";
    for (int i = 0; i < depth; ++i) text += "\n<object name='n'>";
    for (int i = 0; i < depth; ++i) text += "</object>";
    return text + "</prefab>";
}

TEST_F(prefab_fixture, nesting_past_the_bound_is_refused_with_the_line_and_the_bound_itself_builds) {
    // The depth is far past the bound, but the error must name the first object too deep: number
    // max_prefab_depth + 1, on line max_prefab_depth + 2. The whole message is compared, so
    // nothing may follow it.
    auto deep = engine::build_prefab(w, nested_objects(20000), "deep.xml");
    EXPECT_FALSE(deep.ok());
    EXPECT_EQ(deep.error, "deep.xml:" + std::to_string(engine::max_prefab_depth + 2) +
                              ": objects nest deeper than " + std::to_string(engine::max_prefab_depth) +
                              " levels");
    w.step(0.016f);
    EXPECT_EQ(w.find("n"), nullptr);

    auto at_bound = engine::build_prefab(w, nested_objects(engine::max_prefab_depth), "bound.xml");
    ASSERT_TRUE(at_bound.ok()) << at_bound.error;
    const engine::object* o = at_bound.root();
    // Starts at 1 because the root itself counts as a level. The walk then adds one for each child
    // down the single chain.
    int depth = 1;
    while (!o->children().empty()) {
        o = o->children().front().get();
        ++depth;
    }
    EXPECT_EQ(depth, engine::max_prefab_depth);
}

// Made with create_child, so the bound on prefab files does not come into it. A copy that called
// itself for each level would need 20000 calls on the stack here.
TEST_F(prefab_fixture, instantiate_copies_a_tree_of_any_depth_in_order) {
    engine::object* leaf = &w.create_object("n0");
    engine::object& top = *leaf;
    for (int i = 1; i < 20000; ++i) leaf = &leaf->create_child("n" + std::to_string(i));
    leaf->create_child("first");
    leaf->create_child("second");

    engine::object& copy = engine::instantiate(top);
    const engine::object* o = &copy;
    // Starts at 1 since the copy itself stands for n0. The asserts stop the walk at the first
    // wrong level, before it could step into a child that is not there.
    for (int i = 1; i < 20000; ++i) {
        ASSERT_EQ(o->children().size(), 1u);
        o = o->children().front().get();
        ASSERT_EQ(o->name(), "n" + std::to_string(i));
    }
    // Two children at the very bottom show that siblings keep their order; a chain alone could
    // not.
    ASSERT_EQ(o->children().size(), 2u);
    EXPECT_EQ(o->children()[0]->name(), "first");
    EXPECT_EQ(o->children()[1]->name(), "second");
}

// The copy becomes a child of arm, which is itself part of the tree being copied. If the children
// of arm were read after the copy was attached, the copy would contain itself.
TEST_F(prefab_fixture, instantiate_under_its_own_original_copies_the_tree_once) {
    engine::object& top = w.create_object("top");
    engine::object& arm = top.create_child("arm");
    arm.create_child("hand");

    engine::object& copy = engine::instantiate(top, &arm);
    EXPECT_EQ(copy.parent(), &arm);
    ASSERT_EQ(copy.children().size(), 1u);
    const engine::object& copied_arm = *copy.children().front();
    ASSERT_EQ(copied_arm.children().size(), 1u);  // the hand only, not the new copy
    EXPECT_EQ(copied_arm.children().front()->name(), "hand");
    EXPECT_EQ(arm.children().size(), 2u);  // hand and the copy
}

// Changes the tree after it is built, so the copy must be taken from the live objects and not from
// the file again.
TEST_F(prefab_fixture, instantiate_copies_a_live_tree_and_points_inner_references_at_the_copies) {
    auto r = engine::instantiate_prefab(w, assets, "small");
    ASSERT_TRUE(r.ok()) << r.error;
    engine::object& outside = w.create_object("outside");
    engine::object* rig = r.root();
    // The target lies outside rig, so there is no copied object to point at and the copy must
    // share it.
    rig->find("arm/hand")->get_component<test_probe>()->m_target = &outside;
    rig->get_component<test_probe>()->m_label = "changed at run time";

    engine::object& holder = w.create_object("holder");
    engine::object& copy = engine::instantiate(*rig, &holder);
    EXPECT_EQ(copy.name(), "rig");
    EXPECT_EQ(copy.parent(), &holder);
    // The local position is kept, so the copy sits in its new parent as the original did in its
    // own.
    EXPECT_EQ(copy.get_transform().local_position(), glm::vec3(1, 2, 3));
    auto* probe = copy.get_component<test_probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->m_label, "changed at run time");
    EXPECT_FLOAT_EQ(probe->m_speed, 2.5f);
    EXPECT_EQ(probe->m_target.get(), copy.find("arm/hand"));  // inside: the copy's own hand
    EXPECT_EQ(probe->m_self.get(), probe);
    // The probe's awake ran on the copy with m_target already set: references are moved over
    // before awake here too.
    EXPECT_TRUE(probe->target_seen_at_awake);
    engine::object* hand = copy.find("arm/hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->active_self());
    EXPECT_EQ(hand->layer(), 13);
    EXPECT_EQ(hand->get_component<test_probe>()->m_target.get(), &outside);  // outside: kept
    // Same path, different trees: the copy must not have handed back or taken over the original's
    // hand.
    EXPECT_NE(hand, rig->find("arm/hand"));
}

}  // namespace
