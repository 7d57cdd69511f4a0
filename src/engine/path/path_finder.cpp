/*
 * Owns the grid of a world and answers path requests from it, in run_frame, which frame_point
 * calls at the end of a frame. Updates and requests are only queued when they arrive; due updates
 * are applied before the searches, so new answers take them into account. One grid_search serves
 * the whole queue and keeps its progress between frames, tied to a requester, its serial and the
 * graph's version. If one of these no longer matches, the search begins again.
 */
#include "engine/path/path_finder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/core/world_instance.h"
#include "engine/path/graph_modifier.h"
#include "engine/path/path_requester.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Runs the active finder's frame once every component has had its late update.
class path_finder::frame_point : public world_system {
public:
    explicit frame_point(world& w) : m_world(w) {}
    void end_frame() override {
        if (path_finder* finder = active_in(m_world)) finder->run_frame();
    }

private:
    world& m_world;
};

namespace {
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The point itself when it lies on the cell, else the nearest point of the cell's square.
glm::vec3 onto_cell(const grid_graph& graph, int cell, glm::vec3 point) {
    // A point already on the cell keeps its own height, while a moved one takes the cell's ground
    // height. With the centre at x = 2.5 and half = 0.5, a point at x = 7 ends at 3.
    if (graph.cell_at(point) == cell) return point;
    const glm::vec3 centre = graph.cell_center(cell);
    const float half = graph.settings().cell_size * 0.5f;
    return {std::clamp(point.x, centre.x - half, centre.x + half), centre.y,
            std::clamp(point.z, centre.z - half, centre.z + half)};
}
}  // namespace

path_finder* path_finder::active() {
    world* w = world::current();
    return w ? active_in(*w) : nullptr;
}

path_finder* path_finder::active_in(const world& w) {
    path_finder* finder = world_instance<path_finder>::in(w);
    return finder && finder->is_active_and_enabled() ? finder : nullptr;
}

void path_finder::awake() {
    if (!world_instance<path_finder>::claim(get_world(), *this)) {
        log::error("path_finder '" + owner().path() +
                   "': the world has a path finder already; this one is unused");
        return;
    }
    get_world().service<frame_point>();
}

void path_finder::start() {
    if (!m_scan_tried && world_instance<path_finder>::in(get_world()) == this) scan();
}

bool path_finder::scan() {
    if (m_scanning) {
        log::warning("path_finder '" + owner().path() + "': scan asked for during a scan; ignored");
        return false;
    }
    grid_settings settings;
    settings.area = bounds::from_center_size(m_center, m_size);
    settings.cell_size = m_cell_size;
    settings.agent_radius = m_agent_radius;
    settings.agent_height = m_agent_height;
    settings.max_climb = m_max_climb;
    settings.ground = m_ground_mask;
    settings.obstacles = m_obstacle_mask;
    // The search still points at the grid about to be replaced, and a new grid counts its versions
    // from 0, so the version alone could look unchanged. Clearing the requester forces
    // begin_search before the next run.
    m_search_for.reset();
    // Set before the settings are checked, so that after a failed scan run_frame still goes on and
    // answers requests with no points.
    m_scan_tried = true;
    if (const std::string problem = settings.problem(); !problem.empty()) {
        log::error("path_finder '" + owner().path() + "': " + problem);
        m_graph.reset();
        return false;
    }
    // Stays set while the hooks run, so a hook that calls scan() is turned away and the grid is
    // not replaced under the loop.
    m_scanning = true;
    auto& physics = get_world().service<physics_world>();
    physics.sync_transforms();
    m_graph = std::make_unique<grid_graph>(settings);
    m_graph->scan(physics);

    // Hooks may create or destroy objects: gather first, then call those still there.
    std::vector<weak<graph_modifier>> modifiers;
    for (const auto& root : get_world().roots())
        for (graph_modifier* m : root->get_components_in_children<graph_modifier>())
            if (m->is_active_and_enabled()) modifiers.emplace_back(m);
    for (const auto& m : modifiers)
        if (graph_modifier* live = m.get(); live && live->is_active_and_enabled()) live->on_post_scan();
    m_scanning = false;
    return true;
}

void path_finder::update_graphs(const bounds& area, float delay) {
    if (!finite(area.min) || !finite(area.max)) {
        log::error("path_finder '" + owner().path() +
                   "': graph update over a box that is not finite; ignored");
        return;
    }
    // A negative, NaN or infinite delay counts as 0. A delay of 0.5 asked for at time 10 is due at
    // 10.5: a frame at 10.48 keeps it and one at 10.52 applies it.
    const double wait = std::isfinite(delay) && delay > 0.0f ? delay : 0.0;
    m_updates.push_back({time().time + wait, {area, std::nullopt}});
    ++m_updates_requested;
    m_last_update_area = area;
}

void path_finder::update_graphs(const graph_update_object& update) {
    if (!finite(update.area.min) || !finite(update.area.max)) {
        log::error("path_finder '" + owner().path() +
                   "': graph update over a box that is not finite; ignored");
        return;
    }
    m_updates.push_back({time().time, update});
    ++m_updates_requested;
    m_last_update_area = update.area;
}

void path_finder::enqueue(path_requester& requester) { m_queue.emplace_back(&requester); }

void path_finder::run_frame() {
    // A finder made during a frame scans when it starts, next frame: its requests wait for that.
    if (!m_scan_tried) return;
    apply_due_updates();
    run_searches();
}

void path_finder::apply_due_updates() {
    if (m_updates.empty()) return;
    const double now = time().time;
    std::vector<graph_update_object> due;
    std::erase_if(m_updates, [&](const timed_update& u) {
        if (u.due > now) return false;
        due.push_back(u.update);
        return true;
    });
    // The due updates have already left m_updates, so without a graph they are dropped, not kept
    // for a later scan.
    if (due.empty() || !m_graph) return;
    auto& physics = get_world().service<physics_world>();
    physics.sync_transforms();
    m_graph->update(physics, due);
}

void path_finder::run_searches() {
    int spent = 0;
    const int budget = std::max(m_search_budget, 1);
    // spent counts expanded cells plus one for each search begun. With a budget of 4000, a first
    // search that expands 2500 cells leaves 1499; the next pays 1 to begin and may expand 1498.
    while (!m_queue.empty() && spent < budget) {
        path_requester* requester = m_queue.front().get();
        if (!requester || !requester->m_pending || requester->m_queued_in.get() != this) {
            m_queue.pop_front();
            continue;
        }
        if (!requester->is_active_and_enabled()) {
            requester->m_pending.reset();
            requester->m_queued_in.reset();
            m_queue.pop_front();
            continue;
        }
        const bool same = m_search_for.get() == requester && m_search_serial == requester->m_serial &&
                          m_graph && m_search_version == m_graph->version();
        if (!same) {
            begin_search(*requester);
            ++spent;  // snapping the ends costs too, and no answer is free
        }
        // A search still running keeps its entry at the front, and the next frame continues it. If
        // beginning took the last of the budget, run raises the 0 it is given to 1.
        if (m_search.current() == grid_search::state::running &&
            m_search.run(budget - spent, spent) == grid_search::state::running)
            break;
        // The entry is removed and the search released before deliver, so code run by that call
        // finds this request gone from the queue.
        m_queue.pop_front();
        m_search_for.reset();
        ++m_searches_done;
        requester->deliver(result_points());
    }
}

void path_finder::begin_search(path_requester& requester) {
    m_search_for = &requester;
    m_search_serial = requester.m_serial;
    if (!m_graph) {
        // A fresh search is idle, so run_searches skips run and delivers an empty list at once.
        m_search = grid_search{};
        return;
    }
    m_search_version = m_graph->version();
    const glm::vec3 from = requester.m_pending->from, to = requester.m_pending->to;
    const int start = m_graph->nearest_walkable(from);
    const int goal = m_graph->nearest_walkable(to);
    m_search.begin(*m_graph, start, goal);
    // no_cell must not reach onto_cell, which would use it as an index. The old ends then stay,
    // but result_points does not read them without a found route.
    if (start != grid_graph::no_cell && goal != grid_graph::no_cell) {
        m_search_from = onto_cell(*m_graph, start, from);
        m_search_to = onto_cell(*m_graph, goal, to);
    }
}

std::vector<glm::vec3> path_finder::result_points() const {
    std::vector<glm::vec3> points;
    if (!m_graph || m_search.current() != grid_search::state::found) return points;
    const std::vector<int> cells = m_search.route();
    points.reserve(cells.size() + 2);
    points.push_back(m_search_from);
    for (int c : cells) points.push_back(m_graph->cell_center(c));
    points.push_back(m_search_to);
    return points;
}

// scan() copies the first eight fields into grid_settings, so changes to them wait for the next
// scan. m_search_budget is read on each call of run_searches and needs no scan.
void path_finder::describe(fields<path_finder>& f) {
    f("m_center", &path_finder::m_center)("m_size", &path_finder::m_size)(
        "m_cell_size", &path_finder::m_cell_size)("m_agent_radius", &path_finder::m_agent_radius)(
        "m_agent_height", &path_finder::m_agent_height)("m_max_climb", &path_finder::m_max_climb)(
        "m_ground_mask", &path_finder::m_ground_mask)("m_obstacle_mask", &path_finder::m_obstacle_mask)(
        "m_search_budget", &path_finder::m_search_budget);
}

static const register_component<path_finder> registration{"path_finder"};

}  // namespace engine
