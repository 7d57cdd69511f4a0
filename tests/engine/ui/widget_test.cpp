/*
 * Checks when a widget counts as changed, which values an image keeps for its fill and alpha, and
 * how an image comes to hold a material of its own. The first test goes through the component
 * registry: it finds a type by name, makes the component and sets one field from text. The others
 * call the image's setters directly. The changed flag starts raised and stays so until
 * clear_changed(), so a test lowers it before the write it wants to judge.
 */
#include "engine/ui/widget.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/component_registry.h"
#include "engine/core/world.h"
#include "engine/assets/asset_db.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// Widgets are filled by prefab files through the registry: each such change must reach the
// renderer, and writing what is already shown must not.
TEST(widget, a_field_set_through_the_registry_marks_the_widget_changed_until_cleared) {
    struct field_case {
        const char* type;
        const char* field;
        const char* value;
    };
    const field_case cases[] = {
        {"rect", "m_anchor_min", "0 0"},
        {"rect", "m_anchor_max", "1 1"},
        {"rect", "m_pivot", "0 1"},
        {"rect", "m_anchored_position", "3 4"},
        {"rect", "m_size_delta", "20 10"},
        {"text", "m_text", "Loading...0%"},
        {"text", "m_lang_id", "100145"},
        {"text", "m_font_size", "24"},
        {"text", "m_alignment", "4"},
        {"text", "m_color", "1 0 0 1"},
        {"text", "m_rich_text", "false"},
        {"image", "m_sprite", "ui/icon/bag"},
        {"image", "m_color", "1 1 1 0.5"},
        {"image", "m_fill_method", "5"},
        {"image", "m_fill_amount", "0.25"},
        {"slider", "m_value", "0.5"},
        {"slider", "m_min_value", "-1"},
        {"slider", "m_max_value", "2"},
        {"button", "m_interactable", "false"},
        {"image", "m_material", "material/ui_grey"},
        {"raw_image", "m_texture", "ui/image/dot"},
        {"raw_image", "m_uv_rect", "0 0.5 1 0.5"},
        {"raw_image", "m_color", "0 0 0 1"},
        {"raw_image", "m_material", "material/ui_grey"},
        {"toggle", "m_is_on", "true"},
        {"toggle", "m_interactable", "false"},
        {"input_field", "m_text", "Ayla"},
        {"input_field", "m_character_limit", "8"},
        {"input_field", "m_interactable", "false"},
        {"canvas_group", "m_alpha", "0.5"},
        {"canvas_group", "m_interactable", "false"},
        {"canvas_group", "m_blocks_raycasts", "false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        // A new world for each row, so nothing set by one row is still there for the next.
        engine::world w;
        const engine::component_type* type = engine::component_registry::global().find(c.type);
        ASSERT_NE(type, nullptr);
        const engine::field_desc* f = type->field(c.field);
        ASSERT_NE(f, nullptr);
        // A cast to a reference throws std::bad_cast when the component is no widget, so a wrong
        // row ends the test here.
        auto& made = dynamic_cast<engine::widget&>(w.create_object("o").add_component(type->make()));
        EXPECT_TRUE(made.changed());  // never drawn
        // Without this the flag raised at creation would satisfy the check after the write. For
        // the same reason each row's value has to differ from the field's default.
        made.clear_changed();
        std::string error;
        ASSERT_TRUE(f->set(made, c.value, {}, error)) << error;
        EXPECT_TRUE(made.changed());
        made.clear_changed();
        // The same text a second time: the setter has to compare with the value it holds, not
        // raise the flag on each call.
        ASSERT_TRUE(f->set(made, c.value, {}, error)) << error;
        EXPECT_FALSE(made.changed());
    }
}

TEST(widget, an_images_fill_amount_stays_within_zero_and_one) {
    struct fill_case {
        float set, kept;
    };
    // Too low reads back as 0 and too high as 1: -0.5 gives 0, 2 gives 1. NaN compares false with
    // every number, so whether a clamp stops it depends on how its comparisons are written; here
    // it has to read back as 1.
    const fill_case cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {2.0f, 1.0f}, {NAN, 1.0f}};
    engine::world w;
    auto& img = w.create_object("bar").add_component<engine::image>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        img.set_fill_amount(c.set);
        EXPECT_FLOAT_EQ(img.fill_amount(), c.kept);
    }
}

TEST(widget, an_images_alpha_is_its_colours_alpha) {
    engine::world w;
    auto& img = w.create_object("mask").add_component<engine::image>();
    img.set_color({0.2f, 0.4f, 0.6f, 1.0f});
    img.clear_changed();
    // Only the fourth component may move: 0.2, 0.4 and 0.6 stay while 1 becomes 0.5.
    img.set_alpha(0.5f);
    EXPECT_EQ(img.color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_TRUE(img.changed());
}

// An image's own material: copied from the shared one once, then changed alone.
TEST(widget, an_images_own_material_is_a_copy_made_once_and_a_new_material_drops_it) {
    engine::world w;
    // The content root has to be set before the material is looked up by its path on the next
    // line.
    w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
    auto& shared = *w.service<engine::material_library>().shared("material/ui_grey");
    auto& first = w.create_object("first").add_component<engine::image>();
    auto& second = w.create_object("second").add_component<engine::image>();
    first.set_material("material/ui_grey");
    second.set_material("material/ui_grey");
    EXPECT_EQ(first.own_material_if_made(), nullptr);

    // The first call makes the copy. The reference is kept so that later calls can be compared by
    // address, not by content.
    engine::material& own = first.own_material();
    EXPECT_EQ(own.m_shader, shared.m_shader) << "made from the shared one";
    own.set_float("_glow", 0.5f);
    EXPECT_EQ(&first.own_material(), &own) << "made once";
    EXPECT_EQ(first.own_material_if_made(), &own);
    EXPECT_FALSE(shared.has_float("_glow"));
    EXPECT_EQ(second.own_material_if_made(), nullptr);

    first.set_material("material/ui_grey");
    EXPECT_EQ(first.own_material_if_made(), &own) << "the same path keeps it";
    // Naming a different material drops the copy, so `own` must not be used past this point.
    first.set_material("");
    EXPECT_EQ(first.own_material_if_made(), nullptr);
    EXPECT_TRUE(first.own_material().m_shader.empty()) << "no material named: a default one";
}

}  // namespace
