// The map editor: its grid file header, safe file names, the cell cursor, panning and zooming
// the overhead camera, and its toggles; the developer scene it lives in, booted as `delve` boots.
#include "game/world/scene_edit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "../units/unit_fixture.h"
#include "engine/assets/component_registry.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/app/boot.h"
#include "game/core/sys.h"
#include "game/world/map_file.h"
#include "game/world/scene_manager.h"

namespace {

namespace fs = std::filesystem;

// Reads the file in binary mode, so no byte is translated. A file that cannot be opened gives an
// empty vector, which then fails the comparison with the expected bytes.
std::vector<unsigned char> bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A hand-built editor: a scene manager of 40 by 30 cells, a ground box, a camera looking straight
// down from a pivot, and a cursor object, all assigned to scene_edit before it is switched on.
// Files go to a folder of the test's own. Tests point the mouse with point_at, run a frame, and
// look at the cursor, the camera or the written file.
class editor : public unit_test::unit_world {
protected:
    editor() {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's folders. The folder is also emptied first, since a stopped run may have
        // left one with the same name.
        folder =
            fs::temp_directory_path() / ("delve_scene_edit_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        w.service<engine::application>().set_data_path(folder.string());
        // The edit flag gates both saving and moving, so it is on by default here; one test turns
        // it off to see both refused.
        root->m_is_edit = true;
        tiles = root->m_scene_tile.get();
        tiles->m_width = 40;
        tiles->m_height = 30;
        engine::object& plane = w.create_object("plane");
        // A box one unit high, centred at -0.5, has its top at y = 0, so a pointer hit on it has
        // height 0.
        plane.get_transform().set_position({0.0f, -0.5f, 0.0f});
        ground = &plane.add_component<engine::box_collider>();
        ground->set_size({100.0f, 1.0f, 100.0f});
        engine::object& pivot = w.create_object("pivot");
        // The camera hangs 20 above its pivot and looks down. Panning moves the pivot and the
        // camera follows with its offset kept, which is why the panning test reads the parent's
        // position.
        engine::object& eye = pivot.create_child("cam");
        eye.get_transform().set_local_position({0.0f, 20.0f, 0.0f});
        eye.get_transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
        cam = &eye.add_component<engine::camera>();
        cam->m_projection = engine::projection::orthographic;
        cam->set_pixel_size({800.0f, 600.0f});
        tag = &w.create_object("cursor");
        engine::object& host = w.create_object("editor");
        // Off until every pointer is set, so that the editor does not start with some of them
        // still null.
        host.set_active(false);
        edit = &host.add_component<game::scene_edit>();
        edit->m_scene = tiles;
        edit->m_plan_collider = ground;
        edit->m_cam = cam;
        edit->m_tag = tag;
        host.set_active(true);
        // This first frame starts the editor; the test that the scene manager is switched on has
        // no frame of its own.
        frame();
    }
    ~editor() override { fs::remove_all(folder); }

    fs::path grid(const std::string& name) const { return folder / "map" / (name + ".bytes"); }
    // The pixel of the camera's screen over a ground point.
    void point_at(glm::vec3 ground_point) {
        // Goes the opposite way to the editor, which turns the pixel back into a hit on the
        // ground. The depth in z is not needed for a mouse position.
        const glm::vec3 px = cam->world_to_screen(ground_point);
        in.set_mouse_position({px.x, px.y});
    }

    engine::input& in = w.service<engine::input>();
    fs::path folder;
    game::scene_manager* tiles = nullptr;
    engine::box_collider* ground = nullptr;
    engine::camera* cam = nullptr;
    engine::object* tag = nullptr;
    game::scene_edit* edit = nullptr;
};

// Three four-byte numbers with the low byte first: the marker, then the width 40 as 0x28 and the
// height 30 as 0x1e, matching the size the fixture sets.
const std::vector<unsigned char> header_40_by_30{0x11, 0x27, 0, 0, 0x28, 0, 0, 0, 0x1e, 0, 0, 0};

TEST_F(editor, starting_switches_the_scene_manager_on) { EXPECT_TRUE(tiles->owner().active_self()); }

TEST_F(editor, save_tile_writes_the_marker_width_and_height_as_little_endian_int32) {
    EXPECT_TRUE(edit->save_tile("cave"));
    const std::vector<unsigned char> written = bytes_of(grid("cave"));
    EXPECT_EQ(written, header_40_by_30);
    // The map builder's reader takes the written header back.
    std::int32_t width = 0, height = 0;
    std::string error;
    EXPECT_TRUE(game::read_grid_header(std::string(written.begin(), written.end()), width, height, error)) << error;
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
}

TEST(grid_header, reads_both_layouts_and_refuses_short_or_oversized_headers) {
    using bytes = std::vector<unsigned char>;
    struct case_t {
        const char* name;
        bytes in;
        bool read;
        std::int32_t width, height;
    };
    // The size limit includes 1024 and refuses 1025; zero is allowed and a negative size is not.
    // The short marked header has eight bytes, as many as a complete header of the old layout, so
    // length alone cannot decide the layout: the marker has to be looked at, or its bytes would be
    // read as a width.
    const case_t cases[] = {
        {"marked", header_40_by_30, true, 40, 30},
        {"marked, cells after", {0x11, 0x27, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 9, 9}, true, 2, 3},
        {"old layout", {0x28, 0, 0, 0, 0x1e, 0, 0, 0}, true, 40, 30},
        {"zero by zero", {0, 0, 0, 0, 0, 0, 0, 0}, true, 0, 0},
        {"1024 wide", {0x11, 0x27, 0, 0, 0, 4, 0, 0, 1, 0, 0, 0}, true, 1024, 1},
        {"marked but short", {0x11, 0x27, 0, 0, 0x28, 0, 0, 0}, false, 0, 0},
        {"empty", {}, false, 0, 0},
        {"1025 high", {0x11, 0x27, 0, 0, 1, 0, 0, 0, 1, 4, 0, 0}, false, 0, 0},
        {"negative width", {0x11, 0x27, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0}, false, 0, 0},
    };
    for (const case_t& c : cases) {
        // No case expects -7, so a value that is still -7 afterwards was never written.
        std::int32_t width = -7, height = -7;
        std::string error;
        EXPECT_EQ(game::read_grid_header(std::string(c.in.begin(), c.in.end()), width, height, error), c.read) << c.name;
        if (c.read) {
            EXPECT_EQ(width, c.width) << c.name;
            EXPECT_EQ(height, c.height) << c.name;
        } else {
            EXPECT_FALSE(error.empty()) << c.name;
            EXPECT_EQ(width, -7) << c.name << ": nothing is set from a refused header";
        }
    }
}

TEST_F(editor, an_older_longer_file_keeps_its_bytes_past_the_header) {
    fs::create_directories(folder / "map");
    std::vector<unsigned char> old(20);
    // Bytes 100 to 119, each different, so a shifted or lost byte would show.
    for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<unsigned char>(100 + i);
    std::ofstream(grid("cave"), std::ios::binary).write(reinterpret_cast<const char*>(old.data()), 20);
    EXPECT_TRUE(edit->save_tile("cave"));
    std::vector<unsigned char> expected = header_40_by_30;
    // The header covers the first 12 bytes and the last 8, 112 to 119, stay. Saving therefore must
    // not cut the existing file down when it opens it.
    expected.insert(expected.end(), old.begin() + 12, old.end());
    EXPECT_EQ(bytes_of(grid("cave")), expected);
}

TEST_F(editor, a_name_that_would_leave_the_map_folder_is_refused_and_logged) {
    // The explicit length 5 keeps the zero byte inside the last name. Without it the string would
    // end at "nul", which has nothing in it to refuse.
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "a/b", "..\\up", std::string("nul\0x", 5)}) {
        EXPECT_FALSE(edit->save_tile(name)) << name;
    }
    EXPECT_TRUE(logged("refused the grid file name"));
    // The name is checked before the map folder is made, so a refusal leaves nothing on disk.
    EXPECT_FALSE(fs::exists(folder / "map"));
    EXPECT_FALSE(fs::exists(folder / "a"));
}

TEST_F(editor, a_file_where_the_map_folder_should_be_is_logged_with_its_path) {
    // The temporary stream closes at the end of this statement, so an ordinary file is in place
    // where save_tile needs a folder.
    std::ofstream(folder / "map") << "in the way";
    EXPECT_FALSE(edit->save_tile("cave"));
    EXPECT_TRUE(logged("save_tile " + (folder / "map").string()));
}

TEST_F(editor, without_the_edit_flag_nothing_is_written_or_moved) {
    root->m_is_edit = false;
    // Read after the constructor's frame, so it is where the cursor already stood with editing on.
    const glm::vec3 cursor = tag->get_transform().position();
    EXPECT_FALSE(edit->save_tile("cave"));
    edit->m_file_name = "cave";
    edit->m_save_tile = true;
    // Assigning the member directly does not run the change handler, so it is called by hand.
    edit->on_field_changed();
    point_at({5.0f, 0.0f, 5.0f});
    frame();
    EXPECT_FALSE(fs::exists(folder / "map"));
    EXPECT_EQ(tag->get_transform().position(), cursor);
}

TEST_F(editor, the_cursor_sits_on_the_cell_under_the_pointer_truncating_toward_zero) {
    struct cell_case {
        float hit, cell;
    };
    // Cell centres are odd numbers two apart: 0.3 gives 1 and 2.2 gives 3. Below zero the samples
    // from -0.5 to -3.5 all give -1, and -4.5 is the first to give -3, so the negative side is no
    // mirror image of the positive one.
    for (const cell_case c :
         {cell_case{0.3f, 1}, {-0.5f, -1}, {-2.5f, -1}, {-3.5f, -1}, {2.2f, 3}, {-4.5f, -3}}) {
        EXPECT_EQ(game::scene_edit::cell_of(c.hit), c.cell) << c.hit;
        // The opposite sign on z tries both signs in one frame and shows that x and z are each
        // rounded by themselves.
        point_at({c.hit, 0.0f, -c.hit});
        frame();
        const glm::vec3 at = tag->get_transform().position();
        EXPECT_NEAR(at.x, c.cell, 1e-4f) << c.hit;
        EXPECT_NEAR(at.y, 0.0f, 1e-4f) << c.hit;  // the hit's height
        EXPECT_NEAR(at.z, game::scene_edit::cell_of(-c.hit), 1e-4f) << c.hit;
    }
}

TEST_F(editor, the_right_button_pans_the_camera_pivot_to_the_hit) {
    // The point is off centre on both axes, so an exchanged or negated axis would put the pivot
    // somewhere else.
    point_at({6.0f, 0.0f, -4.0f});
    in.press(engine::mouse_button::right);
    frame();
    const glm::vec3 pivot = cam->owner().parent()->get_transform().position();
    EXPECT_NEAR(glm::distance(pivot, glm::vec3(6.0f, 0.0f, -4.0f)), 0.0f, 1e-3f);
}

TEST_F(editor, the_wheel_zooms_by_ten_a_second_and_never_below_half_a_unit) {
    const float start = cam->orthographic_size();
    in.add_mouse_wheel(-1.0f);
    // One notch for 0.1 s at ten a second changes the size by 1; a negative notch makes the view
    // larger.
    frame(0.1f);
    EXPECT_NEAR(cam->orthographic_size(), start + 1.0f, 1e-4f);
    // Twenty such frames the other way would take off 20 units in all, so the size runs into its
    // lower limit. It is then set to exactly 0.5, which allows an exact comparison.
    for (int i = 0; i < 20; ++i) {
        in.add_mouse_wheel(1.0f);
        frame(0.1f);
    }
    EXPECT_EQ(cam->orthographic_size(), 0.5f);
}

TEST_F(editor, setting_the_save_toggle_writes_the_file_and_every_toggle_clears_itself) {
    edit->m_file_name = "cave";
    for (const char* toggle :
         {"m_save_tile", "m_load_tile", "m_new_tile", "m_save_xml", "m_load_xml", "m_delect_all_tile"}) {
        // The toggles are set by name through the component's registered type, not through the
        // members, because this path also runs the change handler.
        const engine::component_type* type = engine::component_registry::global().find("scene_edit");
        ASSERT_NE(type, nullptr);
        const engine::field_desc* f = type->field(toggle);
        ASSERT_NE(f, nullptr) << toggle;
        std::string error;
        // A toggle refers to no other object, so the resolver never has to find one.
        const engine::path_resolver none = [](std::string_view) { return nullptr; };
        ASSERT_TRUE(f->set(*edit, "true", none, error)) << toggle << ": " << error;
    }
    // No frame has run since the toggles were set, so the file was written from within the set
    // call.
    EXPECT_EQ(bytes_of(grid("cave")), header_40_by_30);
    EXPECT_FALSE(edit->m_save_tile);
    EXPECT_FALSE(edit->m_load_tile);
    EXPECT_FALSE(edit->m_save_xml);
    EXPECT_FALSE(edit->m_load_xml);
    EXPECT_FALSE(edit->m_delect_all_tile);
    EXPECT_TRUE(edit->m_new_tile);  // cleared by nothing
}

TEST_F(editor, new_tile_sets_only_the_brush) {
    edit->new_tile(10, 20, 1000200);
    EXPECT_EQ(edit->m_brush_tile, 1000200);
}

// The editor's scene and the game's first scene, booted on a fresh data folder.
class booted_scene : public ::testing::Test {
protected:
    // mkdtemp fills in the XXXXXX in place and makes the folder, so it needs a writable buffer;
    // the string has to be a named variable, not a temporary.
    booted_scene() {
        std::string pattern = (fs::temp_directory_path() / "delve-map-edit-XXXXXX").string();
        data = mkdtemp(pattern.data());
    }
    ~booted_scene() override {
        engine::log::open_file("");
        fs::remove_all(data);
    }
    // Boots into the given scene with the test's own data folder and runs one frame so that the
    // scene's objects can start. A failed boot is only recorded as a failure here, so callers
    // check the returned pointer before using it.
    game::sys* boot(const std::string& scene) {
        game::boot_options options;
        options.data_dir = data;
        options.content_dir = DELVE_CONTENT_DIR;
        options.first_scene = scene;
        std::string error;
        EXPECT_TRUE(game::boot(w, options, error)) << error;
        w.step(1.0f / 60.0f);
        return game::sys::instance();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the field
    // unset.
    void set_field(engine::component& c, const char* type_name, const char* name, const char* value) {
        const engine::component_type* type = engine::component_registry::global().find(type_name);
        ASSERT_NE(type, nullptr);
        const engine::field_desc* f = type->field(name);
        ASSERT_NE(f, nullptr) << name;
        std::string error;
        const engine::path_resolver none = [](std::string_view) { return nullptr; };
        ASSERT_TRUE(f->set(c, value, none, error)) << name << ": " << error;
    }

    fs::path data;
    // Declared before the world, so the capture is there first and is destroyed last, and it also
    // covers what the world logs while it is torn down.
    engine::log::capture logs;
    engine::world w;
};

TEST_F(booted_scene, the_map_edit_scene_builds_its_map_and_writes_a_header_the_map_reader_takes_back) {
    game::sys* root = boot("scene/map_edit");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->m_is_edit);
    EXPECT_TRUE(root->m_developer);
    engine::object* host = w.find("map_edit");
    // A missing host gives a null editor, so the assertion below reports it and nothing is
    // dereferenced.
    game::scene_edit* edit = host ? host->get_component<game::scene_edit>() : nullptr;
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(root->m_scene_tile->owner().active_self()) << "the editor switches the scene manager on";
    edit->load();
    // Loading runs over several frames, so the loop waits for the log line that ends the build,
    // and gives up after 600 frames, ten seconds of game time.
    for (int i = 0; i < 600 && !logs.contains("build main_1"); ++i) w.step(1.0f / 60.0f);
    ASSERT_TRUE(logs.contains("build main_1 at born point \"0\"")) << ::testing::PrintToString(logs.lines());

    // Comparing addresses proves that it is the same object, not a new one of the same name.
    ASSERT_EQ(w.find("map_edit"), host) << "the editor stays while its map's own scene loads";

    set_field(*edit, "scene_edit", "m_save_tile", "true");
    const std::vector<unsigned char> written = bytes_of(data / "map" / "main_1_edit.bytes");
    // The test sets no size here: 12 by 8 comes from the map that was just built, unlike the
    // fixture above, which sets its own.
    const std::vector<unsigned char> header_12_by_8{0x11, 0x27, 0, 0, 12, 0, 0, 0, 8, 0, 0, 0};
    EXPECT_EQ(written, header_12_by_8);
    std::int32_t width = 0, height = 0;
    std::string error;
    EXPECT_TRUE(game::read_grid_header(std::string(written.begin(), written.end()), width, height, error)) << error;
    EXPECT_EQ(width, 12);
    EXPECT_EQ(height, 8);
}

TEST_F(booted_scene, the_first_scene_keeps_editing_off_and_writes_no_grid) {
    game::sys* root = boot("scene/main");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->m_is_edit);
    EXPECT_FALSE(root->m_developer);
    // One second of frames gives the scene time to write something if it were going to.
    for (int i = 0; i < 60; ++i) w.step(1.0f / 60.0f);
    EXPECT_FALSE(fs::exists(data / "map"));
}

}  // namespace
