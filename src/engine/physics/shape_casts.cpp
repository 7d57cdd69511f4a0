#include "engine/physics/shape_casts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

constexpr float never = std::numeric_limits<float>::infinity();

// Entry time (in motions, may exceed 1) of a point that starts outside into a capsule from a
// to b of radius r; never when it misses.
float capsule_entry(glm::vec3 o, glm::vec3 d, glm::vec3 a, glm::vec3 b, float r) {
    const float dd = glm::dot(d, d);
    auto sphere_entry = [&](glm::vec3 c) {
        const glm::vec3 oc = o - c;
        const float half_b = glm::dot(d, oc);
        const float h = half_b * half_b - dd * (glm::dot(oc, oc) - r * r);
        if (h < 0.0f) return never;
        const float t = (-half_b - std::sqrt(h)) / dd;
        return t >= 0.0f ? t : never;
    };
    const glm::vec3 ba = b - a;
    const float baba = glm::dot(ba, ba);
    if (baba < 1e-14f) return sphere_entry(a);
    float best = std::min(sphere_entry(a), sphere_entry(b));
    // The round side: the infinite cylinder, kept where it lies between the ends.
    const glm::vec3 oa = o - a;
    const float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
    const float qa = baba * dd - bard * bard;
    if (qa > 1e-9f * baba * dd) {
        const float qb = baba * glm::dot(d, oa) - baoa * bard;
        const float qc = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
        const float h = qb * qb - qa * qc;
        if (h >= 0.0f) {
            const float t = (-qb - std::sqrt(h)) / qa;
            const float y = baoa + t * bard;
            if (t >= 0.0f && y > 0.0f && y < baba) best = std::min(best, t);
        }
    }
    return best;
}

// Any direction square to a segment, for a point lying on it.
glm::vec3 across(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 axis = b - a;
    glm::vec3 n = glm::cross(axis, glm::vec3(0.0f, 0.0f, 1.0f));
    if (glm::dot(n, n) < 1e-12f) n = glm::cross(axis, glm::vec3(1.0f, 0.0f, 0.0f));
    return glm::dot(n, n) < 1e-12f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::normalize(n);
}

}  // namespace

glm::vec3 closest_on_segment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < 1e-14f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

glm::vec3 closest_in_box(glm::vec3 p, const rounded_box& b) {
    const glm::vec3 local = glm::clamp(glm::transpose(b.basis) * (p - b.center), -b.half, b.half);
    return b.center + b.basis * local;
}

std::optional<point_cast> cast_point(glm::vec3 origin, glm::vec3 motion, const rounded_segment& s, float stop,
                                     float touch) {
    const float r = s.radius + stop;
    const glm::vec3 start_core = closest_on_segment(origin, s.a, s.b);
    const glm::vec3 out = origin - start_core;
    const float dist = glm::length(out);
    if (dist <= s.radius + std::max(stop, touch))
        return point_cast{0.0f, start_core, dist > 1e-7f ? out / dist : across(s.a, s.b), true};
    if (glm::dot(motion, motion) < 1e-20f) return std::nullopt;
    const float t = capsule_entry(origin, motion, s.a, s.b, r);
    if (!(t <= 1.0f)) return std::nullopt;
    const glm::vec3 p = origin + motion * t;
    const glm::vec3 core = closest_on_segment(p, s.a, s.b);
    return point_cast{t, core, glm::normalize(p - core), false};
}

std::optional<point_cast> cast_point(glm::vec3 origin, glm::vec3 motion, const rounded_box& b, float stop,
                                     float touch) {
    const float r = b.radius + stop;
    const glm::mat3 to_local = glm::transpose(b.basis);
    const glm::vec3 o = to_local * (origin - b.center);
    const glm::vec3 d = to_local * motion;
    const glm::vec3& h = b.half;
    auto in_world = [&](float t, glm::vec3 core, glm::vec3 n, bool at_start) {
        return point_cast{t, b.center + b.basis * core, b.basis * n, at_start};
    };

    const glm::vec3 q = glm::clamp(o, -h, h);
    const float dist = glm::length(o - q);
    if (dist <= b.radius + std::max(stop, touch)) {
        if (dist > 1e-7f) return in_world(0.0f, q, (o - q) / dist, true);
        // Inside the core: out through the nearest face.
        int axis = 0;
        for (int i = 1; i < 3; ++i)
            if (h[i] - std::abs(o[i]) < h[axis] - std::abs(o[axis])) axis = i;
        glm::vec3 n(0.0f);
        n[axis] = o[axis] < 0.0f ? -1.0f : 1.0f;
        return in_world(0.0f, o, n, true);
    }
    if (glm::dot(d, d) < 1e-20f) return std::nullopt;

    // The box grown square by the radius holds the rounded one: a miss of it is a miss, and an
    // entry through one of its faces' flat parts is the hit. Only entries by an edge or a
    // corner, or starts inside it, need the rounded edges.
    float enter = 0.0f, leave = 1.0f;
    int enter_axis = -1;
    for (int i = 0; i < 3; ++i) {
        const float lo = -h[i] - r, hi = h[i] + r;
        if (d[i] == 0.0f) {
            if (o[i] < lo || o[i] > hi) return std::nullopt;
            continue;
        }
        float t0 = (lo - o[i]) / d[i], t1 = (hi - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enter_axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    if (enter_axis >= 0) {
        const glm::vec3 p = o + d * enter;
        const int j = (enter_axis + 1) % 3, k = (enter_axis + 2) % 3;
        if (std::abs(p[j]) <= h[j] && std::abs(p[k]) <= h[k]) {
            glm::vec3 n(0.0f);
            n[enter_axis] = d[enter_axis] < 0.0f ? 1.0f : -1.0f;
            return in_world(enter, glm::clamp(p, -h, h), n, false);
        }
    }

    float best = never;
    glm::vec3 face_normal(0.0f);  // of the flat face hit first, if that is what was hit
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        // The flat face square to axis i that the point moves toward.
        if (d[i] != 0.0f) {
            const float side = d[i] < 0.0f ? 1.0f : -1.0f;
            const float t = (side * (h[i] + r) - o[i]) / d[i];
            if (t >= 0.0f && t < best) {
                const glm::vec3 p = o + d * t;
                if (std::abs(p[j]) <= h[j] && std::abs(p[k]) <= h[k]) {
                    best = t;
                    face_normal = glm::vec3(0.0f);
                    face_normal[i] = side;
                }
            }
        }
        // The four rounded edges along axis i (their ends are the rounded corners).
        for (float sj : {-1.0f, 1.0f})
            for (float sk : {-1.0f, 1.0f}) {
                glm::vec3 e0(0.0f);
                e0[j] = sj * h[j];
                e0[k] = sk * h[k];
                glm::vec3 e1 = e0;
                e0[i] = -h[i];
                e1[i] = h[i];
                if (const float t = capsule_entry(o, d, e0, e1, r); t < best) {
                    best = t;
                    face_normal = glm::vec3(0.0f);
                }
            }
    }
    if (!(best <= 1.0f)) return std::nullopt;
    const glm::vec3 p = o + d * best;
    const glm::vec3 core = glm::clamp(p, -h, h);
    // A sharp box (no radius) has its normal from the face alone.
    return in_world(best, core, face_normal != glm::vec3(0.0f) ? face_normal : glm::normalize(p - core),
                    false);
}

}  // namespace engine::detail
