/*
 * Loads scenes from assets held in memory, both at once and over several frames, and checks which
 * root objects stand afterwards, which scene is named active and what error is given. A failed
 * load must leave the current scene as it was, whether reading, parsing or building fails. A probe
 * in the second scene looks for an object of the first during awake, which shows that the old
 * scene is out of reach by then. Since destroys are deferred, the root names are mostly compared
 * after one more frame.
 */
#include "engine/assets/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/memory_source.h"
#include "engine/core/world.h"

namespace {

// Notes, at awake, whether the scene it replaces can still be found.
struct scene_probe : engine::component {
    static void describe(engine::fields<scene_probe>& f) { f("m_previous", &scene_probe::m_previous); }
    // Looks for the old object by name at the one moment that matters. Once a frame has passed the
    // old scene is gone anyway, and a lookup would prove nothing.
    void awake() override {
        previous_found_at_awake = !m_previous.empty() && get_world().find(m_previous) != nullptr;
        ++awakes;
    }
    std::string m_previous;
    // Starts as true, so a test that expects false also proves that awake has run.
    bool previous_found_at_awake = true;
    // Shared by all probes in the process, so SetUp sets it back to zero before each test.
    static inline int awakes = 0;
};
const engine::register_component<scene_probe> registration{"scene_probe"};

// Each test gets its own world, with the assets below as a source that also counts reads.
struct scenes : ::testing::Test {
    engine::world w;
    engine::asset_db& assets = w.service<engine::asset_db>();
    std::shared_ptr<engine::testing::memory_source> source =
        std::make_shared<engine::testing::memory_source>();

    void SetUp() override {
        assets.add_source(source);
        source->put("scene/first", "xml", R"(<prefab><object name="hall"/><object name="yard"/></prefab>)");
        // cave asks for hall, an object of scene/first, so the answer means something only if that
        // scene was loaded before.
        source->put("scene/second", "xml", R"(<prefab><object name="cave">
            <component type="scene_probe" m_previous="hall"/></object></prefab>)");
        source->put("scene/broken", "xml",
                    "<prefab>\n<object name=\"half\">\n<component type=\"no_such\"/>\n"
                    "</object></prefab>");
        source->put("scene/not_xml", "xml", "<prefab>\n<object>\n</prefab>");
        scene_probe::awakes = 0;
    }

    // Destroyed roots stay listed until the frame ends, so they are skipped to get the names that
    // will remain.
    std::vector<std::string> standing() const {
        std::vector<std::string> names;
        for (const auto& r : w.roots())
            if (!r->is_destroying()) names.push_back(r->name());
        return names;
    }
    // The objects left after the end of a frame (destroys are deferred to it).
    std::vector<std::string> after_a_frame() {
        // A step of no time still ends a frame, which is enough to carry out the destroys.
        w.step(0.0f);
        return standing();
    }
};

using names = std::vector<std::string>;

TEST_F(scenes, a_load_replaces_the_scene_but_keeps_what_is_kept_across_loads) {
    engine::object& root = w.create_object("root");
    w.keep_across_loads(root);
    ASSERT_TRUE(engine::load_scene(w, assets, "scene/first").ok());
    EXPECT_EQ(engine::active_scene_name(w), "scene/first");
    EXPECT_EQ(after_a_frame(), (names{"root", "hall", "yard"}));

    const engine::prefab_result second = engine::load_scene(w, assets, "scene/second");
    ASSERT_TRUE(second.ok()) << second.error;
    EXPECT_EQ(engine::active_scene_name(w), "scene/second");
    // The load gives no frame between the two scenes, yet hall could not be found: the old scene
    // is taken out of lookup before the new one wakes.
    EXPECT_FALSE(second.root()->get_component<scene_probe>()->previous_found_at_awake);
    EXPECT_EQ(after_a_frame(), (names{"root", "cave"}));
}

// The cases fail at reading, at parsing and at building. After each one, a frame passes before the
// roots are compared, so a destroy that was wrongly queued would show.
TEST_F(scenes, a_scene_that_cannot_be_read_or_built_leaves_the_current_one_standing) {
    ASSERT_TRUE(engine::load_scene(w, assets, "scene/first").ok());
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"scene/none", "scene/none: no such asset"},
        {"scene/not_xml", "scene/not_xml:3: not valid XML"},
        {"scene/broken", "scene/broken:3: half: no_such: unknown component type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const engine::prefab_result r = engine::load_scene(w, assets, c.path);
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        EXPECT_EQ(engine::active_scene_name(w), "scene/first");
        EXPECT_EQ(after_a_frame(), (names{"hall", "yard"}));
    }
}

// The call itself does no work. The first step reads the asset and brings progress to 0.5, with
// the old scene still standing and nothing awake; the second builds the new scene and brings it to
// 1.
TEST_F(scenes, an_asynchronous_load_reads_then_builds_in_the_next_frames_and_ends_at_exactly_one) {
    ASSERT_TRUE(engine::load_scene(w, assets, "scene/first").ok());
    const auto load = engine::load_scene_async(w, "scene/second");
    EXPECT_EQ(load->scene_name(), "scene/second");
    EXPECT_EQ(load->progress(), 0.0f);
    EXPECT_FALSE(load->is_done());

    w.step(0.1f);
    EXPECT_EQ(load->progress(), 0.5f);
    EXPECT_FALSE(load->is_done());
    EXPECT_EQ(standing(), (names{"hall", "yard"}));
    EXPECT_EQ(scene_probe::awakes, 0);

    w.step(0.1f);
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_TRUE(load->is_done());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(load->error(), "");
    EXPECT_EQ(engine::active_scene_name(w), "scene/second");
    EXPECT_EQ(after_a_frame(), (names{"cave"}));
    // The flag was stored during awake, in the second step, so the extra frame since then does not
    // affect it.
    EXPECT_FALSE(w.find("cave")->get_component<scene_probe>()->previous_found_at_awake);
}

// Two loads wait at the same time and fail at different steps: the missing asset at the read in
// the first, the broken one at the build in the second. Progress stays below one in both, so a
// value of one means success.
TEST_F(scenes, a_failed_asynchronous_load_is_done_with_its_cause_below_one_and_changes_nothing) {
    ASSERT_TRUE(engine::load_scene(w, assets, "scene/first").ok());
    const auto missing = engine::load_scene_async(w, "scene/none");
    const auto broken = engine::load_scene_async(w, "scene/broken");
    w.step(0.1f);
    EXPECT_TRUE(missing->is_done());
    EXPECT_TRUE(missing->failed());
    EXPECT_EQ(missing->error(), "scene/none: no such asset");
    EXPECT_LT(missing->progress(), 1.0f);
    EXPECT_FALSE(broken->is_done());

    w.step(0.1f);
    EXPECT_TRUE(broken->is_done());
    EXPECT_TRUE(broken->failed());
    EXPECT_EQ(broken->error().rfind("scene/broken:3: half: no_such: unknown component type", 0), 0u)
        << broken->error();
    EXPECT_LT(broken->progress(), 1.0f);
    EXPECT_EQ(engine::active_scene_name(w), "scene/first");
    EXPECT_EQ(after_a_frame(), (names{"hall", "yard"}));
}

// Uses no fixture because the world has to end before the last checks. The load is held outside
// the inner block: it must stay readable without its world, still halfway and not done.
TEST(scene_load, a_load_still_pending_when_its_world_ends_never_finishes) {
    std::shared_ptr<const engine::scene_load> load;
    {
        engine::world w;
        auto source = std::make_shared<engine::testing::memory_source>();
        source->put("scene/first", "xml", "<prefab><object name='hall'/></prefab>");
        w.service<engine::asset_db>().add_source(source);
        load = engine::load_scene_async(w, "scene/first");
        w.step(0.1f);
        EXPECT_EQ(load->progress(), 0.5f);
    }
    EXPECT_FALSE(load->is_done());
    EXPECT_EQ(load->progress(), 0.5f);
}

// A cached object survives a successful load only while something else holds it. The read count
// tells a cached object from one made again, which equal contents could not.
TEST_F(scenes, a_load_drops_cached_objects_that_nothing_holds) {
    source->put("data/held", "txt", "1");
    source->put("data/loose", "txt", "2");
    std::string error;
    auto make = [](const engine::asset& a, std::string&) { return std::make_shared<std::string>(a.bytes); };
    // This variable is the outside holder; the result for data/loose is dropped at once, so only
    // the cache keeps it.
    auto held = assets.load_cached<std::string>("data/held", make, error);
    assets.load_cached<std::string>("data/loose", make, error);
    const int reads = source->reads();

    // A scene that fails drops nothing.
    engine::load_scene(w, assets, "scene/broken");
    assets.load_cached<std::string>("data/loose", make, error);
    EXPECT_EQ(source->reads(), reads + 1);  // the broken scene only

    // Adds one read for the scene. held then comes back as the same pointer without a read, and
    // loose has to be read again, which makes three with the broken scene.
    ASSERT_TRUE(engine::load_scene(w, assets, "scene/first").ok());
    EXPECT_EQ(assets.load_cached<std::string>("data/held", make, error), held);
    EXPECT_EQ(*assets.load_cached<std::string>("data/loose", make, error), "2");
    EXPECT_EQ(source->reads(), reads + 3);  // the scene, then the loose one again
}

}  // namespace
