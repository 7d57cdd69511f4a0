/*
 * Registers a test component whose one field is reached through a getter and a setter, then checks
 * that both ways of filling it, from text and by instantiating an object, go through the setter.
 * The write counter is the evidence, since the value alone would look the same after a direct
 * write.
 */
#include "engine/assets/component_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/instantiate.h"
#include "engine/core/world.h"

namespace {

// A value that must do something when written: the setter counts its calls.
struct gauge : engine::component {
    float level() const { return m_level; }
    void set_level(float v) {
        m_level = v;
        ++writes;
    }
    int writes = 0;
    // Only the level is described, through its accessor pair; the counter stays out of the field
    // list.
    static void describe(engine::fields<gauge>& f) { f("m_level", &gauge::level, &gauge::set_level); }

private:
    float m_level = 0.0f;
};
// Being a namespace-scope object, it registers the type before the tests run, and level_field
// finds it by this name.
const engine::register_component<gauge> registration{"test_gauge"};

const engine::field_desc& level_field() {
    const auto* type = engine::component_registry::global().find("test_gauge");
    EXPECT_TRUE(type);
    const auto* field = type->field("m_level");
    EXPECT_TRUE(field);
    return *field;
}

TEST(component_registry, a_field_with_a_setter_is_written_through_it_from_text) {
    engine::world w;
    auto& g = w.create_object("g").add_component<gauge>();
    std::string error;
    ASSERT_TRUE(level_field().set(g, "0.75", {}, error)) << error;
    EXPECT_FLOAT_EQ(g.level(), 0.75f);
    EXPECT_EQ(g.writes, 1);
    EXPECT_FALSE(level_field().set(g, "full", {}, error));
    EXPECT_EQ(error, "expected a number");
    EXPECT_EQ(g.writes, 1) << "bad text writes nothing";
}

TEST(component_registry, instantiating_copies_a_setter_field_through_the_setter) {
    engine::world w;
    auto& g = w.create_object("g").add_component<gauge>();
    g.set_level(0.25f);
    auto* copy = engine::instantiate(g.owner()).get_component<gauge>();
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->level(), 0.25f);
    // Exactly one write: the value arrived through the setter, and it was not set twice.
    EXPECT_EQ(copy->writes, 1);
}

}  // namespace
