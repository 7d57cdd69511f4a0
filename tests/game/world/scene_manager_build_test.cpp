// Building maps from their files: names, groups and placement, what the saved state leaves out,
// the two build forms, bad files refused whole, and the path through an engine scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../engine/assets/memory_source.h"
#include "../units/hero_world.h"
#include "engine/physics/collider.h"
#include "game/data/game_data.h"
#include "game/profile/unit_survival_mode.h"
#include "game/ui/loading.h"
#include "game/units/hero/unit_interact.h"
#include "game/world/scene_mark.h"
#include "game/units/hero/unit_create.h"

namespace hero_test {
namespace {

// Two unit cells, the first for another born point; the second without a sub-scene; guards, a
// trigger and a unit starting a time event by its death.
const char* const fixture_map = R"xml(<map width="3" height="2" tile_id="7" is_town="false" ore_id="2000100" ore_value="2.5">
  <scenes>
    <scene x="0" y="0" scene="fx_room"/>
    <scene x="1" y="0" unit="fx_units" born_point="far"/>
    <scene x="2" y="1" unit="fx_units"/>
    <time_ecents name="intro" once="true"><event type="wait" time="1"/></time_ecents>
  </scenes>
</map>)xml";
// Both objects sit in cell (0, 0), so their positions in the map are the ones written here. Only
// the lever carries an interact element; the rock is plain scenery.
const char* const fixture_room = R"xml(<scene tile="fx_grid">
  <objects>
    <object name="lever" res="prefab/map/board" pos="(1,0,2)" rot="0,90,0" scale="1,1,1"><interact/></object>
    <object name="rock" res="prefab/map/wall" pos="3,1,0" rot="0,0,0" scale="2,1,1"/>
  </objects>
</scene>)xml";
// Everything here is named in the file without a prefix, and the guards and trigger refer to units
// by those short names. The guard "nobody" matches no unit on purpose, while the guards' leader
// has to exist.
const char* const fixture_units = R"xml(<scene>
  <units>
    <unit name="skeleton" id="100101102" camp="1" create="false" activate="0" random_angle="false"
          create_aciton="" activate_aciton="" ai_type="1" guard="lever" event_on="boss" pos="0.5,0,0.5" rot="0,0,0" scale="1,1,1"/>
    <unit name="archer" id="100101103" camp="1" create="false" activate="0" random_angle="true"
          create_aciton="idle" activate_aciton="" pos="1,0,0" rot="0,0,0" scale="1,1,1"/>
    <trigger name="gate" type="box" pos="0,0,1" rot="0,0,0" scale="2,2,2"><activate name="skeleton"/></trigger>
    <guards name="skeleton"><guard name="archer"/><guard name="nobody"/></guards>
  </units>
</scene>)xml";

// Builds a grid file of a header alone: three 32-bit numbers, low byte first, with no cell data
// after them. A height of 2 becomes the bytes 02 00 00 00 at offsets 8 to 11.
std::string grid_header(std::int32_t w, std::int32_t h) {
    std::string out(12, '\0');
    const std::int32_t v[3] = {10001, w, h};
    for (int i = 0; i < 3; ++i)
        for (int b = 0; b < 4; ++b) out[static_cast<std::size_t>(i * 4 + b)] = static_cast<char>((v[i] >> (8 * b)) & 0xff);
    return out;
}

// Serves the fixture map from memory. A test that needs another map overwrites one file with put()
// and calls create_map again, which reads the new text.
class map_build : public hero_world {
protected:
    // The base has to be set up first, since g and root come from it. The source is handed over as
    // a shared pointer, so files put in later are seen by the builds that follow.
    void SetUp() override {
        hero_world::SetUp();
        files = std::make_shared<engine::testing::memory_source>();
        put("map/fx", fixture_map);
        put("map/fx_room", fixture_room);
        put("map/fx_units", fixture_units);
        files->put("map/fx_grid", "bytes", grid_header(3, 2));
        g.assets.add_source(files);
        tiles = root->m_scene_tile.get();
        // A fatal failure here keeps the test body from running, so the tests use tiles without
        // checking it.
        ASSERT_TRUE(tiles);
        row.m_map_id = "fx";
        row.m_music = "music/main_1";
    }
    void put(const std::string& path, const std::string& text) { files->put(path, "text", text); }
    // The fixture map on the sample content's map scene.
    static std::string swap_scene() {
        // Puts the attribute in front of is_town, inside the map's opening tag. The build then has
        // to load an engine scene first and takes several frames instead of finishing inside
        // create_map.
        std::string map = fixture_map;
        map.insert(map.find(" is_town"), " scene=\"scene/room\"");
        return map;
    }
    // The map's objects that stand (a clear's are destroyed at the frame's end).
    std::vector<engine::object*> placed() const {
        // Keeps the order of the children, which is the order of building. Without an object root
        // the list is empty. Skipping objects that are being destroyed lets a test look right
        // after a rebuild, without running a frame.
        std::vector<engine::object*> out;
        if (engine::object* objects = tiles->m_obj_root.get())
            for (const auto& c : objects->children())
                if (!c->is_destroying()) out.push_back(c.get());
        return out;
    }
    // Gives the first object of that name, or null. Callers that use the result unchecked have
    // compared the full list of names beforehand.
    engine::object* placed(const std::string& name) const {
        for (engine::object* o : placed())
            if (o->name() == name) return o;
        return nullptr;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (engine::object* o : placed()) out.push_back(o->name());
        return out;
    }

    std::shared_ptr<engine::testing::memory_source> files;
    game::scene_manager* tiles = nullptr;
    // The manager keeps the address of the row it was built from, so the row is a member and
    // outlives each build of the test.
    game::s_t_map row;
    // A unit's name joins the map, the word "only", the units file, the group and the name in the
    // file. The group is 2 although just one units cell is built. Objects of a sub-scene, like the
    // lever below, carry no group.
    static constexpr const char* skeleton_name = "fx_only_fx_units_2_skeleton";
    static constexpr const char* archer_name = "fx_only_fx_units_2_archer";
    static constexpr const char* lever_name = "fx_fx_room_lever";
};

TEST_F(map_build, names_groups_and_placement_follow_the_cells) {
    ASSERT_TRUE(tiles->create_map(row, "0", "rope"));
    // The order is that of the files: the room's objects, then the units, then the trigger, which
    // keeps its short name. The units cell for "far" adds nothing, or the list would hold eight
    // names.
    EXPECT_EQ(names(), (std::vector<std::string>{lever_name, "fx_fx_room_rock", skeleton_name, archer_name, "gate"}));
    EXPECT_EQ(tiles->m_width, 3);
    EXPECT_EQ(tiles->m_height, 2);
    EXPECT_EQ(tiles->m_ore_id, 2000100);
    EXPECT_FLOAT_EQ(tiles->m_ore_value, 2.5f);
    // Four entries for each of the 3 x 2 cells, 24 in all.
    EXPECT_EQ(tiles->m_mini_map.size(), 6u * 4u);

    // Cell (2, 1), group 2: the skipped cell of born point "far" took group 1.
    auto* skeleton = placed(skeleton_name)->get_component<game::unit_create>();
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->m_group, 2);
    EXPECT_EQ(skeleton->m_id, 100101102);
    EXPECT_EQ(skeleton->m_ai_type, game::ai_type::charge);
    EXPECT_FALSE(skeleton->m_auto_create);
    const glm::vec3 at = skeleton->owner().get_transform().local_position();
    // Cells lie 2 apart, and the position in the file counts from the cell's own origin: 0.5 + 2 *
    // 2 = 4.5 in x and 0.5 + 2 * 1 = 2.5 in z.
    EXPECT_FLOAT_EQ(at.x, 0.5f + 2 * 2);
    EXPECT_FLOAT_EQ(at.z, 0.5f + 2 * 1);
    ASSERT_EQ(skeleton->m_guards->size(), 1u) << "the missing guard is skipped";
    EXPECT_EQ((*skeleton->m_guards)[0].get(), placed(archer_name)->get_component<game::unit_create>());

    const glm::vec3 lever = placed(lever_name)->get_transform().local_position();
    EXPECT_FLOAT_EQ(lever.x, 1.0f);
    EXPECT_FLOAT_EQ(lever.z, 2.0f);
    // The lever's interact element alone does not register it. The crate test further down shows
    // the case that does, with a unit_interact component in the template.
    EXPECT_EQ(tiles->m_unit_interacts.count(lever_name), 0u) << "only object units are registered";
    // Plain scenery is shown and goes with the map.
    EXPECT_TRUE(placed("fx_fx_room_rock")->active_self());

    engine::object* gate = placed("gate");
    EXPECT_TRUE(gate->active_self()) << "triggers wake once the map stands";
    auto* box = gate->get_component<engine::box_collider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->is_trigger());
    // The five are two objects, two units and the trigger. The cell left out for its born point
    // does not count as skipped, and neither does the missing guard.
    EXPECT_EQ(lines("build fx at born point \"0\": 5 placed, 0 skipped"), 1);
}

// Builds the same map twice with three marks set in between, one of each kind, and then reads the
// marks back through a second scene_mark on the same store.
TEST_F(map_build, the_saved_state_leaves_out_what_was_killed_used_and_stopped) {
    ASSERT_TRUE(tiles->create_map(row, "0", "rope"));
    game::scene_mark* mark = tiles->m_scene_mark;
    ASSERT_TRUE(mark);
    mark->kill_unit(skeleton_name);
    // The last argument says the object is not resettable, so this use removes it for good. With
    // true the lever would come back.
    mark->kill_interact(lever_name, {}, false);
    mark->kill_event("intro");
    // The guards entry still names the skeleton as leader. A leader missing because it was killed
    // does not refuse the build, unlike a leader the file never had.
    ASSERT_TRUE(tiles->create_map(row, "0", "rope"));
    EXPECT_EQ(tiles->m_scene_mark, mark) << "one saved state per map for the run";
    EXPECT_EQ(names(), (std::vector<std::string>{"fx_fx_room_rock", archer_name, "gate"}));
    // The time event counts among the skipped though it is no placed object: skeleton, lever and
    // intro make three, and 5 - 2 objects remain.
    EXPECT_EQ(lines("build fx at born point \"0\": 3 placed, 3 skipped"), 1);
    // The store has it for the next run of the game.
    const game::scene_mark next(g.store, game::game_data::instance().m_save_id(), "fx", 3, 2, [] { return false; });
    EXPECT_TRUE(next.has_kill_unit(skeleton_name));
    EXPECT_TRUE(next.has_kill_interact(lever_name));
    EXPECT_TRUE(next.has_event("intro"));
}

TEST_F(map_build, an_object_unit_is_registered_woken_with_the_map_and_shows_its_status) {
    // The template needs both components: unit_interact gets the object registered, and unit_ex
    // holds the start action that shows whether it was used before.
    files->put("prefab/fx_crate", "text",
               "<prefab><object name=\"crate\"><component type=\"unit_ex\"/><component type=\"unit_interact\"/>"
               "</object></prefab>");
    std::string room = fixture_room;
    room.insert(room.find("  </objects>"),
                "    <object name=\"crate\" res=\"prefab/fx_crate\" pos=\"0,0,0\" rot=\"0,0,0\" scale=\"1,1,1\"/>\n");
    put("map/fx_room", room);
    ASSERT_TRUE(tiles->create_map(row, "0", "rope"));
    engine::object* crate = placed("fx_fx_room_crate");
    ASSERT_TRUE(crate);
    EXPECT_TRUE(crate->active_self());
    ASSERT_EQ(tiles->m_unit_interacts.count("fx_fx_room_crate"), 1u);
    // The count is asserted first because operator[] would add an empty entry for a name that is
    // not there.
    EXPECT_EQ(tiles->m_unit_interacts["fx_fx_room_crate"].get(), crate->get_component<game::unit_interact>());
    EXPECT_NE(crate->get_component<game::unit_ex>()->m_start_action, "already");

    // Being resettable and having the word "mark" records a status rather than a kill. The next
    // build therefore places the crate again, with its start action set to "already".
    tiles->m_scene_mark->kill_interact("fx_fx_room_crate", {"mark"}, true);
    ASSERT_TRUE(tiles->create_map(row, "0", "rope"));
    // Looked up anew, since the pointer from before belongs to the object the rebuild cleared.
    crate = placed("fx_fx_room_crate");
    ASSERT_TRUE(crate) << "a resettable object comes back";
    EXPECT_EQ(crate->get_component<game::unit_ex>()->m_start_action, "already");
}

TEST_F(map_build, the_row_form_changes_the_profile_and_the_file_form_does_not) {
    bus_log before_row = posted;
    const auto* run_before = control->m_survival.get();
    ASSERT_TRUE(tiles->create_map(row, "0", "rope"));
    // Messages go out in the frame after they are posted, so the count of enter_dungeon is right
    // only once a frame has run.
    frame();
    EXPECT_EQ(tiles->m_t_map, &row);
    EXPECT_TRUE(profile->m_discover_maps.count("fx"));
    EXPECT_NE(control->m_survival.get(), run_before) << "a dungeon by row gets a fresh run";
    EXPECT_EQ(posted.count("enter_dungeon"), 1);
    EXPECT_FALSE(profile->m_at_home);

    // Removed so that the check below can tell whether the file form adds the map again.
    profile->m_discover_maps.erase("fx");
    ASSERT_TRUE(tiles->create_map(std::string("fx")));
    frame();
    EXPECT_EQ(lines("create_map:fx"), 1);
    EXPECT_EQ(tiles->m_t_map, nullptr);
    EXPECT_FALSE(profile->m_discover_maps.count("fx"));
    EXPECT_EQ(control->m_survival, nullptr) << "the clear's restart ends the run and none is made";
    // The count runs over the whole test, so staying at 1 means that the build by file name posted
    // none.
    EXPECT_EQ(posted.count("enter_dungeon"), 1);
    // The file form is given no born point, yet it builds the same five objects and leaves out the
    // cell for "far".
    EXPECT_EQ(names().size(), 5u);
}

// Each case spoils one file, tries both build forms on it and then restores it. The standing map
// must be the same afterwards, so a file has to be checked in full before anything is cleared.
TEST_F(map_build, a_bad_file_changes_nothing_and_says_which_file) {
    struct bad {
        const char* what;
        const char* path;
        std::string text;
        const char* cause;
    };
    const std::string map = fixture_map;
    const std::string units = fixture_units;
    auto swap = [](std::string s, const std::string& from, const std::string& to) {
        // Only the first match is replaced. If the text is not found, replace throws
        // std::out_of_range, so a change to the fixtures that leaves a case without its error
        // cannot go unnoticed.
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const bad cases[] = {
        {"no width", "map/fx", swap(map, "width=\"3\"", ""), "lacks width"},
        {"width past 1024", "map/fx", swap(map, "width=\"3\"", "width=\"1025\""), "outside 0-1024"},
        {"town not a bool", "map/fx", swap(map, "is_town=\"false\"", "is_town=\"no\""), "not true or false"},
        {"ore without its value", "map/fx", swap(map, " ore_value=\"2.5\"", ""), "lacks ore_value"},
        {"ore value not finite", "map/fx", swap(map, "ore_value=\"2.5\"", "ore_value=\"inf\""), "not a finite number"},
        {"engine scene missing", "map/fx", swap(map, "tile_id=\"7\"", "tile_id=\"7\" scene=\"scene/none\""),
         "engine scene scene/none"},
        {"sub-scene missing", "map/fx", swap(map, "scene=\"fx_room\"", "scene=\"fx_none\""), "map/fx_none: no such file"},
        {"not XML", "map/fx_units", "<scene><units>", "not valid XML"},
        {"unreadable vector", "map/fx_units", swap(units, "pos=\"1,0,0\"", "pos=\"1,zero,0\""), "not three finite numbers"},
        {"name with a bar", "map/fx_units", swap(units, "name=\"archer\"", "name=\"arch|er\""), "holds '|'"},
        {"guards leader missing", "map/fx_units", swap(units, "guards name=\"skeleton\"", "guards name=\"ghost\""),
         "guards leader ghost"},
        {"template missing", "map/fx_room", swap(fixture_room, "prefab/map/wall", "prefab/map/none"),
         "template prefab/map/none"},
        {"grid missing", "map/fx_room", swap(fixture_room, "fx_grid", "fx_nogrid"), "grid file map/fx_nogrid"},
    };
    for (const auto& c : cases) {
        // Gives each case a standing map to lose; it also proves that the files put back by the
        // case before are good.
        ASSERT_TRUE(tiles->create_map(row, "0", "rope")) << c.what;
        frame();
        const std::vector<std::string> before = names();
        // A copy of the good text, taken before the file is overwritten and put back at the end of
        // the loop. Without it the next case would fail for this case's reason.
        std::string good = *files->read(c.path);
        put(c.path, c.text);
        // Cleared after the good build, so the counts of 2 below come from the two refused builds
        // alone, one line for each form.
        log.clear();
        EXPECT_FALSE(tiles->create_map(row, "0", "rope")) << c.what;
        EXPECT_FALSE(tiles->create_map(std::string("fx"))) << c.what;
        EXPECT_EQ(names(), before) << c.what << ": the old map stands";
        EXPECT_EQ(lines("FileName:fx"), 2) << c.what;
        EXPECT_EQ(lines(c.cause), 2) << c.what << "\n" << ::testing::PrintToString(log.lines());
        put(c.path, good);
    }
}

TEST_F(map_build, through_an_engine_scene_the_messages_come_first_and_the_map_and_music_after) {
    put("map/fx", swap_scene());
    // True means only that the build was accepted. The objects follow some frames later, when the
    // engine scene has loaded.
    ASSERT_TRUE(tiles->create_map(row, "0", "rope"));
    EXPECT_EQ(posted.count("enter_dungeon"), 0);
    frame();
    EXPECT_EQ(posted.count("enter_dungeon"), 1) << "posted before the scene stands";
    EXPECT_TRUE(names().empty());
    // Stops at the first frame with objects; 120 frames is the limit for the load, not its
    // expected length.
    for (int i = 0; i < 120 && names().empty(); ++i) frame();
    EXPECT_EQ(names().size(), 5u);
    EXPECT_EQ(root->m_mus_name, "music/main_1");
}

TEST_F(map_build, a_scene_load_overtaken_by_another_build_never_builds) {
    put("map/fx", swap_scene());
    ASSERT_TRUE(tiles->create_map(row, "0", "rope"));
    frame();
    // Clears while the engine scene is still loading. The load may finish, but it must no longer
    // build the map it was started for.
    tiles->clear_all();
    // Longer than the 120 frames the test above allows for the same load, so a late build would
    // show up here.
    for (int i = 0; i < 180; ++i) frame();
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(lines("build fx"), 0);
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

// Every sample map builds on its engine scene with the hero at its born cell, by row where a
// main chapter names it and by file name for the challenges.
TEST_F(hero_world, every_sample_map_builds_with_the_hero_at_its_born_cell) {
    struct sample {
        const char* map;
        std::int32_t main_chapter;  // 0: built by file name
        glm::vec3 hero_at;
    };
    const sample cases[] = {
        {"home", 1, {7, 0, 5}},         {"opening", -1, {2, 0, 2}},     {"main_1", 2, {2, 0, 2}},
        {"main_3", 4, {2, 0, 2}},       {"challenge_1", 0, {2, 0, 2}},  {"challenge_2", 0, {2, 0, 2}},
    };
    game::scene_manager* tiles = root->m_scene_tile.get();
    for (const auto& c : cases) {
        log.clear();
        // Any number but 0 is a chapter, so "opening" with its -1 is built by row too.
        if (c.main_chapter) {
            const game::s_t_main_chapter* row = game::game_data::instance().get_t_main_chapter(c.main_chapter);
            ASSERT_TRUE(row) << c.map;
            // Ties the table to the game data: if a chapter is pointed at another map, the test
            // stops here and not at a confusing hero position.
            ASSERT_EQ(row->m_map_id, c.map);
            ASSERT_TRUE(tiles->create_map(*row, "0", "rope")) << c.map;
        } else {
            ASSERT_TRUE(tiles->create_map(std::string(c.map))) << c.map;
        }
        // Leaves out the numbers of placed and skipped objects, which differ from map to map.
        const std::string line = std::string("build ") + c.map + " at born point \"0\"";
        for (int i = 0; i < 180 && lines(line) == 0; ++i) frame();
        EXPECT_EQ(lines(line), 1) << c.map << "\n" << ::testing::PrintToString(log.lines());
        // A refused build logs its file under this word, so none may appear for a sample map.
        EXPECT_EQ(lines("FileName:"), 0) << c.map;
        EXPECT_EQ(lines("ObjectName:"), 0) << c.map;
        // The height is not compared, only the place on the ground.
        const glm::vec3 at = hero->get_transform().position();
        EXPECT_NEAR(at.x, c.hero_at.x, 0.05f) << c.map;
        EXPECT_NEAR(at.z, c.hero_at.z, 0.05f) << c.map;
    }
}

}  // namespace
}  // namespace hero_test
