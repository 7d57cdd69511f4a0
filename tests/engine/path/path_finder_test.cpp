/*
 * Checks the route service of a world from request to callback. A requester hands two ends and a
 * callback to the active finder, which scans its graph as it starts, applies graph updates and
 * spends a limited number of cells a frame on the waiting searches. Answers arrive inside the
 * world's step, after the late updates, so the tests step the world and then look at what the
 * callbacks recorded. An answer with no points means no route, while a request that is replaced,
 * or whose requester is gone or off, gets no callback. Graph modifiers are told of a scan while it
 * runs and may ask for updates from there.
 */
#include "engine/path/path_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/path/graph_modifier.h"
#include "engine/path/path_requester.h"
#include "engine/path/path_scene.h"
#include "engine/path/path_smoother.h"

namespace {

using namespace path_test;
using points = std::vector<glm::vec3>;
constexpr float frame = 1.0f / 60.0f;

// Every point on a walkable cell, neighbours no more than a diagonal cell apart.
void expect_walkable_and_dense(const engine::path_finder& f, const points& p) {
    // The finder must have scanned already, because graph is null before that and is dereferenced
    // here.
    const engine::grid_graph& g = *f.graph();
    for (std::size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const int c = g.cell_at(p[i]);
        ASSERT_NE(c, engine::grid_graph::no_cell);
        EXPECT_TRUE(g.walkable(c));
        if (i > 0) {
            // With 1 m cells a diagonal step is about 1.414 m; 1.5 leaves room for rounding but
            // not for a skipped cell, 2 m away.
            EXPECT_LE(glm::distance(p[i - 1], p[i]), 1.5f);
        }
    }
}

bool goes_past(const points& p, float x) {
    for (const auto& q : p)
        if (q.x > x) return true;
    return false;
}

TEST(path_finder, a_route_detours_through_the_gap_with_one_point_per_cell) {
    path_scene s;
    s.wall(-10, -0.5f, 5.8f, 0.5f);  // across the floor but for x above 5.8
    auto& f = s.finder();
    auto& unit = s.requester();
    // Neither end is a cell centre, so the equality checks on front and back hold only if the
    // route keeps the asked points themselves.
    const glm::vec3 from{-5.2f, 0, -5.1f}, to{-4.8f, 0, 5.3f};

    const auto answer = s.path(unit, from, to);
    ASSERT_TRUE(answer);
    ASSERT_GE(answer->size(), 3u);
    EXPECT_EQ(answer->front(), from);
    EXPECT_EQ(answer->back(), to);
    expect_walkable_and_dense(f, *answer);
    EXPECT_TRUE(goes_past(*answer, 6.0f));
    // The points may all be walkable while a segment between two of them cuts through the wall, so
    // every segment is tested against the wall's line.
    for (std::size_t i = 1; i < answer->size(); ++i)
        EXPECT_FALSE(crosses_z0_left_of((*answer)[i - 1], (*answer)[i], 6.0f)) << "segment " << i;
    EXPECT_EQ(f.searches_done(), 1u);
}

TEST(path_finder, no_route_answers_with_no_points) {
    path_scene s;
    s.wall(-10, -0.5f, 10, 0.5f);
    s.finder();
    auto& unit = s.requester();
    const auto answer = s.path(unit, {-5, 0, -5}, {-5, 0, 5});
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->empty());
}

TEST(path_finder, ends_off_the_graph_move_onto_the_nearest_walkable_cell) {
    path_scene s;
    s.wall(-2.2f, -2.2f, 2.2f, 2.2f);
    auto& f = s.finder();
    auto& unit = s.requester();
    // From beyond the grid's edge into the middle of the wall.
    const auto answer = s.path(unit, {-30, 0, 4.2f}, {0.4f, 0, 0.1f});
    ASSERT_TRUE(answer);
    ASSERT_GE(answer->size(), 3u);
    expect_walkable_and_dense(f, *answer);
    EXPECT_FLOAT_EQ(answer->front().x, -10.0f);  // clamped onto the edge cell's square
    EXPECT_FLOAT_EQ(answer->front().z, 4.2f);
    // The wall's free neighbour toward +x, on its side nearest the asked point.
    EXPECT_FLOAT_EQ(answer->back().x, 3.0f);
    EXPECT_FLOAT_EQ(answer->back().z, 0.1f);
}

TEST(path_finder, graph_updates_reroute_now_after_their_delay_or_by_their_update_object) {
    path_scene s;
    auto& f = s.finder();
    auto& unit = s.requester();
    const glm::vec3 from{-5, 0, -5}, to{-5, 0, 5};
    ASSERT_FALSE(goes_past(*s.path(unit, from, to), -4));  // open floor: straight

    // The graph was scanned before this wall existed and keeps the floor open until an update
    // covers the wall's box.
    auto& wall = s.wall(-10, -0.5f, 5.8f, 0.5f);
    const engine::bounds wall_box{{-10, 0, -0.5f}, {5.8f, 3, 0.5f}};
    f.update_graphs(wall_box);
    EXPECT_TRUE(goes_past(*s.path(unit, from, to), 6.0f));  // seen in the same frame

    wall.owner().set_active(false);
    f.update_graphs(wall_box, 0.5f);
    EXPECT_TRUE(goes_past(*s.path(unit, from, to), 6.0f));  // not yet
    // Thirty frames of 1/60 s make up the 0.5 s delay. Until then the graph still holds the wall,
    // although its object is already inactive.
    for (int i = 0; i < 30; ++i) s.w.step(frame);
    EXPECT_FALSE(goes_past(*s.path(unit, from, to), -4));

    // An update object closes the gap without any collider there.
    wall.owner().set_active(true);
    f.update_graphs(wall_box);
    // The box covers the gap from x 6 to 10. With the wall read again just before, the two
    // together cut the floor in two.
    f.update_graphs(engine::graph_update_object{{{6, 0, -0.5f}, {10, 3, 0.5f}}, false});
    EXPECT_TRUE(s.path(unit, from, to)->empty());
}

TEST(path_finder, a_new_request_replaces_the_pending_one_even_mid_search) {
    path_scene s;
    s.wall(-10, -0.5f, 5.8f, 0.5f);
    s.finder(5);  // a few cells a frame: one search spans many frames
    auto& unit = s.requester();
    std::vector<glm::vec3> ends;
    // No points are stored as -99, a place no request asks for, so that a failed route still
    // counts as an answer.
    const auto record = [&ends](points p) { ends.push_back(p.empty() ? glm::vec3(-99) : p.back()); };

    unit.request({-5, 0, -5}, {-5, 0, 5}, record);
    unit.request({-5, 0, -5}, {-5, 0, 6}, record);
    s.w.step(frame);
    s.w.step(frame);
    // Stops the test if the search is over already, as the next request would then replace
    // nothing.
    ASSERT_TRUE(unit.is_pending());
    unit.request({-5, 0, -5}, {-5, 0, 7}, record);
    // The frame cap turns a request that is never answered into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 200 && unit.is_pending(); ++i) s.w.step(frame);

    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], glm::vec3(-5, 0, 7));
}

TEST(path_finder, searches_share_the_frame_budget_and_are_answered_in_request_order) {
    path_scene s;
    s.wall(-10, -0.5f, 5.8f, 0.5f);
    auto& f = s.finder(40);
    std::vector<int> order;
    std::vector<engine::path_requester*> units;
    // Each request needs a requester of its own, since a second request on the same one would
    // replace the first.
    for (int i = 0; i < 6; ++i) units.push_back(&s.requester("unit" + std::to_string(i)));
    for (int i = 0; i < 6; ++i)
        units[i]->request({-5.0f + static_cast<float>(i), 0, -5}, {-5, 0, 5}, [&order, i](points p) {
            EXPECT_FALSE(p.empty());
            order.push_back(i);
        });
    int frames = 0;
    std::uint64_t most_in_a_frame = 0;
    while (order.size() < units.size() && frames < 500) {
        const std::uint64_t before = f.searches_done();
        s.w.step(frame);
        most_in_a_frame = std::max(most_in_a_frame, f.searches_done() - before);
        ++frames;
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Each detour expands far more than 40 cells, so no frame finishes two.
    EXPECT_EQ(most_in_a_frame, 1u);
    // Six searches in more than 12 frames take over two frames each on average, so a search must
    // carry on from one frame to the next.
    EXPECT_GT(frames, 12);
}

// Requests in update; records when its late update and the answer come.
struct frame_probe : engine::component {
    std::vector<std::string>* seen = nullptr;
    void update() override {
        seen->push_back("update");
        // Needs a path_requester on the same object. The callback keeps a pointer to this probe,
        // so the probe has to live until the answer.
        owner().get_component<engine::path_requester>()->request(
            {-5, 0, -5}, {5, 0, 5}, [this](points) { seen->push_back("answer"); });
    }
    void late_update() override { seen->push_back("late update"); }
};

TEST(path_finder, answers_come_after_every_late_update_of_the_frame_they_were_asked_in) {
    path_scene s;
    s.finder();
    auto& unit = s.requester();
    std::vector<std::string> seen;
    unit.owner().add_component<frame_probe>().seen = &seen;
    s.w.step(frame);
    EXPECT_EQ(seen, (std::vector<std::string>{"update", "late update", "answer"}));
}

TEST(path_finder, a_requester_that_is_gone_or_switched_off_is_never_called_back) {
    struct row {
        const char* what;
        void (*end)(engine::path_requester&);
    };
    const row rows[] = {
        {"object destroyed", [](engine::path_requester& r) { r.get_world().destroy(r.owner()); }},
        {"requester destroyed", [](engine::path_requester& r) { r.get_world().destroy(r); }},
        {"requester disabled", [](engine::path_requester& r) { r.set_enabled(false); }},
        {"object deactivated", [](engine::path_requester& r) { r.owner().set_active(false); }},
    };
    for (const row& r : rows) {
        // Each way of ending is tried twice: while the request still waits in its first frame, and
        // after one step has started its search.
        for (const bool mid_search : {false, true}) {
            SCOPED_TRACE(std::string(r.what) +
                         (mid_search ? ", mid-search" : ", in the frame of the request"));
            path_scene s;
            // A small budget keeps the first search going over several frames.
            auto& f = s.finder(mid_search ? 5 : 100000);
            auto& early = s.requester("early");
            auto& late = s.requester("late");
            int early_calls = 0, late_calls = 0;
            early.request({-5, 0, -5}, {5, 0, 5}, [&](points) { ++early_calls; });
            late.request({-5, 0, -5}, {5, 0, 5}, [&](points) { ++late_calls; });
            if (mid_search) s.w.step(frame);
            // From here early may refer to a destroyed component, so it is not used again.
            r.end(early);
            for (int i = 0; i < 100; ++i) s.w.step(frame);
            EXPECT_EQ(early_calls, 0);
            EXPECT_EQ(late_calls, 1);
            // Only late's search counts; the one for early is given up rather than finished
            // without a listener.
            EXPECT_EQ(f.searches_done(), 1u);
        }
    }
}

TEST(path_finder, the_active_instance_is_the_first_live_enabled_one) {
    engine::log::capture log;
    path_scene s;
    auto& unit = s.requester();
    EXPECT_EQ(engine::path_finder::active(), nullptr);
    EXPECT_FALSE(unit.request({0, 0, 0}, {1, 0, 1}, [](points) {}));
    EXPECT_TRUE(log.contains("path_requester 'unit': no active path finder; request dropped"));

    auto& first = s.finder();
    EXPECT_EQ(engine::path_finder::active(), &first);
    s.w.create_object("graph2").add_component<engine::path_finder>();
    EXPECT_TRUE(
        log.contains("path_finder 'graph2': the world has a path finder already; this one is unused"));
    EXPECT_EQ(engine::path_finder::active(), &first);
    first.set_enabled(false);
    // The second finder stays unused even while the first is off; it does not take over.
    EXPECT_EQ(engine::path_finder::active(), nullptr);
    first.set_enabled(true);
    s.w.destroy(first.owner());
    s.w.step(frame);
    EXPECT_EQ(engine::path_finder::active(), nullptr);
}

TEST(path_finder, fields_that_make_no_grid_are_logged_and_every_request_gets_no_points) {
    engine::log::capture log;
    path_scene s;
    auto& f = s.w.create_object("graph").add_component<engine::path_finder>();
    f.m_size = {20, 6, 20};  // no ground layers set
    auto& unit = s.requester();
    const auto answer = s.path(unit, {0, 0, 0}, {1, 0, 1});  // the finder scans as it starts
    EXPECT_TRUE(log.contains("path_finder 'graph': no ground layers"));
    EXPECT_EQ(f.graph(), nullptr);
    // With no graph at all the callback still runs, with no points, so a waiting unit is not left
    // pending.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->empty());

    f.update_graphs(engine::bounds{{0, 0, 0}, {std::nanf(""), 1, 1}});
    EXPECT_TRUE(log.contains("path_finder 'graph': graph update over a box that is not finite; ignored"));
}

TEST(path_finder, a_map_prefab_places_the_finder_which_scans_as_it_starts) {
    engine::world w;
    // Layers 10 and 9 as masks: 1024 and 512.
    const auto built = engine::build_prefab(w, R"(<prefab>
      <object name="map">
        <object name="floor" layer="10" position="0 -0.5 0"><component type="box_collider" m_size="20 1 20"/></object>
        <object name="wall" layer="9" position="0 1.5 0"><component type="box_collider" m_size="20 3 1"/></object>
        <component type="path_finder" m_center="0 2 0" m_size="20 6 20" m_cell_size="0.5" m_agent_radius="0.3"
                   m_agent_height="1.8" m_max_climb="0.2" m_ground_mask="1024" m_obstacle_mask="512"
                   m_search_budget="50"/>
      </object>
      <object name="unit">
        <component type="path_requester"/>
        <component type="path_smoother" m_iterations="3" m_strength="0.25"/>
      </object>
    </prefab>)",
                                            "map.xml");
    ASSERT_TRUE(built.ok()) << built.error;
    auto& f = *w.find("map")->get_component<engine::path_finder>();
    // Building the prefab does not scan yet; that waits for the first step, when all the map's
    // colliders exist.
    EXPECT_EQ(f.graph(), nullptr);
    w.step(frame);
    ASSERT_NE(f.graph(), nullptr);
    const engine::grid_settings& g = f.graph()->settings();
    EXPECT_EQ(f.graph()->width(), 40);
    EXPECT_EQ(g.agent_radius, 0.3f);
    EXPECT_EQ(g.agent_height, 1.8f);
    EXPECT_EQ(g.max_climb, 0.2f);
    EXPECT_EQ(f.m_search_budget, 50);
    // The wall splits the floor in two.
    const int north = f.graph()->cell_at({0, 0, 5}), south = f.graph()->cell_at({0, 0, -5});
    // Cells that can reach one another share an area number, so differing numbers mean that the
    // wall, as wide as the floor, leaves no way round.
    EXPECT_NE(f.graph()->area(north), f.graph()->area(south));
    const auto& smoother = *w.find("unit")->get_component<engine::path_smoother>();
    EXPECT_EQ(smoother.m_iterations, 3);
    EXPECT_EQ(smoother.m_strength, 0.25f);
}

// Makes the map's finder in its first update, as a map built during play would, and asks at once.
struct map_builder : engine::component {
    std::optional<points> answer;
    void update() override {
        // Builds once: from the second frame on a finder is active and update has nothing left to
        // do.
        if (engine::path_finder::active()) return;
        // The fields below are set after the component is added but before it starts, so its first
        // scan reads them.
        auto& f = get_world().create_object("graph").add_component<engine::path_finder>();
        f.m_center = {0, 2, 0};
        f.m_size = {20, 6, 20};
        f.m_ground_mask = ground_mask;
        owner().add_component<engine::path_requester>().request({-5, 0, -5}, {5, 0, 5},
                                                                [this](points p) { answer = std::move(p); });
    }
};

TEST(path_finder, a_finder_made_during_a_frame_answers_after_its_first_scan) {
    path_scene s;
    auto& builder = s.w.create_object("builder").add_component<map_builder>();
    // The request made in this step has to wait: the finder has not scanned yet, and it starts and
    // answers in the next step.
    s.w.step(frame);
    EXPECT_FALSE(builder.answer);
    s.w.step(frame);
    ASSERT_TRUE(builder.answer);
    EXPECT_FALSE(builder.answer->empty());
}

struct recording_modifier : engine::graph_modifier {
    // on_created writes through heard, so the pointer must be set before it runs. The test holds a
    // construction_scope for this: creation is reported once the scope ends, not inside
    // add_component.
    std::vector<std::string>* heard = nullptr;
    engine::path_finder* finder = nullptr;
    void on_created() override { heard->push_back("created"); }
    void on_disabled() override { heard->push_back("disabled"); }
    void on_post_scan() override {
        heard->push_back(finder->is_scanning() ? "scanned while scanning" : "scanned after");
        // Block the whole floor: asked for during the scan, applied at the frame's path point.
        finder->update_graphs(engine::graph_update_object{{{-10, 0, -10}, {10, 3, 10}}, false});
    }
};

TEST(path_finder, graph_modifiers_hear_their_creation_each_scan_and_their_disabling) {
    path_scene s;
    auto& f = s.finder();
    std::vector<std::string> heard, heard_off;
    auto& obstacle = s.w.create_object("obstacle");
    recording_modifier* m = nullptr;
    {
        const engine::world::construction_scope building(s.w);
        m = &obstacle.add_component<recording_modifier>();
        m->heard = &heard;
        m->finder = &f;
    }
    auto& off = s.w.create_object("switched off");
    {
        const engine::world::construction_scope building(s.w);
        auto& o = off.add_component<recording_modifier>();
        o.heard = &heard_off;
        o.finder = &f;
    }
    off.set_active(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"created"}));

    ASSERT_TRUE(f.scan());
    EXPECT_FALSE(f.is_scanning());
    EXPECT_EQ(heard, (std::vector<std::string>{"created", "scanned while scanning"}));
    EXPECT_EQ(heard_off, (std::vector<std::string>{"created", "disabled"}));
    auto& unit = s.requester();
    // The update asked for in on_post_scan is applied before this search, so the fully blocked
    // floor gives no route.
    EXPECT_TRUE(s.path(unit, {-5, 0, -5}, {5, 0, 5})->empty());

    m->set_enabled(false);
    EXPECT_EQ(heard.back(), "disabled");
}

}  // namespace
