/*
 * Keeps Bullet's picture of the colliders in step with their objects, and answers rays, casts,
 * overlaps, sweeps and trigger events from it. Each query first syncs if the frame is new or
 * something is marked dirty, then walks the solid tree and, when its filter lets triggers in, the
 * trigger tree. Solid colliders are also held in a grid, which the sweeps of moving bodies search
 * in place of the tree. Serials handed out at registration order the results and name the trigger
 * pairs, while body stamps tell whether a collider is in a state seen before. Changes of shape or
 * trigger kind take the body out of its world and put it back, so tree, grid and stamp stay in
 * agreement.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/object.h"
#include "engine/physics/narrow_phase.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

// Surfaces up to a tenth of a millimetre apart count as touching, in overlap queries and trigger
// pairs alike.
constexpr float contact_slop = 1e-4f;

// The root itself counts as inside. The cost grows with the depth of the object, as this climbs
// parent by parent.
bool in_hierarchy(const object& o, const object* root) {
    for (const object* p = &o; p; p = p->parent())
        if (p == root) return true;
    return false;
}

// Hits of a ray: every one into `all`, or else the nearest in `best`.
struct ray_collector : btCollisionWorld::RayResultCallback {
    ray_collector(const collider_filter& f, glm::vec3 origin, glm::vec3 end, std::vector<raycast_hit>* every)
        : filter(f), from(origin), to(end), all(every) {}
    // Bullet asks this in its own tests; trace_ray asks it by hand, because walk_ray hands over
    // whatever box the ray crosses.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const collider* c = collider_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && filter.accepts(*c);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        const btVector3 n = normal_in_world
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return take(r.m_collisionObject, r.m_hitFraction, to_glm(n));
    }
    // Keeps a hit unless the ray starts inside its collider; returns the fraction later hits
    // must beat.
    btScalar take(const btCollisionObject* o, float f, glm::vec3 n) {
        collider* c = collider_of(o);
        // The limit is returned unchanged, so a collider around the ray's start does not hide the
        // ones farther along.
        if (!c || c->contains(from)) return m_closestHitFraction;
        // The fraction is of the whole ray: 0.25 of a ray 20 long is a hit at distance 5.
        const raycast_hit hit{c, &c->owner(), from + (to - from) * f, glm::normalize(n),
                              glm::length(to - from) * f};
        m_collisionObject = o;
        // When collecting everything the limit stays at its starting value, otherwise a near hit
        // would cut off the farther ones.
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        if (!best || hit.distance < best->distance) best = hit;
        // Lowering the limit lets Bullet and trace_ray drop hits beyond this one, in the second
        // tree as well as the first.
        m_closestHitFraction = f;
        return f;
    }
    collider_filter filter;
    glm::vec3 from, to;
    std::vector<raycast_hit>* all;
    std::optional<raycast_hit> best;
};

// Hits of a swept shape: every one into `all`, or else the nearest in `best`.
struct sweep_collector : btCollisionWorld::ConvexResultCallback {
    // The list of colliders to skip is held by pointer, so it must outlive the collector and stay
    // unchanged during the cast.
    sweep_collector(const collider_filter& f, glm::vec3 m, std::vector<sweep_hit>* every,
                    const std::vector<collider*>* starts_in = nullptr)
        : filter(f), motion(m), all(every), skip(starts_in) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        collider* c = collider_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && filter.accepts(*c) && (!skip || std::find(skip->begin(), skip->end(), c) == skip->end());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        const btVector3 n = normal_in_world
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return take(r.m_hitCollisionObject, r.m_hitFraction, to_glm(r.m_hitPointLocal), n);
    }
    // Keeps a hit unless it recedes (when asked); returns the fraction later hits must beat.
    btScalar take(const btCollisionObject* o, float fraction, glm::vec3 point, btVector3 n) {
        collider* c = collider_of(o);
        if (!c) return m_closestHitFraction;
        // The normal points out of the obstacle, so a dot product of zero or more means moving
        // away or along it. Walking with motion (1,0,0) over a floor with normal (0,1,0) gives 0,
        // and the floor does not stop the move.
        if (skip_receding && n.dot(to_bt(motion)) >= 0.0f) return m_closestHitFraction;
        // Bullet's normalize divides by the length, so a zero normal is passed on as it is.
        if (n.length2() > 0.0f) n.normalize();
        const sweep_hit hit{c, fraction, point, to_glm(n)};
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        if (!best || hit.fraction < best->fraction) best = hit;
        m_closestHitFraction = fraction;
        return fraction;
    }
    collider_filter filter;
    glm::vec3 motion;
    std::vector<sweep_hit>* all;
    const std::vector<collider*>* skip;  // colliders the swept shape starts in
    bool skip_receding = false;
    std::optional<sweep_hit> best;
};

// Gathers the colliders in contact with a probe into the caller's list, which is not cleared here,
// so one collector can run over both worlds.
struct contact_collector : btCollisionWorld::ContactResultCallback {
    contact_collector(const collider_filter& f, const btCollisionObject& p, std::vector<collider*>& out)
        : filter(f), probe(&p), found(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const collider* c = collider_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && filter.accepts(*c);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points that are still a little apart; those beyond the slop are not
        // a touch.
        if (cp.getDistance() > contact_slop) return 0;
        // Bullet may pass the pair in either order, so the side that is not the probe is picked
        // out.
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        // One pair can yield several contact points, and the collider is to be listed once.
        if (collider* c = collider_of(other); c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
    collider_filter filter;
    const btCollisionObject* probe;
    std::vector<collider*>& found;
};

// Hits at equal distance keep the order in which they were found.
template <class Hit>
void sort_by_distance(std::vector<Hit>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
}

enum class trigger_event { enter, stay, exit };

// Calls the hooks on the components of self's object, with other as the argument. The receivers
// are fixed before the first call, so a component that a hook adds does not hear this event.
void deliver_trigger(trigger_event event, collider& self, collider& other) {
    // Stay goes out for every touching pair each step, and most components have no ear for it
    // (a list left empty allocates nothing).
    std::vector<weak<component>> receivers;
    for (const auto& c : self.owner().components())
        if (event != trigger_event::stay || c->hears_trigger_stay()) receivers.emplace_back(c.get());
    for (auto& h : receivers) {
        component* c = h.get();
        // An earlier hook in this loop may have destroyed or disabled the component; the weak
        // handle then gives null or the check fails.
        if (!c || !c->is_active_and_enabled()) continue;
        switch (event) {
            case trigger_event::enter: c->on_trigger_enter(other); break;
            case trigger_event::stay: c->on_trigger_stay(other); break;
            case trigger_event::exit: c->on_trigger_exit(other); break;
        }
    }
}

}  // namespace

// The climb through the parents comes last because it is the dearest test, and it is left out when
// no hierarchy is excluded.
bool collider_filter::accepts(const collider& c) const {
    // Most queries take every layer: they need not read the collider's object.
    if (mask != all_layers && !(mask & layer_bit(c.owner().layer()))) return false;
    if (c.is_trigger() && !triggers) return false;
    return !exclude_hierarchy || !in_hierarchy(c.owner(), exclude_hierarchy);
}

// The body gets its shape and place in sync before it enters the world, since the tree needs a box
// to file it under. Appending at the end with a rising serial keeps the list sorted, which
// registered() relies on.
void physics_world::impl::add(collider& c) {
    c.m_serial = next_serial++;
    // A scale that sync cannot produce, as it takes absolute values, so the first sync builds the
    // shape.
    c.m_shape_scale = glm::vec3(-1.0f);
    c.m_body = std::make_unique<btCollisionObject>();
    c.m_body->setUserPointer(&c);
    body_renewed(c);
    sync(c);
    enter_world(c);
    colliders.push_back(&c);
}

// The body leaves the world while its shape still exists, and it is freed before the shape it
// points to.
void physics_world::impl::remove(collider& c) {
    if (c.m_body) leave_world(c);
    std::erase(colliders, &c);
    c.m_body.reset();
    c.m_shape.reset();
}

// Ends in one of three ways: a new scale or absent shape rebuilds the shape, an unchanged
// placement does nothing more, and a changed one moves the body and refreshes its box in tree and
// grid.
void physics_world::impl::sync(collider& c) {
    const transform& t = c.owner().get_transform();
    c.m_synced_version = t.world_version();
    c.m_needs_sync = false;
    // A mirrored object scaled (-2,1,1) gets the same shape as one scaled (2,1,1).
    const glm::vec3 scale = glm::abs(t.lossy_scale());
    const btTransform placed(to_bt(c.upright() ? glm::quat(1, 0, 0, 0) : t.rotation()),
                             to_bt(t.transform_point(c.m_center)));
    const bool in_world = c.m_body->getBroadphaseHandle() != nullptr;
    if (scale != c.m_shape_scale || !c.m_shape) {
        // Out of the tree and grid before the next line frees the old shape, and back in below so
        // both take the new shape's box.
        if (in_world) leave_world(c);
        c.m_shape = c.make_shape(scale);
        c.m_shape_scale = scale;
        body_renewed(c);
        c.m_body->setCollisionShape(c.m_shape.get());
        c.m_body->setWorldTransform(placed);
        if (in_world) enter_world(c);
        return;
    }
    const btTransform& now = c.m_body->getWorldTransform();
    // The comparison is exact. The transform's version can change without the collider ending up
    // elsewhere, and then the body keeps its stamp and box.
    if (placed.getOrigin() == now.getOrigin() && placed.getBasis() == now.getBasis()) return;
    // Has to come before setWorldTransform: now refers to the body's own transform, which that
    // call overwrites.
    body_moved(c, now, placed);
    c.m_body->setWorldTransform(placed);
    if (in_world) {
        // The world's box first, then boxed(), which copies that box into the grid.
        world_of(c).updateSingleAabb(c.m_body.get());
        boxed(c);
    }
}

// The grid is told second because own_box reads the proxy that addCollisionObject creates.
void physics_world::impl::enter_world(collider& c) {
    world_of(c).addCollisionObject(c.m_body.get());
    boxed(c);
}

// The trigger flag must still be the one the body entered with, since it picks the world and tells
// whether the grid holds the body.
void physics_world::impl::leave_world(collider& c) {
    if (!c.is_trigger()) solids.remove(*c.m_body);
    world_of(c).removeCollisionObject(c.m_body.get());
}

void physics_world::impl::boxed(collider& c) {
    if (c.is_trigger()) return;
    solids.place(*c.m_body, c.m_serial, own_box(*c.m_body), detail::obstacle_of(*c.m_body));
}

// Collects candidates around the whole way, from the gathered leaves if they cover it or from the
// grid otherwise, and tests each for the nearest hit. Besides hits it drops surfaces the motion
// runs along or away from.
std::optional<sweep_hit> physics_world::impl::sweep(const btConvexShape& shape, const btTransform& from,
                                                    glm::vec3 motion, const collider_filter& filter) {
    // Compares squared length, so motions shorter than about 1e-6 hit nothing.
    if (glm::dot(motion, motion) < 1e-12f) return std::nullopt;
    sweep_collector cb(filter, motion, nullptr);
    cb.skip_receding = true;
    btTransform to = from;
    to.setOrigin(from.getOrigin() + to_bt(motion));
    // The candidates are what the box around the whole way overlaps (a step's way is short);
    // our narrow phase where it answers, Bullet's elsewhere.
    btVector3 lo, hi, to_lo, to_hi;
    shape.getAabb(from, lo, hi);
    shape.getAabb(to, to_lo, to_hi);
    lo.setMin(to_lo);
    hi.setMax(to_hi);
    const glm::vec3 start = to_glm(from.getOrigin());
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    const bool exact_mover = detail::sweeps_exactly(shape, from);
    // Bullet's branch reports into the collector by itself. Ours hands its hit to take(), so both
    // go through the same receding test and the same limit.
    auto meet = [&](btCollisionObject& o, const detail::obstacle& seen) {
        if (!exact_mover || !detail::sweeps_exactly(seen)) {
            btCollisionWorld::objectQuerySingle(&shape, from, to, &o, o.getCollisionShape(), o.getWorldTransform(),
                                                cb, 0.0f);
            return;
        }
        const auto hit = detail::sweep_capsule(static_cast<const btCapsuleShape&>(shape), start, motion, seen);
        // The comparison is strict: of two hits at the same fraction, the candidate met first
        // stays.
        if (hit && hit->fraction < cb.m_closestHitFraction) cb.take(&o, hit->fraction, hit->point, to_bt(hit->normal));
    };
    // The gathered leaves were picked by their own filter and box, so both must fit: a sweep
    // poking out of the box could miss a neighbour that was not collected.
    if (gathered.held && gathered.filter == filter && gathered.box.Contain(box)) {
        for (const auto* leaf : gathered.leaves)
            if (Intersect(leaf->box, box)) meet(*leaf->object, leaf->shape);
        return cb.best;
    }
    // Records that the gathered leaves no longer account for everything this move has looked at.
    if (gathered.held) gathered.walked = true;
    solids.query(box, sweep_entries);
    for (const auto* e : sweep_entries)
        if (cb.needsCollision(e->object->getBroadphaseHandle())) meet(*e->object, e->shape);
    // The grid holds no triggers, so these come from their tree and their shape is read afresh.
    // The tree's leaves are larger than the bodies' boxes, hence the second box test.
    if (filter.triggers)
        detail::walk_box(trigger_broadphase, lo, hi, [&](btCollisionObject& o) {
            if (Intersect(own_box(o), box) && cb.needsCollision(o.getBroadphaseHandle()))
                meet(o, detail::obstacle_of(o));
        });
    return cb.best;
}

void physics_world::impl::gather(const btVector3& lo, const btVector3& hi, const collider_filter& filter) {
    // With triggers accepted nothing is held, and each later sweep searches for itself.
    gathered.held = !filter.triggers;  // triggers live in the other tree
    gathered.walked = false;
    gathered.filter = filter;
    gathered.box = btDbvtVolume::FromMM(lo, hi);
    gathered.leaves.clear();
    if (!gathered.held) return;
    // The entries are kept by pointer, so the grid must not change until the gathered leaves are
    // released.
    solids.query(gathered.box, gather_entries);
    for (const auto* e : gather_entries)
        if (const auto* c = static_cast<const collider*>(e->user); c && filter.accepts(*c))
            gathered.leaves.push_back(e);
}

// The body must be in a world, as the box is read from its proxy.
btDbvtVolume physics_world::impl::own_box(const btCollisionObject& o) {
    const btBroadphaseProxy& proxy = *o.getBroadphaseHandle();
    return btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax);
}

namespace {
// Bit for bit (Bullet's own comparison reads a vector's unused fourth lane too).
bool same(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0; }

// Four groups of three: entry 3*i+k is part k of group i, so the middle row of the rotation sits
// at 6 to 8. Leaving out Bullet's fourth lane lets body_moved compare whole placements by their
// bytes.
std::array<float, 12> placement_of(const btTransform& t) {
    std::array<float, 12> out;
    const btMatrix3x3& m = t.getBasis();
    const btVector3* parts[] = {&t.getOrigin(), &m[0], &m[1], &m[2]};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) out[static_cast<std::size_t>(3 * i + k)] = (*parts[i])[k];
    return out;
}
}  // namespace

// The kept earlier placement belonged to the old shape or proxy. Returning to it would not restore
// that state, so it is forgotten.
void physics_world::impl::body_renewed(collider& c) {
    c.m_body_stamp = next_body_stamp++;
    c.m_prior_stamp = 0;
}

// A body at A with stamp 5 moves to B and gets, say, 9, with 5 kept for A. Going back to A swaps
// them, so it is 5 again and 9 is kept for B. Moving on to a third place hands out a new stamp.
void physics_world::impl::body_moved(collider& c, const btTransform& from, const btTransform& to) {
    // A unit's move ends a skin above the ground and the snap after it puts it back where it
    // stood: back in the placement before, it is the body it was then.
    const std::array<float, 12> there = placement_of(to);
    // The bytes must match. A difference as small as the sign of a zero costs a fresh stamp, which
    // loses a chance of reuse but does not confuse two states.
    if (c.m_prior_stamp != 0 && std::memcmp(there.data(), c.m_prior_placement.data(), sizeof there) == 0) {
        std::swap(c.m_body_stamp, c.m_prior_stamp);
    } else {
        c.m_prior_stamp = c.m_body_stamp;
        c.m_body_stamp = next_body_stamp++;
    }
    // Done in both branches, so the kept placement belongs to the kept stamp.
    c.m_prior_placement = placement_of(from);
}

// The boxes are compared on three lanes, because the fourth carries nothing and may differ between
// equal boxes.
bool physics_world::impl::leaf_state::operator==(const leaf_state& o) const {
    return object == o.object && body_stamp == o.body_stamp && layer == o.layer &&
           same(own_box.Mins(), o.own_box.Mins()) && same(own_box.Maxs(), o.own_box.Maxs());
}

// Keeps the order of the gathered leaves, so two states can be compared entry by entry. The cast
// needs no null check, as gather() drops entries without a collider.
void physics_world::impl::gathered_state(std::vector<leaf_state>& out) const {
    out.clear();
    for (const auto* leaf : gathered.leaves) {
        const auto* c = static_cast<const collider*>(leaf->user);
        out.push_back({leaf->object, c->m_body_stamp, c->owner().layer(), leaf->box});
    }
}

// Whatever the list held before is lost. Both worlds add to the same list, and the sort then mixes
// solids and triggers by serial.
void physics_world::impl::touching_colliders(btCollisionObject& probe, const collider_filter& filter,
                                             std::vector<collider*>& out) {
    out.clear();
    contact_collector cb(filter, probe, out);
    for_worlds(filter, [&](btCollisionWorld& w) { w.contactTest(&probe, cb); });
    // Registration order, so results do not depend on the broadphase's tree.
    std::sort(out.begin(), out.end(),
              [](const collider* a, const collider* b) { return a->serial() < b->serial(); });
}

physics_world::physics_world(world& w) : m_world(w), m_impl(std::make_unique<impl>()) {}

// Colliders may outlive the world, so their pointers to it are cleared first. The second loop
// walks a copy because remove() erases from the list.
physics_world::~physics_world() {
    for (collider* c : m_impl->colliders) c->m_physics = nullptr;
    for (collider* c : std::vector<collider*>(m_impl->colliders)) m_impl->remove(*c);
}

void physics_world::sync_transforms() {
    // Only what moved, was resized or re-centred since its last sync.
    for (collider* c : m_impl->colliders)
        if (c->m_needs_sync || c->owner().get_transform().world_version() != c->m_synced_version)
            m_impl->sync(*c);
    // Marks the frame as done, so the queries that follow in it skip this walk until something
    // sets dirty again.
    m_impl->synced_frame = m_world.time().frame_count;
    m_impl->dirty = false;
}

namespace {
// The first query of a frame pays for the sync. A transform moved later in that frame is not
// noticed here by itself: dirty has to be set or the collider synced by hand.
void ensure_synced(physics_world& p, world& w) {
    auto& in = p.internals();
    if (in.dirty || in.synced_frame != w.time().frame_count) p.sync_transforms();
}

// The ray of a collector through the trees it may meet: our narrow phase where it answers,
// Bullet's elsewhere.
void trace_ray(physics_world::impl& in, ray_collector& cb) {
    const btVector3 from = to_bt(cb.from), to = to_bt(cb.to);
    const glm::vec3 motion = cb.to - cb.from;
    in.for_worlds(cb.filter, [&](btCollisionWorld& w) {
        detail::walk_ray(*w.getBroadphase(), from, to, [&](btCollisionObject& o) {
            if (!cb.needsCollision(o.getBroadphaseHandle())) return;
            const auto hit = detail::ray_against(cb.from, motion, o, cb);
            // Shapes given to Bullet return nothing here, as their hits reach the collector
            // through the last argument of ray_against. Rays starting inside are dropped, as in
            // take().
            if (hit && !hit->at_start && hit->fraction < cb.m_closestHitFraction)
                cb.take(&o, hit->fraction, hit->normal);
        });
    });
}

// An explicit collide wins over the world's setting, use_global follows it, and any other value
// leaves triggers out.
collider_filter make_filter(layer_mask mask, trigger_query triggers, bool global) {
    collider_filter f;
    f.mask = mask;
    f.triggers = triggers == trigger_query::collide || (triggers == trigger_query::use_global && global);
    return f;
}
}  // namespace

std::vector<raycast_hit> physics_world::raycast_all(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                                    layer_mask mask, trigger_query triggers) {
    std::vector<raycast_hit> hits;
    // Written as not greater than zero so that a distance that is not a number also ends here,
    // with no hits.
    if (glm::dot(direction, direction) < 1e-12f || !(max_distance > 0.0f)) return hits;
    ensure_synced(*this, m_world);
    // The cap allows an infinite distance: infinity times a zero component of the direction would
    // otherwise give an end point that is not a number.
    const glm::vec3 end = origin + glm::normalize(direction) * std::min(max_distance, 1e6f);
    ray_collector cb(make_filter(mask, triggers, m_queries_hit_triggers), origin, end, &hits);
    trace_ray(*m_impl, cb);
    sort_by_distance(hits);
    return hits;
}

// Same checks and path as raycast_all, but without a list the collector keeps the nearest hit and
// narrows the limit as it goes.
std::optional<raycast_hit> physics_world::raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                                  layer_mask mask, trigger_query triggers) {
    if (glm::dot(direction, direction) < 1e-12f || !(max_distance > 0.0f)) return std::nullopt;
    ensure_synced(*this, m_world);
    const glm::vec3 end = origin + glm::normalize(direction) * std::min(max_distance, 1e6f);
    ray_collector cb(make_filter(mask, triggers, m_queries_hit_triggers), origin, end, nullptr);
    trace_ray(*m_impl, cb);
    return cb.best;
}

// Equal end points give a zero direction, which raycast answers with no hit.
std::optional<raycast_hit> physics_world::linecast(glm::vec3 a, glm::vec3 b, layer_mask mask,
                                                   trigger_query triggers) {
    return raycast(a, b - a, glm::length(b - a), mask, triggers);
}

namespace {
// A shape swept from a placement: overlaps at the start for a zero-length cast, otherwise the
// hits along the way of everything the shape does not start in. With `all`, every collider's
// nearest hit goes there, nearest first; without, the nearest hit is returned.
std::optional<raycast_hit> cast_shape(physics_world::impl& in, btConvexShape& shape, const btTransform& start,
                                      glm::vec3 direction, float max_distance, const collider_filter& filter,
                                      std::vector<raycast_hit>* all) {
    // The probe is not added to a world. It serves just to ask what the shape overlaps where it
    // starts.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(start);
    // This is a buffer shared between queries, and the collector below points into it, so no other
    // query may run until the cast is finished.
    std::vector<collider*>& at_start = in.query_colliders;
    in.touching_colliders(probe, filter, at_start);
    const glm::vec3 origin = to_glm(start.getOrigin());
    auto overlap = [&](collider* c) {
        return raycast_hit{c, &c->owner(), c->closest_point(origin), glm::vec3(0.0f), 0.0f};
    };
    // Without a way to go, the overlaps themselves are the result, with distance 0 and a zero
    // normal. A single answer takes the front one, which has the lowest serial.
    if (!(max_distance > 0.0f) || glm::dot(direction, direction) < 1e-12f) {
        if (!all) return at_start.empty() ? std::nullopt : std::optional(overlap(at_start.front()));
        for (collider* c : at_start) all->push_back(overlap(c));
        return std::nullopt;
    }
    const glm::vec3 motion = glm::normalize(direction) * std::min(max_distance, 1e6f);
    in.query_sweeps.clear();
    sweep_collector cb(filter, motion, all ? &in.query_sweeps : nullptr, &at_start);
    btTransform end = start;
    end.setOrigin(start.getOrigin() + to_bt(motion));
    in.for_worlds(filter, [&](btCollisionWorld& w) { w.convexSweepTest(&shape, start, end, cb); });
    const float length = glm::length(motion);
    auto along = [&](const sweep_hit& h) {
        // Fractions become distances along the capped motion, so 0.5 of a cast of 10 gives 5.
        return raycast_hit{h.hit_collider, &h.hit_collider->owner(), h.point, h.normal, h.fraction * length};
    };
    if (!all) return cb.best ? std::optional(along(*cb.best)) : std::nullopt;
    // Hits already in the caller's list stay untouched. An index is kept because the appends may
    // move the list's storage.
    const auto first = all->size();
    for (const sweep_hit& h : in.query_sweeps) all->push_back(along(h));
    std::stable_sort(all->begin() + first, all->end(),
                     [](const raycast_hit& a, const raycast_hit& b) { return a.distance < b.distance; });
    // One hit per collider, its nearest.
    auto kept = all->begin() + first;
    // The hits are sorted, so the first seen of a collider is its nearest: A at 1, A at 2, B at 3
    // becomes A at 1, B at 3. The write position does not pass the read position, so this works in
    // place.
    for (auto it = kept; it != all->end(); ++it)
        if (std::none_of(all->begin() + first, kept,
                         [&](const raycast_hit& u) { return u.hit_collider == it->hit_collider; }))
            *kept++ = *it;
    all->erase(kept, all->end());
    return std::nullopt;
}

btTransform placed_at(glm::vec3 position, glm::quat orientation = glm::quat(1, 0, 0, 0)) {
    return btTransform(to_bt(orientation), to_bt(position));
}
}  // namespace

std::vector<raycast_hit> physics_world::sphere_cast_all(glm::vec3 origin, float radius, glm::vec3 direction,
                                                        float max_distance, layer_mask mask,
                                                        trigger_query triggers) {
    // cast_shape does not sync by itself, so each public cast does so first.
    ensure_synced(*this, m_world);
    // A zero or negative radius becomes a tiny sphere instead of a degenerate shape.
    btSphereShape shape(std::max(radius, 1e-4f));
    std::vector<raycast_hit> hits;
    cast_shape(*m_impl, shape, placed_at(origin), direction, max_distance,
               make_filter(mask, triggers, m_queries_hit_triggers), &hits);
    return hits;
}

std::optional<raycast_hit> physics_world::sphere_cast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                      float max_distance, layer_mask mask,
                                                      trigger_query triggers) {
    ensure_synced(*this, m_world);
    btSphereShape shape(std::max(radius, 1e-4f));
    return cast_shape(*m_impl, shape, placed_at(origin), direction, max_distance,
                      make_filter(mask, triggers, m_queries_hit_triggers), nullptr);
}

std::vector<raycast_hit> physics_world::box_cast_all(glm::vec3 center, glm::vec3 half_extents,
                                                     glm::vec3 direction, float max_distance,
                                                     glm::quat orientation, layer_mask mask,
                                                     trigger_query triggers) {
    ensure_synced(*this, m_world);
    // Signs are dropped and flat sides get a small thickness: (-1,0,2) becomes (1,0.0001,2).
    btBoxShape shape(to_bt(glm::max(glm::abs(half_extents), glm::vec3(1e-4f))));
    std::vector<raycast_hit> hits;
    cast_shape(*m_impl, shape, placed_at(center, orientation), direction, max_distance,
               make_filter(mask, triggers, m_queries_hit_triggers), &hits);
    return hits;
}

std::optional<raycast_hit> physics_world::box_cast(glm::vec3 center, glm::vec3 half_extents,
                                                   glm::vec3 direction, float max_distance,
                                                   glm::quat orientation, layer_mask mask,
                                                   trigger_query triggers) {
    ensure_synced(*this, m_world);
    btBoxShape shape(to_bt(glm::max(glm::abs(half_extents), glm::vec3(1e-4f))));
    return cast_shape(*m_impl, shape, placed_at(center, orientation), direction, max_distance,
                      make_filter(mask, triggers, m_queries_hit_triggers), nullptr);
}

std::vector<collider*> physics_world::overlap_sphere(glm::vec3 center, float radius, layer_mask mask,
                                                     trigger_query triggers) {
    ensure_synced(*this, m_world);
    std::vector<collider*> found;
    m_impl->touching_sphere(center, radius, make_filter(mask, triggers, m_queries_hit_triggers), found);
    return found;
}

std::vector<collider*> physics_world::overlap_box(glm::vec3 center, glm::vec3 half_extents,
                                                  glm::quat orientation, layer_mask mask,
                                                  trigger_query triggers) {
    ensure_synced(*this, m_world);
    btBoxShape shape(to_bt(glm::max(glm::abs(half_extents), glm::vec3(1e-4f))));
    // Shape and probe live on the stack, which is enough because the overlap test finishes before
    // returning.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(placed_at(center, orientation));
    std::vector<collider*> found;
    m_impl->touching_colliders(probe, make_filter(mask, triggers, m_queries_hit_triggers), found);
    return found;
}

// Costs as much as the full overlap query, as it collects every match before asking whether there
// is one.
bool physics_world::check_sphere(glm::vec3 center, float radius, layer_mask mask, trigger_query triggers) {
    return !overlap_sphere(center, radius, mask, triggers).empty();
}

bool physics_world::check_box(glm::vec3 center, glm::vec3 half_extents, glm::quat orientation,
                              layer_mask mask, trigger_query triggers) {
    return !overlap_box(center, half_extents, orientation, mask, triggers).empty();
}

// Syncing first gives the bodies current neighbours to move against, and the triggers are worked
// out after the bodies have stepped. The loop walks a copy, so a body added to the list meanwhile
// waits for the next step.
void physics_world::fixed_step(float dt) {
    sync_transforms();
    for (rigid_body* b : std::vector<rigid_body*>(m_impl->bodies)) b->step(*this, dt);
    m_impl->step_triggers(m_world);
}

// Refusing each pair keeps Bullet's pair caches empty, so moving a box costs no pair bookkeeping.
bool no_pairs::needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const { return false; }

// Both trees share one filter. It is declared before them and so is destroyed after them.
physics_world::impl::impl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pair_filter);
    trigger_broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pair_filter);
}

// The body leaves under the old flag and enters under the new one, because both calls choose the
// world by it. The serial stays the same; a collider not in a world just has its flag changed.
void physics_world::impl::change_trigger(collider& c, bool trigger) {
    const bool in_world = c.m_body && c.m_body->getBroadphaseHandle();
    if (in_world) leave_world(c);
    c.m_is_trigger = trigger;
    if (in_world) {
        body_renewed(c);
        enter_world(c);
    }
}

bool physics_world::impl::moving(collider& c) {
    // The answer is worked out once per step and kept on the collider. Steps count from 1, so a
    // new collider's 0 does not pass for a current answer.
    if (c.m_moving_step != step_count) {
        c.m_moving_step = step_count;
        c.m_moving = c.moves_itself();
        // Climbs from the collider's own object, so a collider several levels below a rigid body
        // counts as moving too.
        for (const object* o = &c.owner(); o && !c.m_moving; o = o->parent())
            c.m_moving = std::binary_search(movers.begin(), movers.end(), o);
    }
    return c.m_moving;
}

namespace {
// Whether a sphere touches another collider's shape, worked out exactly; nothing for shapes
// our narrow phase does not know.
std::optional<bool> sphere_touches(const btCollisionObject& sphere, const btCollisionObject& other) {
    // The caller has already checked that the first object holds a sphere; the cast does not check
    // again.
    const auto& s = static_cast<const btSphereShape&>(*sphere.getCollisionShape());
    return detail::sphere_touches(to_glm(sphere.getWorldTransform().getOrigin()), s.getRadius(), other,
                                  contact_slop);
}

// Remembers whether Bullet found a contact point within the slop, for pairs our exact tests do not
// cover.
struct touch_test : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= contact_slop) touching = true;
        return 0;
    }
};
}  // namespace

// Finds the pairs touching now, compares them with those of the last step, and delivers exits,
// then enters, then stays. All the pairs are settled before the first hook runs.
void physics_world::impl::step_triggers(const world& w) {
    ++step_count;
    movers.clear();
    for (const rigid_body* b : bodies) movers.push_back(&b->owner());  // enabled ones only
    for (const collider* c : colliders)
        if (c->moves_itself()) movers.push_back(&c->owner());
    // Sorted by address for the binary search in moving(). An object listed twice does no harm
    // there.
    std::sort(movers.begin(), movers.end());

    // Whether a trigger and another collider touch: boxes first, then one side must move,
    // then the exact test.
    auto touches = [&](collider& t, collider& other) {
        btCollisionObject* oa = t.body();
        btCollisionObject* ob = other.body();
        const btBroadphaseProxy* pa = oa->getBroadphaseHandle();
        const btBroadphaseProxy* pb = ob->getBroadphaseHandle();
        // The trees offer neighbours by enlarged leaves, so the bodies' own boxes rule out many
        // pairs before the dearer tests.
        if (!TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax)) return false;
        if (!moving(t) && !moving(other)) return false;
        if (oa->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
            if (const auto exact = sphere_touches(*oa, *ob)) return *exact;
        if (ob->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
            if (const auto exact = sphere_touches(*ob, *oa)) return *exact;
        touch_test touch;
        // The pair test works on the two objects directly, so it does not matter that the trigger
        // is filed in the other world.
        collision_world.contactPairTest(oa, ob, touch);
        return touch.touching;
    };
    struct collect : btBroadphaseAabbCallback {
        std::vector<const btBroadphaseProxy*>* out = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            out->push_back(proxy);
            return true;
        }
    };
    // Each trigger meets what its box overlaps in both trees, once a step: every solid
    // collider and the triggers registered after it, so each pair is keyed (trigger, other)
    // once. Walking triggers in serial order and sorting each one's partners keeps the whole
    // list sorted.
    now.clear();
    for (collider* t : colliders) {
        if (!t->is_trigger()) continue;
        const btBroadphaseProxy* box = t->body()->getBroadphaseHandle();
        near_trigger.clear();
        collect cb;
        cb.out = &near_trigger;
        broadphase.aabbTest(box->m_aabbMin, box->m_aabbMax, cb);
        trigger_broadphase.aabbTest(box->m_aabbMin, box->m_aabbMax, cb);
        const auto first = now.size();
        for (const btBroadphaseProxy* p : near_trigger) {
            collider* other = collider_of(static_cast<const btCollisionObject*>(p->m_clientObject));
            // For triggers 3 and 7 the pair is taken while walking 3 and skipped while walking 7.
            // Equality drops the trigger itself, which its own box finds.
            if (other->is_trigger() && other->serial() <= t->serial()) continue;
            if (&other->owner() != &t->owner() && touches(*t, *other))
                now.push_back({t->serial(), other->serial()});
        }
        std::sort(now.begin() + static_cast<std::ptrdiff_t>(first), now.end());
    }
    left.clear();
    entered.clear();
    // Both lists must be sorted for this. If (2,5) and (2,8) touched before and (2,8) and (4,9)
    // touch now, then (2,5) has left and (4,9) has entered.
    std::set_difference(touching.begin(), touching.end(), now.begin(), now.end(), std::back_inserter(left));
    std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(),
                        std::back_inserter(entered));
    // The new list is in place before the events go out; the old one stays behind as a buffer for
    // the next step.
    std::swap(touching, now);
    // Events go out by the lower serial of each pair, then the higher.
    for (auto* events : {&left, &entered}) {
        // A trigger 5 touching a solid 2 is stored as (5,2) and delivered as (2,5). The stored
        // list keeps the trigger first, as the next comparison needs.
        for (auto& p : *events)
            if (p.second < p.first) std::swap(p.first, p.second);
        std::sort(events->begin(), events->end());
    }

    // A hook may disable or destroy colliders: look both up again before each delivery.
    auto deliver = [this](trigger_event event, const serial_pair& p) {
        for (int side = 0; side < 2; ++side) {
            collider* a = registered(p.first);
            collider* b = registered(p.second);
            // A collider gone since the pair was found ends the delivery for both sides, and if
            // the first side's hook removes one, the second side hears nothing.
            if (!a || !b) return;
            if (side == 0)
                deliver_trigger(event, *a, *b);
            else
                deliver_trigger(event, *b, *a);
        }
    };
    for (const auto& p : left) deliver(trigger_event::exit, p);
    for (const auto& p : entered) deliver(trigger_event::enter, p);
    // Every pair still touching, the ones that just entered too, hears of it once a step. A
    // hook may change the list: walk a copy. Mostly nobody listens (a crowd's finders).
    if (!w.has_trigger_stay_listeners()) return;
    // This copy is reordered for delivery, while the touching list keeps its (trigger, other)
    // keys.
    staying = touching;
    for (auto& p : staying)
        if (p.second < p.first) std::swap(p.first, p.second);
    std::sort(staying.begin(), staying.end());
    for (const auto& p : staying) deliver(trigger_event::stay, p);
}

// Serials are not handed out twice, so an old one gives null and not a collider registered later.
collider* physics_world::impl::registered(std::uint64_t serial) const {
    // Colliders are registered in serial order and keep it.
    auto it = std::lower_bound(colliders.begin(), colliders.end(), serial,
                               [](const collider* c, std::uint64_t s) { return c->serial() < s; });
    return it != colliders.end() && (*it)->serial() == serial ? *it : nullptr;
}

void physics_world::impl::touching_sphere(glm::vec3 center, float radius, const collider_filter& filter,
                                          std::vector<collider*>& out) {
    out.clear();
    radius = std::max(radius, 1e-4f);
    // This shape and probe are for Bullet's fallback; the exact test needs just the centre and
    // radius.
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(placed_at(center));
    const btVector3 reach(radius, radius, radius);
    // A buffer shared by queries, so this must not run inside another one. Serials come from one
    // counter for both worlds, so the sort below does not get as far as comparing pointers.
    auto& found = query_by_serial;
    found.clear();
    for_worlds(filter, [&](btCollisionWorld& w) {
        detail::walk_box(*w.getBroadphase(), to_bt(center) - reach, to_bt(center) + reach,
                         [&](btCollisionObject& o) {
                             collider* c = collider_of(&o);
                             if (!c || !filter.accepts(*c)) return;
                             bool touches = false;
                             // The condition asks whether the exact test knows the shape, not
                             // whether it touches: an exact no is final and does not fall through
                             // to Bullet.
                             if (const auto exact = detail::sphere_touches(center, radius, o, contact_slop)) {
                                 touches = *exact;
                             } else {
                                 touch_test touch;
                                 w.contactPairTest(&probe, &o, touch);
                                 touches = touch.touching;
                             }
                             if (touches) found.emplace_back(c->serial(), c);
                         });
    });
    // Registration order, so results do not depend on the broadphase's tree; sorted by the
    // serial kept beside each, not read through the pointer at each comparison.
    std::sort(found.begin(), found.end());
    for (const auto& [serial, c] : found) out.push_back(c);
}

}  // namespace engine
