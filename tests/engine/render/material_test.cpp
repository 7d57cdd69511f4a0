/*
 * Tests how materials are read from text and how renderers share or copy them. Assets come from a
 * fixtures folder through the world's library, while bad texts go straight to the parser to check
 * the reason it gives. The last test follows a material from shared use to a renderer's own
 * copies.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace {

struct with_materials : ::testing::Test {
    with_materials() {
        // The folder has to be known before a test first asks the library for a material.
        w.service<engine::asset_db>().set_builtin_root(DELVE_TEST_DIR "/engine/render/fixtures");
    }
    engine::world w;
};

TEST_F(with_materials, an_asset_gives_its_shader_colour_texture_and_floats) {
    const auto& m = w.service<engine::material_library>().shared("material/body");
    EXPECT_EQ(m->m_shader, "unit");
    EXPECT_EQ(m->m_color, glm::vec4(1, 0.5f, 0.5f, 1));
    EXPECT_EQ(m->m_main_texture, "texture/body");
    EXPECT_EQ(m->m_main_texture_scale, glm::vec2(2, 1));
    EXPECT_EQ(m->m_main_texture_offset, glm::vec2(0, 0.5f));
    EXPECT_TRUE(m->has_float("_alpha"));
    // A float the asset lacks reads as 0, so only has_float tells a missing one from a true 0. The
    // value -2.5 also shows that the range from 0 to 1 asked of _alpha and _bright does not bind
    // each name.
    EXPECT_EQ(m->get_float("_rim"), -2.5f);
    EXPECT_FALSE(m->has_float("_glow"));
    EXPECT_EQ(m->get_float("_glow"), 0.0f);
}

TEST_F(with_materials, a_damaged_asset_is_logged_and_reads_as_a_default_material) {
    // The capture must be in place before the material is asked for, since reading it is what
    // writes the log.
    engine::log::capture log;
    const auto& m = w.service<engine::material_library>().shared("material/damaged");
    EXPECT_TRUE(log.contains("material/damaged:2: float _bright: expected a number from 0 to 1"));
    EXPECT_EQ(m->m_shader, "");
    EXPECT_FALSE(m->has_float("_bright"));
}

TEST(material, refuses_text_that_is_no_material_naming_the_line) {
    struct case_ {
        const char* text;
        const char* error;
    };
    // The number after the name is the line of the element at fault: two line breaks before the
    // float give m:3. Errors are matched by part, so a row may leave out the start of the message.
    const case_ cases[] = {
        {"<material", "m:1: not valid XML"},
        {"<shader/>", "m: the root element must be <material>"},
        {"<material color=\"1 1 1\"/>", "m:1: color: expected 4 finite numbers"},
        {"<material texture_scale=\"1 nan\"/>", "m:1: texture_scale: expected 2 finite numbers"},
        {"<material>\n<float value=\"1\"/></material>", "m:2: <float> without a name"},
        {"<material>\n\n<float name=\"_alpha\" value=\"-0.1\"/></material>",
         "m:3: float _alpha: expected a number from 0 to 1"},
        {"<material><float name=\"_x\" value=\"inf\"/></material>", "float _x: expected a number"},
    };
    for (const auto& c : cases) {
        const auto r = engine::parse_material(c.text, "m");
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_EQ(r.loaded, nullptr);
    }
}

TEST_F(with_materials, own_copies_are_made_when_first_asked_and_change_only_their_renderer) {
    auto& a = w.create_object("a").add_component<engine::mesh_renderer>();
    auto& b = w.create_object("b").add_component<engine::mesh_renderer>();
    a.m_materials = {"material/body", "material/other"};
    b.m_materials = {"material/body"};
    const auto shared_body = a.shared_materials()[0];
    ASSERT_EQ(shared_body, b.shared_materials()[0]);

    // Asking for the renderer's own materials copies the shared ones and puts the copies in its
    // slots, which is why shared_materials returns them too further down.
    const auto own = a.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], shared_body);
    EXPECT_EQ(own[0]->m_shader, "unit");  // a copy, settings and all
    own[0]->set_float("_bright", 1.0f);
    EXPECT_EQ(shared_body->get_float("_bright"), 0.0f);
    EXPECT_EQ(a.materials(), own);  // asked again: the same copies
    EXPECT_EQ(a.shared_materials(), own);

    // Another material put in the slots and the copies given back: they are still its own.
    a.set_shared_materials({shared_body, shared_body});
    EXPECT_EQ(a.shared_material(), shared_body.get());
    // The copies come back as the same objects. The renderer must recognise them, or the next call
    // would copy them again and lose the link to pointers held elsewhere.
    a.set_shared_materials(own);
    EXPECT_EQ(a.materials(), own);
}

}  // namespace
