/*
 * Tests the way of a model from glTF bytes to objects that draw. The builder header makes a small
 * skinned triangle, tests may damage it, and the parser turns the bytes into nodes, meshes and
 * skins, or into an error with its reason. A good model is then built under a holder object, where
 * the skinned renderer finds its bones and works out their matrices. The last tests go through
 * files in a folder of their own, with the model library and prefabs on top.
 */
#include "engine/render/model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>

#include "engine/assets/asset_db.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/glb_builder.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace {

// Matrices in glm are indexed by column first, so a[3] is the translation and the message names
// column and row in that order.
void expect_near(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << "column " << c << " row " << r;
}

TEST(glb, reads_the_tree_the_mesh_and_the_skin_mirrored_across_x) {
    const auto r = engine::parse_glb(test_glb::write(test_glb::skinned_triangle()), "mesh/t");
    ASSERT_TRUE(r.ok()) << r.error;
    const engine::model& m = *r.loaded;
    ASSERT_EQ(m.nodes.size(), 4u);
    // Nodes come with a parent before its children, and parent holds an index into the same list,
    // with -1 for a top node. The hip at 1 thus has the rig at 0 as its parent.
    const char* names[] = {"rig", "hip", "spine", "body"};
    const int parents[] = {-1, 0, 1, -1};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.nodes[i].name, names[i]);
        EXPECT_EQ(m.nodes[i].parent, parents[i]);
    }
    EXPECT_EQ(m.nodes[1].position, glm::vec3(-1, 0, 0));
    // A turn about Y runs the other way in a mirrored world.
    EXPECT_NEAR(glm::angle(m.nodes[2].rotation), glm::radians(90.0f), 1e-5f);
    EXPECT_NEAR(glm::axis(m.nodes[2].rotation).y, -1.0f, 1e-5f);

    ASSERT_EQ(m.meshes.size(), 1u);
    const engine::mesh& body = *m.meshes[0];
    // The name joins the model's name and the mesh's own with a colon. The library finds a mesh by
    // this same form.
    EXPECT_EQ(body.name, "mesh/t:body");
    ASSERT_EQ(body.primitives.size(), 1u);
    const auto& p = body.primitives[0];
    EXPECT_EQ(p.positions, (std::vector<glm::vec3>{{-1, 0, 0}, {-1, 1, 0}, {-1, 1, 1}}));
    EXPECT_EQ(p.indices, (std::vector<std::uint32_t>{0, 2, 1}));  // the winding turns with the mirror
    // Joints are numbered within the skin and not among the nodes: vertex 1 has joint 1, which the
    // skin's list below turns into node 2, the spine.
    EXPECT_EQ(p.joints[1], glm::u16vec4(1, 0, 0, 0));
    // The bounds are those of the mirrored points. Negating x swaps which end is the smaller, so
    // bounds carried over from the file would not do for a wider mesh.
    EXPECT_EQ(body.bounds_min, glm::vec3(-1, 0, 0));
    EXPECT_EQ(body.bounds_max, glm::vec3(-1, 1, 1));
    EXPECT_EQ(body.joint_count(), 2u);
    ASSERT_EQ(m.skins.size(), 1u);
    EXPECT_EQ(m.skins[0].joints, (std::vector<int>{1, 2}));
    EXPECT_EQ(m.skins[0].root, 1);
}

// Builds the triangle under an object named hero, which is no node of the model: the top nodes rig
// and body become its children. The layer is set before the build, because the made objects take
// theirs from the holder. The two plain pointers refer to things the world owns, so they are good
// only while those objects live.
struct built_model : ::testing::Test {
    built_model() {
        const auto r = engine::parse_glb(test_glb::write(test_glb::skinned_triangle()), "mesh/t");
        model = r.loaded;
        holder = &w.create_object("hero");
        holder->set_layer(13);
        engine::build_model(*model, *holder);
        body = holder->find("body")->get_component<engine::skinned_mesh_renderer>();
    }
    engine::world w;
    std::shared_ptr<const engine::model> model;
    engine::object* holder = nullptr;
    engine::skinned_mesh_renderer* body = nullptr;
};

TEST_F(built_model, makes_the_node_objects_and_a_skinned_renderer_on_its_joints) {
    engine::object* hip = holder->find("rig/hip");
    engine::object* spine = holder->find("rig/hip/spine");
    // The spine is found by its path through the hip, so this one check covers both pointers
    // before they are used.
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->layer(), 13);
    EXPECT_EQ(hip->get_transform().local_position(), glm::vec3(-1, 0, 0));
    ASSERT_NE(body, nullptr);
    // Compares pointers: the renderer uses the model's own mesh, so several objects built from one
    // model need not hold the points twice.
    EXPECT_EQ(body->shared_mesh(), model->meshes[0]);
    EXPECT_EQ(body->bones(), (std::vector<engine::weak<engine::object>>{hip, spine}));
    EXPECT_EQ(body->m_root_bone.get(), hip);
    EXPECT_EQ(body->m_materials.size(), 1u);  // a slot per primitive
}

TEST(glb, a_node_placed_by_a_matrix_reads_like_one_placed_by_parts) {
    auto g = test_glb::skinned_triangle();
    // The parts are emptied because a glTF node is placed either by a matrix or by parts, not by
    // both.
    g.nodes[2].rotation.clear();
    g.nodes[2].translation.clear();
    // Column-major: turned 90 degrees about Y, then moved up by 1.
    g.nodes[2].matrix = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1};
    const auto by_matrix = engine::parse_glb(test_glb::write(g), "mesh/t");
    const auto by_parts = engine::parse_glb(test_glb::write(test_glb::skinned_triangle()), "mesh/t");
    ASSERT_TRUE(by_matrix.ok()) << by_matrix.error;
    const auto& a = by_matrix.loaded->nodes[2];
    const auto& b = by_parts.loaded->nodes[2];
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(a.position[i], b.position[i], 1e-5f);
        EXPECT_NEAR(a.scale[i], b.scale[i], 1e-5f);
    }
    // A quaternion and its negative are the same turn, so the dot product may be 1 or -1. Its size
    // alone tells whether the two agree.
    EXPECT_NEAR(std::abs(glm::dot(a.rotation, b.rotation)), 1.0f, 1e-5f);
}

TEST(glb, a_mesh_no_skinned_node_draws_is_rigid_and_its_joints_are_dropped) {
    auto g = test_glb::skinned_triangle();
    // An index of -1 is how tinygltf writes that a node has no skin. The vertices still carry
    // joints and weights in the file, and these must be dropped, as nothing is left to give them a
    // meaning.
    g.nodes[3].skin = -1;
    g.skins.clear();
    const auto r = engine::parse_glb(test_glb::write(g), "mesh/t");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.loaded->meshes[0]->joint_count(), 0u);
    EXPECT_TRUE(r.loaded->meshes[0]->primitives[0].joints.empty());
    engine::world w;
    engine::object& o = w.create_object("sword");
    engine::build_model(*r.loaded, o);
    engine::object* body = o.find("body");
    // A rigid mesh gets the plain renderer, so the skinned type must be absent and the plain one
    // present.
    EXPECT_EQ(body->get_component<engine::skinned_mesh_renderer>(), nullptr);
    ASSERT_NE(body->get_component<engine::mesh_renderer>(), nullptr);
    EXPECT_EQ(body->get_component<engine::mesh_renderer>()->shared_mesh(), r.loaded->meshes[0]);
}

TEST_F(built_model, bone_matrices_undo_the_rest_pose_and_follow_a_moved_parent_and_a_reparent) {
    std::vector<glm::mat4> bones;
    // A bone's matrix is its placement in the world times its inverse bind. At rest the bind
    // cancels the placement and leaves the identity.
    ASSERT_TRUE(body->skin_matrices(bones));
    ASSERT_EQ(bones.size(), 2u);
    // Nodes and binds are mirrored alike, so at rest every bone leaves the mesh where it is.
    for (const auto& b : bones) expect_near(b, glm::mat4(1.0f));

    // Both bones hang below the rig and the holder stands at the origin, so moving the rig by 5
    // along z must appear unchanged in each bone matrix.
    holder->find("rig")->get_transform().set_local_position({0, 0, 5});
    ASSERT_TRUE(body->skin_matrices(bones));
    for (const auto& b : bones) expect_near(b, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5)));

    engine::object& stand = w.create_object("stand");
    stand.get_transform().set_local_position({0, 3, 0});
    // Passing false keeps the hip's local placement, so it now stands relative to the stand. The
    // matrices then show the stand's 3 up and nothing of the rig's 5 along z. The renderer must
    // follow the bone objects themselves and not their old path.
    holder->find("rig/hip")->set_parent(&stand, false);
    ASSERT_TRUE(body->skin_matrices(bones));
    for (const auto& b : bones) expect_near(b, glm::translate(glm::mat4(1.0f), glm::vec3(0, 3, 0)));
}

TEST_F(built_model, a_bone_list_short_of_the_joints_or_with_holes_is_reported_and_never_read_past) {
    engine::object* hip = holder->find("rig/hip");
    // Moves the holder off the origin so that the renderer's own matrix is not the identity. A
    // joint that falls back to the renderer's object can then be told from one left at a default.
    holder->get_transform().set_local_position({2, 0, 0});
    struct case_ {
        std::vector<engine::weak<engine::object>> bones;
        const char* report;
        std::size_t missing;
    };
    // The skin has 2 joints, and missing counts those without a bone. A list too short and a list
    // with a null in it both lack one, but only the second has an empty place to name. An empty
    // list lacks both.
    const case_ cases[] = {
        {{hip}, "hero/body: skinned_mesh_renderer has 1 bones for 2 joints", 1},
        {{nullptr, hip}, "hero/body: skinned_mesh_renderer has 2 bones for 2 joints; empty: 0", 1},
        {{}, "has 0 bones for 2 joints", 2},
    };
    for (const auto& c : cases) {
        engine::log::capture log;
        body->set_bones(c.bones);
        EXPECT_TRUE(log.contains(c.report)) << c.report;
        EXPECT_EQ(body->bones().size(), c.bones.size());  // the list stays as given
        EXPECT_EQ(body->missing_bones(), c.missing);
        // The answer is false, yet the list still gets a matrix for each of the 2 joints, so a
        // caller can index it by joint. The check below looks at joint 0 when the list is empty or
        // starts with null, and at joint 1 when only the hip was given.
        std::vector<glm::mat4> out;
        EXPECT_FALSE(body->skin_matrices(out));
        ASSERT_EQ(out.size(), 2u);
        // A joint without its bone stays with the renderer's object.
        EXPECT_EQ(out[c.bones.empty() || !c.bones[0] ? 0 : 1], body->get_transform().local_to_world());
    }

    engine::log::capture log;
    body->set_bones({hip, holder->find("rig/hip/spine")});
    EXPECT_TRUE(log.entries().empty());
    // The list itself is not set again here. Bones are held by weak references, so one whose
    // object is destroyed counts as missing after the step.
    w.destroy(*holder->find("rig/hip/spine"));
    w.step(0.016f);
    EXPECT_EQ(body->missing_bones(), 1u);
}

TEST(glb, a_damaged_file_is_refused_with_the_reason) {
    struct case_ {
        const char* what;
        void (*damage)(tinygltf::Model&);
        const char* error;
    };
    // Accessors are numbered as the builder adds them: 0 positions, 1 joints, 2 weights, 3
    // indices, 4 inverse binds. Each brings one view, so the views have the same numbers. Writing
    // 7 to the first byte of view 1 therefore changes vertex 0's first joint, and 9 in view 3
    // changes the first index. The child case closes a ring from rig through hip and spine back to
    // rig, which a walk of the tree must notice to come to an end.
    const case_ cases[] = {
        {"positions past the buffer", [](tinygltf::Model& m) { m.accessors[0].count = 1000; },
         "reaches past its buffer"},
        {"a view past the buffer", [](tinygltf::Model& m) { m.bufferViews[3].byteOffset = 1u << 20; },
         "reaches past its buffer"},
        {"a vertex on a joint the skin lacks",
         [](tinygltf::Model& m) { m.buffers[0].data[m.bufferViews[1].byteOffset] = 7; },
         "a vertex names joint 7 of 2"},
        {"an index past the positions",
         [](tinygltf::Model& m) { m.buffers[0].data[m.bufferViews[3].byteOffset] = 9; },
         "an index past the positions"},
        {"a child that is its own grandparent", [](tinygltf::Model& m) { m.nodes[2].children = {0}; },
         "node 0 is reached twice"},
        {"a skin joint out of the scene",
         [](tinygltf::Model& m) {
             m.skins[0].joints = {1, 40};
         },
         "skin 0: node 40 is not in the scene"},
        {"fewer binds than joints", [](tinygltf::Model& m) { m.accessors[4].count = 1; },
         "fewer inverse binds than joints"},
        {"lines, not triangles",
         [](tinygltf::Model& m) { m.meshes[0].primitives[0].mode = TINYGLTF_MODE_LINE; },
         "only triangles are read"},
        // Finite as doubles, infinite as floats.
        {"a translation past a float",
         [](tinygltf::Model& m) {
             // The largest float is about 3.4e38, so 1e39 turns infinite when narrowed. Checking
             // the double alone would let it through.
             m.nodes[1].translation = {1e39, 0, 0};
         },
         "node hip: a number that is not finite as a float"},
        {"a rotation past a float",
         [](tinygltf::Model& m) {
             m.nodes[2].rotation = {0, -1e39, 0, 1};
         },
         "node spine: a number that is not finite as a float"},
        {"a scale past a float",
         [](tinygltf::Model& m) {
             m.nodes[1].scale = {1, 1, 1e39};
         },
         "node hip: a number that is not finite as a float"},
        {"a matrix past a float",
         [](tinygltf::Model& m) { m.nodes[0].matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1e39, 0, 0, 1}; },
         "node rig: a number that is not finite as a float"},
        {"a matrix whose scale overflows",
         [](tinygltf::Model& m) {
             // Each number here fits a float, but the scale is the length of the first column:
             // 3e38 times the square root of 2 is about 4.2e38, which does not. The check must
             // therefore look at the parts worked out from the matrix as well as at its entries.
             m.nodes[0].matrix = {3e38, 3e38, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
         },
         "node rig: a number that is not finite as a float"},
    };
    for (const auto& c : cases) {
        // A fresh model for each case, so that one damage does not hide behind another.
        auto m = test_glb::skinned_triangle();
        c.damage(m);
        const auto r = engine::parse_glb(test_glb::write(m), "mesh/t");
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    }
    const std::string bytes = test_glb::write(test_glb::skinned_triangle());
    // Plain text, a file cut in half and no bytes at all must end in the same error, without a
    // crash on the way.
    for (const std::string& broken :
         {std::string("hello"), bytes.substr(0, bytes.size() / 2), std::string()}) {
        const auto r = engine::parse_glb(broken, "mesh/t");
        EXPECT_NE(r.error.find("mesh/t: not a glTF binary file"), std::string::npos) << r.error;
    }
}

// Found with crafted files: the glTF library trusts the chunk lengths and reads past the end.
TEST(glb, a_second_uv_set_is_read_and_one_unlike_the_positions_in_count_is_damage) {
    for (const std::size_t count : {3u, 2u}) {
        auto m = test_glb::skinned_triangle();
        std::vector<float> uv2{0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f};
        // The values are cut to the count too, so with 2 the accessor itself is sound and holds 4
        // floats. What is left to refuse is 2 uvs against 3 positions.
        uv2.resize(count * 2);
        // Added after the builder's own data, so the numbers of the earlier accessors stay as they
        // were.
        m.meshes[0].primitives[0].attributes["TEXCOORD_1"] =
            test_glb::add_accessor(m, uv2, TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT, count);
        const auto r = engine::parse_glb(test_glb::write(m), "mesh/t");
        if (count == 3) {
            ASSERT_TRUE(r.ok()) << r.error;
            const engine::mesh_primitive& p = r.loaded->meshes[0]->primitives[0];
            // The uvs arrive as written: the mirror across x applies to places in space and not to
            // places on a texture.
            EXPECT_EQ(p.uvs2, (std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, 1}}));
            EXPECT_TRUE(p.uvs.empty());
        } else {
            EXPECT_NE(r.error.find("second uvs and positions differ in count"), std::string::npos) << r.error;
        }
    }
}

TEST(glb, a_chunk_longer_than_the_file_is_refused_before_it_is_read) {
    const std::string bytes = test_glb::write(test_glb::skinned_triangle());
    // Copies the bytes out, because a chunk length read through a cast pointer could be
    // misaligned.
    auto u32 = [](const std::string& b, std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, b.data() + at, sizeof v);
        return v;
    };
    // A glTF binary file starts with a header of 12 bytes, then each chunk has 8 bytes for length
    // and type before its data. The JSON length stands at byte 12, so the next chunk begins at 12
    // + 8 + that length.
    const std::size_t bin_at = 12 + 8 + u32(bytes, 12);  // the chunk after the JSON one
    ASSERT_LT(bin_at + 8, bytes.size());
    // Goes up by single bytes, as an overrun of 1 is the one a check that is off by one would
    // miss.
    for (std::uint32_t extra = 1; extra <= 8; ++extra) {
        std::string longer = bytes;
        const std::uint32_t declared = u32(bytes, bin_at) + extra;
        std::memcpy(longer.data() + bin_at, &declared, sizeof declared);
        // Asks the string to give up spare room, so that a read past its end would leave the
        // allocation, where a memory checker can notice it, instead of landing in unused capacity.
        longer.shrink_to_fit();
        const auto r = engine::parse_glb(longer, "mesh/t");
        EXPECT_FALSE(r.ok()) << extra;
        EXPECT_NE(r.error.find("mesh/t: not a glTF binary file: chunk 1 declares"), std::string::npos)
            << r.error;
    }
    std::string longer_file = bytes;  // the header's own length past the end
    // The total length is the third number of the header, at byte 8. It is set 4 bytes beyond the
    // real size while the chunks stay right, so the header's own check has to answer.
    const std::uint32_t total = static_cast<std::uint32_t>(bytes.size()) + 4;
    std::memcpy(longer_file.data() + 8, &total, sizeof total);
    EXPECT_NE(engine::parse_glb(longer_file, "mesh/t").error.find("the header declares"), std::string::npos);
}

TEST(glb, a_joint_read_from_floats_that_is_no_index_of_the_skin_is_damage) {
    // Found by fuzzing: a weighted joint of 1.06e37 from a float accessor.
    std::ifstream in(DELVE_TEST_DIR "/engine/render/fixtures/glb/huge_float_joint.glb", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fixture that could not be opened reads as no bytes, and the parser would refuse that as
    // well. This check keeps the test from going on with the wrong input.
    ASSERT_FALSE(bytes.empty());
    const auto r = engine::parse_glb(bytes, "mesh/t");
    EXPECT_FALSE(r.ok());
    // The joint appears in the message as the file gave it. It has to be compared with the joint
    // count while still a float, since turning a number that large into an integer is undefined.
    EXPECT_NE(r.error.find("a vertex names joint 1.06"), std::string::npos) << r.error;
}

// Writes one good and one broken model to a folder and points the world's assets there. Members
// are set up before the constructor's body runs, so the folder's path is ready when the files are
// made.
struct model_files : ::testing::Test {
    model_files() {
        std::filesystem::create_directories(root / "mesh");
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before a test asks for the model.
        std::ofstream(root / "mesh/t.glb", std::ios::binary) << test_glb::write(test_glb::skinned_triangle());
        std::ofstream(root / "mesh/bad.glb", std::ios::binary) << "glTF but not really";
        w.service<engine::asset_db>().set_builtin_root(root);
    }
    ~model_files() override { std::filesystem::remove_all(root); }
    // Its own folder for each test and run: ctest runs these side by side, and a rewrite of a
    // shared file under a test reading it crashed one run.
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) /
        ("model_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(::getpid()));
    engine::world w;
};

TEST_F(model_files, the_library_reads_a_model_once_and_treats_a_damaged_one_as_missing) {
    auto& library = w.service<engine::model_library>();
    const auto good = library.get("mesh/t");
    ASSERT_NE(good, nullptr);
    // The name with and without its extension must lead to one entry. Comparing pointers shows
    // that the file was not read into a second model.
    EXPECT_EQ(library.get("mesh/t.glb"), good);
    EXPECT_EQ(library.find_mesh("mesh/t:body"), good->meshes[0]);
    EXPECT_EQ(library.find_mesh("mesh/t:nothing"), nullptr);

    engine::log::capture log;
    EXPECT_EQ(library.get("mesh/bad"), nullptr);
    EXPECT_EQ(library.get("mesh/bad"), nullptr);
    // The failure is remembered like a success, so the second ask stays silent. The count is taken
    // before the next name is asked for, because that one adds an entry of its own.
    EXPECT_EQ(log.entries().size(), 1u);  // once, not at every ask
    EXPECT_TRUE(log.contains("model mesh/bad: not a glTF binary file"));
    EXPECT_EQ(library.get("mesh/none"), nullptr);
    EXPECT_TRUE(log.contains("model mesh/none: no such asset"));
}

TEST_F(model_files, a_prefab_object_naming_a_model_gets_its_nodes_and_children_naming_nodes_add_to_them) {
    const auto r = engine::build_prefab(w, R"(<prefab>
      <object name="hero" model="mesh/t" layer="13">
        <object name="body">
          <component type="skinned_mesh_renderer" m_materials="material/body" m_cast_shadows="0"/>
        </object>
        <object name="rig"><object name="hip"><object name="socket" position="0 1 0"/></object></object>
        <object name="extra"/>
      </object></prefab>)",
                                        "prefab/hero");
    ASSERT_TRUE(r.ok()) << r.error;
    engine::object* hero = r.root();
    // Children are matched to the model's nodes by name. The body and rig written in the prefab
    // add to the nodes already there, and only extra is new.
    EXPECT_EQ(hero->children().size(), 3u);  // rig, body and extra: no second rig or body
    ASSERT_EQ(hero->find("rig")->children().size(), 1u);
    engine::object* hip = hero->find("rig/hip");
    EXPECT_EQ(hip->get_transform().local_position(), glm::vec3(-1, 0, 0));  // the rest placement stays
    EXPECT_NE(hip->find("socket"), nullptr);
    // The component in the prefab must fill in the renderer that the model made. A second one
    // would have the material but no bones, and the mesh's own renderer would lack its material.
    const auto renderers = hero->find("body")->get_components<engine::skinned_mesh_renderer>();
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_EQ(renderers[0]->m_materials, std::vector<std::string>{"material/body"});
    EXPECT_EQ(renderers[0]->m_cast_shadows, engine::shadow_casting::off);
    EXPECT_EQ(renderers[0]->bones().front().get(), hip);

    // A copy draws the same mesh on its own bones.
    engine::object& copy = engine::instantiate(*hero);
    const auto* copied = copy.find("body")->get_component<engine::skinned_mesh_renderer>();
    EXPECT_EQ(copied->shared_mesh(), renderers[0]->shared_mesh());
    // References to objects inside the copied tree have to be turned to their counterparts in the
    // copy. Otherwise the copy would bend with the bones of the first hero.
    EXPECT_EQ(copied->bones(),
              (std::vector<engine::weak<engine::object>>{copy.find("rig/hip"), copy.find("rig/hip/spine")}));
    EXPECT_EQ(copied->m_root_bone.get(), copy.find("rig/hip"));
}

TEST_F(model_files, a_damaged_model_leaves_its_object_bare_and_the_prefab_stands) {
    engine::log::capture log;
    const auto r = engine::build_prefab(
        w, R"(<prefab><object name="x" model="mesh/bad"><object name="body"/></object></prefab>)",
        "prefab/x");
    ASSERT_TRUE(r.ok()) << r.error;
    // The one child is the body written in the prefab. The broken model adds no nodes, and its
    // failure reaches the log but does not fail the prefab.
    EXPECT_EQ(r.root()->children().size(), 1u);
    EXPECT_TRUE(log.contains("model mesh/bad: not a glTF binary file"));
}

}  // namespace
