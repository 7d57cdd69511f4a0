// Engine core paths, each measured in the same run beside the most direct form of the same work,
// so the ratio holds on a noisy machine. Each section holds its own pairs.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/csv_parser.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "ratio_pairs.h"

namespace {

// ---- Bus: 500 receivers, 200 messages a frame ------------------------------------------------
// The baseline makes the same 200 records and calls every receiver's handler through the
// interface in a plain loop: what is left over is the bus's own bookkeeping. The handler is kept
// out of line, or the compiler inlines it into the baseline (it sees the only override there),
// which no call through the bus from the game's other files can do.

struct bus_receiver : engine::component, game::IMessage {
    int hits = 0;
    [[gnu::noinline]] void message(game::s_message& m) override {
        // Receivers compare the name first and return, as the game's do.
        if (m.m_type == "hit_me") ++hits;
    }
};

constexpr int k_bus_receivers = 500;
constexpr int k_bus_messages = 200;
// None of these is the "hit_me" a receiver counts, so a handler call is one failed comparison and
// hits stays 0. Two hundred messages go through the four names 50 times.
const char* const k_bus_names[] = {"updata_res", "create_unit", "task_judge", "restart_ui_skill"};

// The world owns the receivers and the list only points at them, so it must not be used after the
// world is gone. The bus runs and the baseline both build theirs here, which keeps the components'
// layout in memory alike.
std::vector<game::IMessage*> add_bus_receivers(engine::world& w) {
    std::vector<game::IMessage*> receivers;
    for (int i = 0; i < k_bus_receivers; ++i)
        receivers.push_back(&w.create_object("r").add_component<bus_receiver>());
    return receivers;
}

void bus_500x200(benchmark::State& state) {
    engine::world w;
    auto& bus = w.create_object("bus").add_component<game::cmessage_center>();
    for (game::IMessage* r : add_bus_receivers(w)) bus.add_handle(r);
    for (auto _ : state) {
        for (int m = 0; m < k_bus_messages; ++m) bus.add_message(k_bus_names[m % std::size(k_bus_names)]);
        bus.dispatch(1.0f / 60.0f);
    }
}
BENCHMARK(bus_500x200)->Unit(benchmark::kMicrosecond);

void bus_500x200_plain_loop(benchmark::State& state) {
    engine::world w;
    const std::vector<game::IMessage*> receivers = add_bus_receivers(w);
    // Kept outside the timed loop: clear() leaves the capacity, so after the first frame the
    // vector itself no longer allocates and only the records do.
    std::vector<std::shared_ptr<game::s_message>> messages;
    for (auto _ : state) {
        for (int m = 0; m < k_bus_messages; ++m)
            messages.push_back(std::make_shared<game::s_message>(k_bus_names[m % std::size(k_bus_names)]));
        // 200 messages times 500 receivers make 100,000 handler calls a frame, message by message.
        for (const auto& msg : messages)
            for (game::IMessage* r : receivers) r->message(*msg);
        // Frees the 200 records inside the timed part, so the baseline pays for their release as
        // well as their making.
        messages.clear();
    }
}
BENCHMARK(bus_500x200_plain_loop)->Unit(benchmark::kMicrosecond);

// The same bus with the root among its receivers, its developer flag off (system words only:
// one lookup a message) and on (every developer row tried in order, then the leftover commands).
void bus_with_root(benchmark::State& state, bool developer) {
    // Keeps lines below error out of the timing. The level is not put back here, so it also holds
    // for benchmarks that run later in the process.
    engine::log::set_level(engine::log::level::error);
    engine::world w;
    auto& root = w.create_object("sys").add_component<game::sys>();
    root.m_developer = developer;
    auto& bus = w.create_object("bus").add_component<game::cmessage_center>();
    // The root is registered ahead of the 500 receivers and is the only addition to the plain bus
    // run, so the difference between the two is what its handler costs.
    bus.add_handle(&root);
    for (game::IMessage* r : add_bus_receivers(w)) bus.add_handle(r);
    for (auto _ : state) {
        for (int m = 0; m < k_bus_messages; ++m) bus.add_message(k_bus_names[m % std::size(k_bus_names)]);
        bus.dispatch(1.0f / 60.0f);
    }
}
void bus_500x200_root_developer_off(benchmark::State& state) { bus_with_root(state, false); }
void bus_500x200_root_developer_on(benchmark::State& state) { bus_with_root(state, true); }
BENCHMARK(bus_500x200_root_developer_off)->Unit(benchmark::kMicrosecond);
BENCHMARK(bus_500x200_root_developer_on)->Unit(benchmark::kMicrosecond);

// ---- Tables: the full table load against the CSV layer alone on the same bytes ----------------

// Asks nothing of the lookup but remembers every path requested, in order.
class recording_source : public engine::asset_source {
public:
    std::vector<std::string> paths;
    // The empty answer means "not here", which leaves the built-in folder to supply the file, so
    // the load goes on as usual while the paths are noted.
    std::optional<std::string> read(std::string_view path) override {
        paths.emplace_back(path);
        return std::nullopt;
    }
    // Goes through read() so that a path asked for by either call is recorded.
    std::optional<engine::asset> load(std::string_view path) override {
        read(path);
        return std::nullopt;
    }
    bool contains(std::string_view) override { return false; }
};

// Every table file a full load reads from the sample content, with its bytes (the settings file the
// data layer also reads is no table).
const std::vector<std::string>& table_bytes() {
    // Built on the first call and kept for the process. The caller must make that call before its
    // timed loop, or a whole table load would be counted as parsing.
    static const std::vector<std::string> bytes = [] {
        engine::world w;
        auto& assets = w.service<engine::asset_db>();
        // Held here as well as by the asset database, because the paths are read back after the
        // load.
        auto recorder = std::make_shared<recording_source>();
        assets.add_source(recorder);
        assets.set_builtin_root(DELVE_CONTENT_DIR);
        std::string error;
        // The result is not looked at: this load is run only for the requests it makes.
        game::game_data::instance().load_txt(error);
        std::vector<std::string> out;
        for (const auto& path : recorder->paths) {
            // Tables are told from other files by their folder. A table kept under another prefix
            // would drop out of the parse baseline while the full load still paid for it.
            if (!path.starts_with("config/") && !path.starts_with("update/")) continue;
            // Reads from the built-in folder directly, past the recorder, so the list being walked
            // does not grow. A path the folder lacks adds nothing, and one requested twice is
            // parsed twice, as in the load.
            if (auto text = assets.builtin()->read(path)) out.push_back(std::move(*text));
        }
        return out;
    }();
    return bytes;
}

// Start-up's table pass: a fresh world, the built-in folder indexed, every table read and loaded.
void tables_full_load(benchmark::State& state) {
    engine::log::set_level(engine::log::level::error);
    for (auto _ : state) {
        engine::world w;
        w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
        std::string error;
        auto& data = game::game_data::instance();
        // A failed load ends the benchmark with the loader's own message, so no time is given for
        // a load that stopped part way.
        if (!data.load_txt(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(data.m_unit.size());
    }
}
BENCHMARK(tables_full_load)->Unit(benchmark::kMillisecond);

void tables_parse_only(benchmark::State& state) {
    engine::log::set_level(engine::log::level::error);
    // Fetched before the loop, so collecting the bytes is not timed.
    const auto& tables = table_bytes();
    for (auto _ : state) {
        for (const auto& text : tables) {
            // New rows for each text, so the parser's allocations are paid for every table, as
            // they are in a load that starts with nothing.
            engine::csv_rows rows;
            engine::csv_error bad;
            benchmark::DoNotOptimize(engine::parse_csv(text, rows, bad));
        }
    }
    // Shows how many texts were parsed: a count of 0 would give away a baseline that measured
    // nothing.
    state.counters["tables"] = static_cast<double>(tables.size());
}
BENCHMARK(tables_parse_only)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- Physics: a crowd converging on one point, and walkers in an arena ----------------------
// Each scene runs once through the engine and once written straight against Bullet the way the
// engine uses it: solid colliders in one tree and triggers in another, no pair cache, one box
// query and exact distance tests per trigger per step, Bullet's sweeps and rays for the moves.
namespace physics_bench {

constexpr float frame = 0.02f;  // one fixed step per frame
constexpr int crowd_count = 100;
constexpr int walker_count = 200;
constexpr int floor_layer = 15;
constexpr int wall_layer = 9;
constexpr int body_layer = 13;
constexpr float crowd_speed = 3.0f;
constexpr float finder_radius = 10.0f;
// Only the raw scenes read the radius and height. The engine scenes leave the controller at its
// own defaults, so the two sides compare like with like only while these agree with them.
constexpr float capsule_radius = 0.5f;
constexpr float capsule_height = 2.0f;

// Spreads the crowd evenly by angle over four rings of 12, 14, 16 and 18 m. Unit 0 starts at (12,
// 0, 0); unit 25, a quarter turn on, has 25 % 4 = 1 and starts at (0, 0, 14).
glm::vec3 crowd_start(int i) {
    const float a = 6.2831853f * static_cast<float>(i) / crowd_count;
    const float r = 12.0f + 2.0f * static_cast<float>(i % 4);
    return {r * std::cos(a), 0.0f, r * std::sin(a)};
}

// Unit direction to the origin over the ground, with height ignored: (3, 1, 4) gives (-0.6, 0,
// -0.8). Within 0.3 m it is zero, which avoids a division by zero at the centre and stops a unit
// from stepping back and forth across it.
glm::vec3 toward_center(glm::vec3 p) {
    const glm::vec3 flat(-p.x, 0.0f, -p.z);
    const float len = glm::length(flat);
    return len > 0.3f ? flat / len : glm::vec3(0.0f);
}

// Twenty columns and ten rows, 4 m apart: walker 0 at (-38, 0, -20), walker 199 at (38, 0, 16).
// The last row is 7 m short of the near face of the walls, well within the 15 m look ahead.
glm::vec3 walker_start(int i) { return {-38.0f + 4.0f * (i % 20), 0, -20.0f + 4.0f * (i / 20)}; }

// --- through the engine

struct crowd_member : engine::component {
    engine::character_controller* controller = nullptr;
    engine::physics_world* physics = nullptr;
    int grounded = 0;
    int trigger_events = 0;
    // Looks both up once, so that update() times the moves and the ray and not the lookups. The
    // controller must be on the same object, as update() uses it unchecked.
    void start() override {
        controller = owner().get_component<engine::character_controller>();
        physics = &get_world().service<engine::physics_world>();
    }
    void update() override {
        const glm::vec3 p = get_transform().position();
        // Two moves a frame: 3 m/s times 0.02 s is 0.06 m along the ground, then 0.05 m down to
        // press the unit onto the floor.
        controller->move(toward_center(p) * crowd_speed * frame);
        controller->move({0, -0.05f, 0});
        // From 1 m above the feet to 1 m below them, starting at the place held before the moves.
        // The ray starts inside the unit's own capsule, so it asks for the floor layer alone.
        if (physics->raycast(p + glm::vec3(0, 1, 0), {0, -1, 0}, 2.0f, engine::layer_bit(floor_layer),
                             engine::trigger_query::ignore))
            ++grounded;
    }
};

struct finder_events : engine::component {
    // Points at the scene's counter and is followed without a check, so it must be set before the
    // first step that can raise a trigger event.
    int* events = nullptr;
    void on_trigger_enter(engine::component&) override { ++*events; }
    void on_trigger_exit(engine::component&) override { ++*events; }
};

struct engine_crowd {
    engine::world w;
    int events = 0;
    engine_crowd() {
        // The fixed step equals the frame, so one w.step(frame) runs one fixed step, to match one
        // step() of the raw scene.
        w.set_fixed_delta_time(frame);
        auto& floor = w.create_object("floor");
        floor.set_layer(floor_layer);
        // The box is 1 m thick, so with its centre at -0.5 its top lies at height 0, where the
        // units' feet start.
        floor.get_transform().set_position({0, -0.5f, 0});
        floor.add_component<engine::box_collider>().set_size({200, 1, 200});
        for (int i = 0; i < crowd_count; ++i) {
            auto& unit = w.create_object("unit");
            unit.set_layer(body_layer);
            unit.get_transform().set_position(crowd_start(i));
            auto& cc = unit.add_component<engine::character_controller>();
            // Raises the capsule's centre 1 m above the object, whose position is then at the
            // feet.
            cc.set_center({0, 1, 0});
            unit.add_component<crowd_member>();
            // A child of the unit, so the trigger travels with it. Its centre is raised by the
            // same 1 m, which puts it on the capsule's centre.
            auto& finder = unit.create_child("finder");
            auto& sphere = finder.add_component<engine::sphere_collider>();
            sphere.set_trigger(true);
            sphere.set_center({0, 1, 0});
            sphere.set_radius(finder_radius);
            finder.add_component<finder_events>().events = &events;
        }
        // At 0.06 m a step, 300 steps make 18 m, the radius of the outermost ring.
        for (int i = 0; i < 300; ++i) w.step(frame);  // until the crowd has met
    }
};

// Walks in a circle, looks ahead and feels around, as a unit's AI and motor would.
struct wanderer : engine::component {
    float phase = 0.0f;
    int seen = 0;
    engine::character_controller* controller = nullptr;
    engine::physics_world* physics = nullptr;
    void start() override {
        controller = owner().get_component<engine::character_controller>();
        physics = &get_world().service<engine::physics_world>();
    }
    void update() override {
        // The phase grows by one radian a second, so at 2 m/s the walker goes round a circle of 2
        // m radius.
        phase += frame;
        const glm::vec3 v(std::cos(phase), 0.0f, std::sin(phase));
        // Takes a velocity, unlike the displacement the crowd gives to move().
        controller->simple_move(v * 2.0f);
        const glm::vec3 eye = get_transform().position() + glm::vec3(0, 1, 0);
        // Counts the frames in which nothing stands within 15 m ahead. The unit's own layer is
        // left out of the mask because the ray starts inside its capsule.
        if (!physics->raycast(eye, v, 15.0f, engine::layer_bit(wall_layer) | engine::layer_bit(floor_layer),
                              engine::trigger_query::ignore))
            ++seen;
        // Feels for bodies in a 1 m sphere centred 1 m ahead. Adding the count to seen keeps the
        // query's result in use.
        seen +=
            static_cast<int>(physics->overlap_sphere(eye + v, 1.0f, engine::layer_bit(body_layer)).size());
    }
};

struct engine_walkers {
    engine::world w;
    engine_walkers() {
        w.set_fixed_delta_time(frame);
        auto& floor = w.create_object("floor");
        floor.set_layer(floor_layer);
        floor.get_transform().set_position({0, -0.5f, 0});
        floor.add_component<engine::box_collider>().set_size({200, 1, 200});
        for (int i = 0; i < 20; ++i) {
            auto& wall = w.create_object("wall");
            wall.set_layer(wall_layer);
            // Twenty walls 1 m wide, from x -40 to 36 every 4 m, so rays meet gaps 3 m wide as
            // well as walls.
            wall.get_transform().set_position({-40.0f + 4.0f * i, 1, 25});
            wall.add_component<engine::box_collider>().set_size({1, 2, 4});
        }
        for (int i = 0; i < walker_count; ++i) {
            auto& unit = w.create_object("unit");
            unit.set_layer(body_layer);
            unit.get_transform().set_position(walker_start(i));
            auto& cc = unit.add_component<engine::character_controller>();
            cc.set_center({0, 1, 0});
            // The slope limit and step offset are repeated in raw_walkers, and a change to one
            // side needs the other, or the walkers no longer do the same work.
            cc.set_slope_limit(2.0f);
            cc.set_step_offset(0.1f);
            // Staggers the headings by 0.1 radian, so that the walkers do not all face the same
            // way at once.
            unit.add_component<wanderer>().phase = 0.1f * static_cast<float>(i);
        }
        for (int i = 0; i < 10; ++i) w.step(frame);
    }
};

// --- straight against Bullet

// Collision groups standing for the layers.
constexpr int floor_group = 1, wall_group = 2, body_group = 4, trigger_group = 8;

struct raw_world {
    // The order of these members matters: the dispatcher keeps a pointer to the configuration, and
    // each collision world keeps pointers to the dispatcher and its broadphase, so those must be
    // built first and destroyed last.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    // Triggers in a tree of their own, and neither tree keeps pairs: each trigger asks for its
    // neighbours once a step.
    btDbvtBroadphase trigger_broadphase;
    btCollisionWorld triggers{&dispatcher, &trigger_broadphase, &configuration};
    // Refuses every pair, so the caches stay empty and moving an object costs only its update in
    // the tree.
    struct no_pairs : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override { return false; }
    } pair_filter;
    // Bullet keeps plain pointers to shapes and objects; these two vectors own them. The objects
    // come second and so are destroyed before the shapes they point to.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // The filter has to be in place before the first object is added, since a broadphase looks for
    // pairs as soon as an object enters it.
    raw_world() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pair_filter);
        trigger_broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pair_filter);
    }
    // Takes the objects out while they still exist. They are destroyed before the collision
    // worlds, whose destructors would otherwise walk a list of dead objects.
    ~raw_world() {
        for (auto& o : objects)
            (o->getUserIndex() == trigger_group ? triggers : world).removeCollisionObject(o.get());
    }
    // The object is on the heap, so the returned reference stays good while the vector of owners
    // grows. It ends with the raw_world.
    btCollisionObject& add(std::unique_ptr<btCollisionShape> shape, btVector3 at, int group, int mask) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        // The group is also kept as the user index, which tells the destructor which world holds
        // the object and step_finder() which neighbours are finders.
        o->setUserIndex(group);
        btCollisionObject& ref = *o;
        (group == trigger_group ? triggers : world).addCollisionObject(o.get(), group, mask);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(o));
        return ref;
    }
    void add_floor() {
        // Bullet takes half extents: (100, 0.5, 100) is the engine scene's 200 by 1 by 200 box.
        add(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100)), {0, -0.5f, 0}, floor_group,
            trigger_group);
    }
};

// Nearest hit of a sweep among the groups asked for, skipping the mover itself and surfaces
// it moves away from.
struct raw_sweep : btCollisionWorld::ClosestConvexResultCallback {
    raw_sweep(const btCollisionObject* self, const btVector3& from, const btVector3& to, int mask)
        : ClosestConvexResultCallback(from, to), self(self), motion(to - from), mask(mask) {}
    // Asks only for the other object's group. Bullet's own test also reads that object's mask, and
    // the floor's mask, which names the triggers alone, would make it refuse the sweep.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && (proxy->m_collisionFilterGroup & mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        // A shape may report its normal in its own space; it is turned into world space before
        // being compared with the motion.
        const btVector3 n = normal_in_world
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Returning the fraction unchanged leaves the nearest hit as it was and lets the sweep go
        // on. A capsule sliding level over the floor has a normal of (0, 1, 0) and a dot product
        // of 0, so the floor it stands on does not stop it.
        if (n.dot(motion) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
    }
    const btCollisionObject* self;
    btVector3 motion;
    int mask;
};

struct raw_ray : btCollisionWorld::ClosestRayResultCallback {
    raw_ray(const btVector3& from, const btVector3& to, int mask)
        : ClosestRayResultCallback(from, to), mask(mask) {}
    // Tests the group alone, for the same reason as raw_sweep.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_collisionFilterGroup & mask;
    }
    int mask;
};

// A capsule walker moved the way a character controller moves: up by the step offset, slide
// along what it meets, back down and onto the ground.
struct raw_walker {
    btCollisionObject* body = nullptr;
    btCollisionObject* finder = nullptr;
    // The raw crowd keeps this offset and the 45 degree limit, while raw_walkers overrides both.
    float step_offset = 0.3f;
    // The least upward part of a normal that still counts as ground: about 0.707 for 45 degrees,
    // 0.9994 for the walkers' 2 degrees.
    float walkable = std::cos(glm::radians(45.0f));
    float fall_speed = 0.0f;
    bool grounded = false;
    // Kept from one step to the next; the difference between it and the new list is what gives the
    // events.
    std::vector<const btCollisionObject*> touching;  // of the finder, sorted

    btVector3 center() const { return body->getWorldTransform().getOrigin(); }
    // Moves the centre until the first surface; returns the hit normal when one was met.
    bool advance(raw_world& rw, btVector3& pos, const btVector3& d, float reach, btVector3& normal) {
        // The length is divided by, so d must not be zero; every call in move() is behind a test
        // that ensures it.
        const float len = d.length();
        const btVector3 dir = d / len;
        // The sweep looks `reach` further than the motion, so a surface just beyond it is found
        // too.
        const btVector3 to = pos + dir * (len + reach);
        raw_sweep cb(body, pos, to, floor_group | wall_group | body_group);
        const auto* shape = static_cast<const btConvexShape*>(body->getCollisionShape());
        rw.world.convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), pos),
                                 btTransform(btQuaternion::getIdentity(), to), cb);
        if (!cb.hasHit()) {
            // With nothing in the way only d is travelled; the extra reach was for looking.
            pos += d;
            return false;
        }
        // Stops 0.02 m short of the surface, and never goes backwards when already nearer. With a
        // motion of 0.05, a reach of 0.04 and a hit at half the sweep, the centre moves 0.045 -
        // 0.02 = 0.025 m. A hit within the reach can carry it up to 0.02 m past d.
        pos += dir * std::max(cb.m_closestHitFraction * (len + reach) - 0.02f, 0.0f);
        normal = cb.m_hitNormalWorld.normalized();
        return true;
    }
    void move(raw_world& rw, btVector3 motion) {
        btVector3 pos = center(), n;
        const float vertical = motion.y();
        btVector3 horizontal(motion.x(), 0, motion.z());
        float raised = 0.0f;
        // Lifts the capsule only when it has somewhere to go, so a low edge passes beneath it
        // during the slide.
        if (step_offset > 0 && horizontal.length2() > 1e-12f) {
            const float before = pos.y();
            advance(rw, pos, {0, step_offset, 0}, 0, n);
            // The height really gained, which a ceiling can make less than the offset. Exactly
            // this much is taken back on the way down.
            raised = pos.y() - before;
        }
        if (vertical > 0) advance(rw, pos, {0, vertical, 0}, 0, n);
        // At most four surfaces a move, so a corner that keeps turning the motion cannot hold the
        // loop.
        for (int i = 0; i < 4 && horizontal.length2() > 1e-12f; ++i) {
            const btVector3 start = pos;
            if (!advance(rw, pos, horizontal, 0, n)) break;
            // A face too steep to walk on is treated as an upright wall: without the flattening,
            // the slide along it would carry the capsule upward. A walkable slope keeps its
            // normal, and the slide climbs it.
            if (n.y() < walkable) {
                n.setY(0);
                // A normal with no sideways part, such as that of an overhang pointing straight
                // down, gives no direction to slide in.
                if (n.length2() < 1e-8f) break;
                n.normalize();
            }
            // The part of the motion already used. For (0.06, 0, 0) stopped after 0.015 it is
            // 0.25, leaving 0.045. Against a wall with normal (-0.6, 0, 0.8) the part into the
            // wall is removed, and (0.0288, 0, 0.0216) goes into the next round.
            const float done = (pos - start).length() / horizontal.length();
            const btVector3 rest = horizontal * std::max(1.0f - done, 0.0f);
            horizontal = rest - n * rest.dot(n);
        }
        grounded = false;
        // Undoes the lift and adds the downward motion asked for, in a single sweep.
        const float down = raised + std::max(-vertical, 0.0f);
        // The 0.04 m reach is wider than the 0.02 m gap advance() leaves, so a capsule at rest
        // still finds its floor. A hit on too steep a surface stops the fall but does not ground
        // the walker.
        if (down > 0 && advance(rw, pos, {0, -down, 0}, 0.04f, n)) grounded = n.y() >= walkable;
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
        // The tree keeps the old box until told. Without this, the units moved later in the same
        // step would sweep against the place this one has left.
        rw.world.updateSingleAabb(body);
    }
    void simple_move(raw_world& rw, btVector3 velocity, float gravity) {
        // On the ground the fall starts afresh at -9.81 * 0.02 = -0.1962 m/s, about 4 mm in the
        // step; in the air the speed adds up, to -0.3924 on the next step. The small drop also
        // gives move() a downward sweep with which to find the floor again.
        fall_speed = grounded ? gravity * frame : fall_speed + gravity * frame;
        move(rw, btVector3(velocity.x(), 0, velocity.z()) * frame + btVector3(0, fall_speed * frame, 0));
        // Ends the fall on landing, so its speed does not outlast it.
        if (grounded) fall_speed = 0.0f;
    }
    // Trigger enter and exit of the finder: one box query in each tree, then exact distances
    // (the finders registered before this one already met it).
    int step_finder(raw_world& rw, std::vector<const btBroadphaseProxy*>& near,
                    std::vector<const btCollisionObject*>& now) {
        // Uses the box stored in the tree, so every finder must have been moved and updated before
        // the first one asks.
        const btBroadphaseProxy* box = finder->getBroadphaseHandle();
        struct collect : btBroadphaseAabbCallback {
            std::vector<const btBroadphaseProxy*>* out = nullptr;
            bool process(const btBroadphaseProxy* proxy) override {
                out->push_back(proxy);
                return true;
            }
        } cb;
        // Both lists are the caller's scratch space: they are emptied but keep their capacity from
        // finder to finder.
        near.clear();
        cb.out = &near;
        rw.broadphase.aabbTest(box->m_aabbMin, box->m_aabbMax, cb);
        rw.trigger_broadphase.aabbTest(box->m_aabbMin, box->m_aabbMax, cb);
        now.clear();
        const btVector3 c = finder->getWorldTransform().getOrigin();
        for (const btBroadphaseProxy* p : near) {
            const auto* other = static_cast<const btCollisionObject*>(p->m_clientObject);
            // Leaves out its own body and itself. Two finders meet in both their queries, and the
            // address test lets only the one at the lower address count the pair.
            if (other == body || other == finder ||
                (other->getUserIndex() == trigger_group && other < finder))
                continue;
            if (touches(c, *other)) now.push_back(other);
        }
        // The walk below needs both lists in the same order; addresses serve because the objects
        // do not move in memory.
        std::sort(now.begin(), now.end());
        int events = 0;
        // Walks the two sorted lists together: an object only in the new one has entered, one only
        // in the old one has left, and one in both is no event. With A, C before and B, C now, A
        // leaves and B enters, which makes 2.
        for (auto a = now.begin(), b = touching.begin(); a != now.end() || b != touching.end();) {
            if (b == touching.end() || (a != now.end() && *a < *b)) {
                ++events, ++a;
            } else if (a == now.end() || *b < *a) {
                ++events, ++b;
            } else {
                ++a, ++b;
            }
        }
        // Remembers this step's list and hands the old vector back as scratch, without a copy.
        std::swap(touching, now);
        return events;
    }
    // Whether the finder sphere at c touches a capsule, a sphere or a box.
    static bool touches(const btVector3& c, const btCollisionObject& other) {
        const btVector3& at = other.getWorldTransform().getOrigin();
        const btCollisionShape& shape = *other.getCollisionShape();
        if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btVector3 half(0, capsule.getHalfHeight(), 0);
            const btVector3 ab = half * 2;
            // The nearest point on the capsule's inner segment, as a fraction from its lower end,
            // held to 0..1 so that the round ends count. The segment is taken as upright, which
            // holds because add() and move() never rotate an object. Its length must not be zero,
            // and here it is 1 m.
            const btScalar t = btClamped((c - (at - half)).dot(ab) / ab.length2(), btScalar(0), btScalar(1));
            return (c - (at - half + ab * t)).length() <= finder_radius + capsule.getRadius() + 1e-4f;
        }
        if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
            return (c - at).length() <=
                   finder_radius + static_cast<const btSphereShape&>(shape).getRadius() + 1e-4f;
        // Whatever is neither capsule nor sphere is taken for a box, so a new kind of shape needs
        // a branch of its own above.
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        const btVector3 d = c - at;
        // The point of the box nearest to the sphere's centre, relative to the box. For a finder 1
        // m above the floor, d is (0, 1.5, 0), the clamp gives (0, 0.5, 0) and the distance is 1.
        // The box must not be rotated.
        const btVector3 inside(btClamped(d.x(), -half.x(), half.x()), btClamped(d.y(), -half.y(), half.y()),
                               btClamped(d.z(), -half.z(), half.z()));
        return (d - inside).length() <= finder_radius + 1e-4f;
    }
};

struct raw_crowd {
    raw_world rw;
    std::vector<raw_walker> units;
    std::vector<const btBroadphaseProxy*> near;
    std::vector<const btCollisionObject*> scratch;
    int grounded = 0, events = 0;
    raw_crowd() {
        rw.add_floor();
        // Bullet's capsule height leaves out the round ends: 2 - 2 * 0.5 = 1 m.
        const float straight = capsule_height - 2 * capsule_radius;
        for (int i = 0; i < crowd_count; ++i) {
            raw_walker u;
            // A Bullet object sits at its centre, so it starts 1 m above the point where the
            // engine's unit has its feet.
            const glm::vec3 p = crowd_start(i) + glm::vec3(0, 1, 0);
            u.body = &rw.add(std::make_unique<btCapsuleShape>(capsule_radius, straight), {p.x, p.y, p.z},
                             body_group, floor_group | body_group | trigger_group);
            u.finder = &rw.add(std::make_unique<btSphereShape>(finder_radius), {p.x, p.y, p.z}, trigger_group,
                               all_groups);
            units.push_back(std::move(u));
        }
        // The same 300 steps as the engine's crowd, so both are measured with the units already
        // gathered.
        for (int i = 0; i < 300; ++i) step();
    }
    static constexpr int all_groups = floor_group | wall_group | body_group | trigger_group;
    void step() {
        for (auto& u : units) {
            // Taken before the moves, so the ray below starts where the engine's member starts its
            // own: 1 m above the old feet.
            const btVector3 c = u.center();
            const glm::vec3 dir = toward_center({c.x(), 0, c.z()}) * crowd_speed * frame;
            u.move(rw, {dir.x, dir.y, dir.z});
            u.move(rw, {0, -0.05f, 0});
            const btVector3 from = c, to = c - btVector3(0, 2, 0);
            raw_ray ray(from, to, floor_group);
            rw.world.rayTest(from, to, ray);
            if (ray.hasHit()) ++grounded;
        }
        // A pass of its own, between the moves and the queries. If each finder moved just before
        // its own query, the first ones would be tested against finders still in their old places.
        for (auto& u : units) {
            u.finder->setWorldTransform(u.body->getWorldTransform());
            rw.triggers.updateSingleAabb(u.finder);
        }
        for (auto& u : units) events += u.step_finder(rw, near, scratch);
    }
};

struct raw_walkers {
    raw_world rw;
    std::vector<raw_walker> units;
    std::vector<float> phases;
    // Shared by the probes made in step(), which point to it without owning it.
    btSphereShape feeler{1.0f};
    int seen = 0;
    raw_walkers() {
        rw.add_floor();
        for (int i = 0; i < 20; ++i)
            rw.add(std::make_unique<btBoxShape>(btVector3(0.5f, 1, 2)), {-40.0f + 4.0f * i, 1, 25},
                   wall_group, trigger_group);
        const float straight = capsule_height - 2 * capsule_radius;
        for (int i = 0; i < walker_count; ++i) {
            raw_walker u;
            u.step_offset = 0.1f;
            // The engine walkers' slope limit of 2 degrees, as the cosine that move() compares
            // normals with.
            u.walkable = std::cos(glm::radians(2.0f));
            const glm::vec3 p = walker_start(i) + glm::vec3(0, 1, 0);
            u.body = &rw.add(std::make_unique<btCapsuleShape>(capsule_radius, straight), {p.x, p.y, p.z},
                             body_group, trigger_group);
            units.push_back(std::move(u));
            phases.push_back(0.1f * static_cast<float>(i));
        }
        for (int i = 0; i < 10; ++i) step();
    }
    // Bodies touching the feeler sphere.
    struct touching_bodies : btCollisionWorld::ContactResultCallback {
        int count = 0;
        // Bullet reports contact point by contact point. Remembering the last body counts several
        // points in a row on one body once.
        const btCollisionObject* last = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            // The walker's own capsule is a body too, and the feeler, 1 m ahead with a radius of 1
            // m, reaches it; nothing here leaves it out.
            return proxy->m_collisionFilterGroup & body_group;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            const btCollisionObject* other = b->getCollisionObject();
            if (cp.getDistance() <= 1e-4f && other != last) {
                last = other;
                ++count;
            }
            (void)a;
            return 0;
        }
    };
    void step() {
        // Never added to the collision world; it only carries the feeler's shape and place into
        // the contact test.
        btCollisionObject probe;
        probe.setCollisionShape(&feeler);
        for (std::size_t i = 0; i < units.size(); ++i) {
            auto& u = units[i];
            phases[i] += frame;
            const btVector3 v(std::cos(phases[i]), 0, std::sin(phases[i]));
            u.simple_move(rw, v * 2.0f, -9.81f);
            // Read after the move, as the engine's wanderer reads its position, so the ray and the
            // feeler start from the new place.
            const btVector3 eye = u.center();
            raw_ray ray(eye, eye + v * 15.0f, wall_group | floor_group);
            rw.world.rayTest(eye, eye + v * 15.0f, ray);
            if (!ray.hasHit()) ++seen;
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), eye + v));
            // A new one for each walker, so the count and the last body do not carry over.
            touching_bodies touch;
            rw.world.contactTest(&probe, touch);
            seen += touch.count;
        }
    }
};

void physics_crowd_100(benchmark::State& state) {
    // Building the scene also runs its 300 settling steps, which stay outside the timed loop.
    engine_crowd scene;
    for (auto _ : state) scene.w.step(frame);
    benchmark::DoNotOptimize(scene.events);
}
// Timed by the wall clock, so any work done off the main thread counts as well. Its raw
// counterpart does the same, or the two times could not be compared.
BENCHMARK(physics_crowd_100)->Unit(benchmark::kMillisecond)->UseRealTime();

void physics_walkers_200(benchmark::State& state) {
    engine_walkers scene;
    for (auto _ : state) scene.w.step(frame);
}
BENCHMARK(physics_walkers_200)->Unit(benchmark::kMillisecond)->UseRealTime();

void physics_crowd_100_raw_bullet(benchmark::State& state) {
    raw_crowd scene;
    for (auto _ : state) scene.step();
    benchmark::DoNotOptimize(scene.events);
}
BENCHMARK(physics_crowd_100_raw_bullet)->Unit(benchmark::kMillisecond)->UseRealTime();

void physics_walkers_200_raw_bullet(benchmark::State& state) {
    raw_walkers scene;
    for (auto _ : state) scene.step();
    benchmark::DoNotOptimize(scene.seen);
}
BENCHMARK(physics_walkers_200_raw_bullet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace physics_bench

namespace {

// ---- Frame loop ----

// Overrides no hook: the loop should cost next to nothing for it.
struct empty_component : engine::component {};

constexpr int frame_loop_components = 10000;
constexpr float frame_loop_dt = 1.0f / 60.0f;

// Overrides every per-frame hook: the loop's own cost per visit shows beside the plain vector.
struct ticking_component : engine::component {
    int ticks = 0;
    void fixed_update() override { ++ticks; }
    void update() override { ++ticks; }
    void late_update() override { ++ticks; }
};

// 10,000 components on leaves `depth` levels down (the top level counts as one), under
// 100 top-level trees; one fixed step per frame.
template <class C>
void frame_loop_10k(benchmark::State& state, int depth) {
    engine::world w;
    w.set_fixed_delta_time(frame_loop_dt);
    constexpr int trees = 100;
    for (int t = 0; t < trees; ++t) {
        engine::object* branch = &w.create_object("tree");
        // Levels 2 to depth - 1 are a single chain of branches. At depth 6 that is the tree, four
        // branches and then the leaves on level 6; at depth 2 the leaves hang from the tree
        // itself.
        for (int level = 2; level < depth; ++level) branch = &branch->create_child("branch");
        for (int i = 0; i < frame_loop_components / trees; ++i) {
            // At depth 1 the leaves are top-level objects themselves, and the 100 trees stay
            // beside them without children.
            engine::object& leaf = depth > 1 ? branch->create_child("leaf") : w.create_object("leaf");
            leaf.add_component<C>();
        }
    }
    w.step(frame_loop_dt);  // start everything before measuring
    for (auto _ : state) w.step(frame_loop_dt);
    state.SetLabel("per frame");
}

void frame_loop_empty_10k_depth1(benchmark::State& state) { frame_loop_10k<empty_component>(state, 1); }
void frame_loop_empty_10k_depth6(benchmark::State& state) { frame_loop_10k<empty_component>(state, 6); }
void frame_loop_empty_10k_depth12(benchmark::State& state) { frame_loop_10k<empty_component>(state, 12); }
void frame_loop_ticking_10k_depth6(benchmark::State& state) { frame_loop_10k<ticking_component>(state, 6); }
void frame_loop_ticking_10k_depth12(benchmark::State& state) { frame_loop_10k<ticking_component>(state, 12); }

// The same hook calls through a plain vector of components.
template <class C>
void frame_loop_plain_vector(benchmark::State& state) {
    // These components belong to no object and no world, so a type measured here must not use its
    // owner or its world in a hook.
    std::vector<std::unique_ptr<engine::component>> components;
    for (int i = 0; i < frame_loop_components; ++i) components.push_back(std::make_unique<C>());
    for (auto _ : state) {
        // One pass per hook over the whole vector, not three hooks per component: 30,000 virtual
        // calls a frame.
        for (auto& c : components) c->fixed_update();
        for (auto& c : components) c->update();
        for (auto& c : components) c->late_update();
        // Makes the compiler treat the tick counters as read, so their writes are not dropped.
        benchmark::ClobberMemory();
    }
    state.SetLabel("per frame");
}

void frame_loop_plain_vector_10k(benchmark::State& state) { frame_loop_plain_vector<empty_component>(state); }
void frame_loop_plain_vector_ticking_10k(benchmark::State& state) {
    frame_loop_plain_vector<ticking_component>(state);
}

BENCHMARK(frame_loop_empty_10k_depth1)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop_empty_10k_depth6)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop_empty_10k_depth12)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop_plain_vector_10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop_ticking_10k_depth6)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop_ticking_10k_depth12)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop_plain_vector_ticking_10k)->Unit(benchmark::kMicrosecond);
// The loop's cost shows beside hooks that do work; empty components cost next to nothing on
// either side, so their ratio reads noise.
const bench::ratio_pair frame_loop_ticking_depth6{"frame_loop_ticking_10k_depth6",
                                           "frame_loop_plain_vector_ticking_10k"};
const bench::ratio_pair frame_loop_ticking_depth12{"frame_loop_ticking_10k_depth12",
                                            "frame_loop_plain_vector_ticking_10k"};

// The strings repeat the names of the benchmark functions and the compiler cannot check them, so
// renaming a function means changing its pair too. The measured side comes first, the one it is
// held against second.
const bench::ratio_pair bus_pair{"bus_500x200", "bus_500x200_plain_loop"};
// The two root pairs are held against the bus itself and not the plain loop, so their ratio shows
// what the root adds to a dispatch.
const bench::ratio_pair bus_root_off_pair{"bus_500x200_root_developer_off", "bus_500x200"};
const bench::ratio_pair bus_root_on_pair{"bus_500x200_root_developer_on", "bus_500x200"};
const bench::ratio_pair tables_pair{"tables_full_load", "tables_parse_only"};
const bench::ratio_pair physics_crowd_pair{"physics_crowd_100", "physics_crowd_100_raw_bullet"};
const bench::ratio_pair physics_walkers_pair{"physics_walkers_200", "physics_walkers_200_raw_bullet"};

}  // namespace

// Stands in the place of BENCHMARK_MAIN(), passing on the command line and returning the exit
// code.
int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv); }
