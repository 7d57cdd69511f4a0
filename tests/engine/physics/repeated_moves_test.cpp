// A crowd wedged among still neighbours repeats its moves: a controller that finds its move and
// everything around it as they were last time ends the move as it did then. Two worlds built
// alike, one sweeping every move, must then stay alike bit for bit, hits included, while
// neighbours stop, start, turn into triggers, change layer or size, leave and come back, or
// step aside and back.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_scene.h"

namespace {

using namespace physics_test;

constexpr float frame = 0.02f;

struct recorded_hit {
    std::string collider;
    glm::vec3 point, normal, direction;
    float length;
};

// Walks toward the centre each frame (or stands) and keeps what its controller ran into. A
// snapping walker then puts its feet back on the floor, as units do: its move ends a skin above
// it, so each frame it leaves its place and comes back to it.
struct crowd_walker : engine::component, engine::controller_hit_receiver {
    float speed = 0.0f;
    bool snaps = false;
    std::vector<recorded_hit> hits;
    void update() override {
        auto* cc = owner().get_component<engine::character_controller>();
        glm::vec3 to = -get_transform().position();
        to.y = 0.0f;
        const float len = glm::length(to);
        cc->simple_move(len > 0.05f ? to / len * speed : glm::vec3(0.0f));
        if (snaps && cc->is_grounded()) {
            glm::vec3 feet = get_transform().position();
            feet.y = 0.0f;
            get_transform().set_position(feet);
            cc->sync_transform();
        }
    }
    void on_controller_collider_hit(const engine::controller_hit& hit) override {
        hits.push_back({hit.hit_collider->owner().name(), hit.point, hit.normal, hit.move_direction, hit.move_length});
    }
};

template <class T>
bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

struct crowd {
    engine::world w;
    std::vector<engine::object*> walkers;
    std::vector<engine::collider*> props;
    engine::collider* floor = nullptr;
    std::optional<glm::vec3> stood;  // where the first prop stood while it is aside
    explicit crowd(bool reuse) {
        w.service<engine::physics_world>().internals().reuse_moves = reuse;
        std::mt19937 rng(7);
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        floor = &box(w, "floor", {0, -0.5f, 0}, {30, 1, 30});
        // A ring of pillars and crates (some tilted) round the centre, and balls among them.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 0.52f;
            const glm::vec3 at(std::cos(a) * 2.5f, 0.5f, std::sin(a) * 2.5f);
            if (i % 3 == 0) {
                props.push_back(&sphere(w, "ball" + std::to_string(i), at, 0.35f));
            } else {
                auto& crate = box(w, "crate" + std::to_string(i), at, {0.6f, 1.0f, 0.6f});
                crate.owner().get_transform().set_rotation(
                    glm::angleAxis(uniform(0, 3.0f), glm::normalize(glm::vec3(0.0f, 1.0f, i % 3 == 1 ? 0.0f : 0.3f))));
                props.push_back(&crate);
            }
        }
        for (int i = 0; i < 48; ++i) {
            const float a = static_cast<float>(i) * 2.4f, r = 1.0f + 0.15f * static_cast<float>(i);
            engine::object& o = placed(w, "walker" + std::to_string(i), {std::cos(a) * r, 0.0f, std::sin(a) * r});
            auto& cc = o.add_component<engine::character_controller>();
            cc.set_center({0, 1, 0});
            cc.set_radius(uniform(0.3f, 0.5f));
            auto& walker = o.add_component<crowd_walker>();
            walker.speed = i % 6 == 0 ? 0.0f : uniform(1.0f, 3.0f);
            walker.snaps = i % 2 == 1;
            walkers.push_back(&o);
        }
    }
};

TEST(repeated_moves, a_crowd_replaying_its_still_moves_ends_every_move_as_one_that_sweeps) {
    crowd replaying(true), sweeping(false);
    std::mt19937 rng(11);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    for (int f = 0; f < 400; ++f) {
        // The same change in both worlds, now and then.
        const int event = f % 9 == 4 ? static_cast<int>(pick(9)) : -1;
        const std::size_t who = pick(48), what = pick(12);
        for (crowd* c : {&replaying, &sweeping}) {
            engine::object& walker = *c->walkers[who];
            engine::collider& prop = *c->props[what];
            switch (event) {
                case 0:  // a neighbour stops or starts
                    walker.get_component<crowd_walker>()->speed = f % 2 ? 0.0f : 2.0f;
                    break;
                case 1:  // a prop becomes a trigger, or solid again
                    prop.set_trigger(!prop.is_trigger());
                    break;
                case 2:  // a layer the walkers still meet
                    walker.set_layer(walker.layer() == 0 ? 4 : 0);
                    break;
                case 3:  // grows or shrinks in place
                    walker.get_component<engine::character_controller>()->set_radius(f % 2 ? 0.3f : 0.45f);
                    break;
                case 4:  // leaves the crowd for a frame or comes back
                    prop.set_enabled(!prop.enabled());
                    break;
                case 5:  // the ground under everyone changes layer
                    c->floor->owner().set_layer(c->floor->owner().layer() == 0 ? 5 : 0);
                    break;
                case 6:  // nudged by a hair
                    prop.owner().get_transform().set_position(prop.owner().get_transform().position() +
                                                              glm::vec3(1e-6f, 0.0f, 0.0f));
                    break;
                case 7: {  // pushed aside and put back before anyone moves
                    engine::transform& t = prop.owner().get_transform();
                    const glm::vec3 at = t.position();
                    t.set_position(at + glm::vec3(0.3f, 0.0f, 0.0f));
                    prop.sync_transform();
                    t.set_position(at);
                    break;
                }
                case 8: {  // the first prop steps aside for some frames, then back where it stood
                    engine::transform& t = c->props.front()->owner().get_transform();
                    if (c->stood) {
                        t.set_position(*c->stood);
                        c->stood.reset();
                    } else {
                        c->stood = t.position();
                        t.set_position(*c->stood + glm::vec3(0.0f, 0.0f, 0.3f));
                    }
                    break;
                }
                default:
                    break;
            }
        }
        replaying.w.step(frame);
        sweeping.w.step(frame);
        for (std::size_t i = 0; i < replaying.walkers.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(f) + ", walker " + std::to_string(i));
            const engine::object &a = *replaying.walkers[i], &b = *sweeping.walkers[i];
            const auto &ca = *a.get_component<engine::character_controller>(),
                       &cb = *b.get_component<engine::character_controller>();
            ASSERT_TRUE(same_bits(a.get_transform().position(), b.get_transform().position()));
            ASSERT_TRUE(same_bits(ca.velocity(), cb.velocity()));
            ASSERT_EQ(ca.last_collision_flags(), cb.last_collision_flags());
            ASSERT_EQ(ca.is_grounded(), cb.is_grounded());
            const auto ga = ca.ground_below(), gb = cb.ground_below();
            ASSERT_EQ(ga.has_value(), gb.has_value());
            if (ga) {
                ASSERT_TRUE(same_bits(ga->point, gb->point));
                ASSERT_EQ(ga->layer, gb->layer);
            }
            const auto &ha = a.get_component<crowd_walker>()->hits, &hb = b.get_component<crowd_walker>()->hits;
            ASSERT_EQ(ha.size(), hb.size());
            for (std::size_t h = 0; h < ha.size(); ++h) {
                ASSERT_EQ(ha[h].collider, hb[h].collider);
                ASSERT_TRUE(same_bits(ha[h].point, hb[h].point));
                ASSERT_TRUE(same_bits(ha[h].normal, hb[h].normal));
                ASSERT_TRUE(same_bits(ha[h].direction, hb[h].direction));
                ASSERT_TRUE(same_bits(ha[h].length, hb[h].length));
            }
        }
    }
    // The replay was taken often, and never where the other world did not have it.
    EXPECT_GT(replaying.w.service<engine::physics_world>().internals().reused_moves, 2000u);
    EXPECT_EQ(sweeping.w.service<engine::physics_world>().internals().reused_moves, 0u);
}

}  // namespace
