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

// The way out of a box's core for a point inside it: through the nearest face.
glm::vec3 out_of_core(glm::vec3 p, glm::vec3 h) {
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (h[i] - std::abs(p[i]) < h[axis] - std::abs(p[axis])) axis = i;
    glm::vec3 n(0.0f);
    n[axis] = p[axis] < 0.0f ? -1.0f : 1.0f;
    return n;
}

struct segment_gap {
    float distance;
    glm::vec3 on_segment, in_box;
};

// Nearest points of the segment a + s (b - a), 0 <= s <= 1, and the box -h..h. Between the
// values of s where the segment crosses the planes of the box's faces, the square distance
// is one quadratic in s (the same faces lie outside): its least value in each stretch.
segment_gap closest_segment_box(glm::vec3 a, glm::vec3 b, glm::vec3 h) {
    const glm::vec3 u = b - a;
    float cuts[8] = {0.0f, 1.0f};
    int count = 2;
    for (int i = 0; i < 3; ++i) {
        if (u[i] == 0.0f) continue;
        for (float side : {-1.0f, 1.0f})
            if (const float s = (side * h[i] - a[i]) / u[i]; s > 0.0f && s < 1.0f) cuts[count++] = s;
    }
    std::sort(cuts, cuts + count);
    segment_gap best{never, a, a};
    for (int k = 0; k + 1 < count; ++k) {
        const float lo = cuts[k], hi = cuts[k + 1];
        // The bound each axis is held to in this stretch, where it lies outside the box.
        const glm::vec3 mid = a + u * (0.5f * (lo + hi));
        float num = 0.0f, den = 0.0f;
        glm::vec3 bound(0.0f);
        bool outside[3];
        for (int i = 0; i < 3; ++i) {
            outside[i] = std::abs(mid[i]) > h[i];
            bound[i] = mid[i] < 0.0f ? -h[i] : h[i];
            if (!outside[i]) continue;
            num += (a[i] - bound[i]) * u[i];
            den += u[i] * u[i];
        }
        const float s = den > 0.0f ? std::clamp(-num / den, lo, hi) : lo;
        const glm::vec3 p = a + u * s;
        glm::vec3 q = p;
        for (int i = 0; i < 3; ++i)
            if (outside[i]) q[i] = bound[i];
        q = glm::clamp(q, -h, h);
        if (const float dist = glm::length(p - q); dist < best.distance) best = {dist, p, q};
    }
    return best;
}

// The shortest way to push a segment that cuts a box's core out of it: of the directions
// that can part them (the faces' normals, and the segment crossed with each edge), the one
// that needs the least push.
glm::vec3 way_out(glm::vec3 a, glm::vec3 b, glm::vec3 h) {
    glm::vec3 axes[6];
    int count = 0;
    const glm::vec3 u = b - a;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 e(0.0f);
        e[i] = 1.0f;
        axes[count++] = e;
        const glm::vec3 n = glm::cross(u, e);
        if (const float len = glm::length(n); len > 1e-6f * glm::length(u)) axes[count++] = n / len;
    }
    float least = never;
    glm::vec3 best(0.0f, 1.0f, 0.0f);
    for (int k = 0; k < count; ++k)
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 n = axes[k] * side;
            const float push = glm::dot(h, glm::abs(n)) - std::min(glm::dot(a, n), glm::dot(b, n));
            if (push < least) {
                least = push;
                best = n;
            }
        }
    return best;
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
    const float reach2 = glm::dot(motion, motion);
    if (reach2 < 1e-20f) return std::nullopt;
    // Farther off than the motion is long (with room for rounding): out of reach. Most of a
    // crowd's neighbours are.
    if (const float gap = dist - r; gap * gap > reach2 * 1.001f) return std::nullopt;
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
        return in_world(0.0f, o, out_of_core(o, h), true);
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

std::optional<point_cast> cast_segment(glm::vec3 a, glm::vec3 b, glm::vec3 motion, const rounded_box& box,
                                       float stop, float touch) {
    const glm::mat3 to_local = glm::transpose(box.basis);
    const glm::vec3 la = to_local * (a - box.center);
    const glm::vec3 lb = to_local * (b - box.center);
    const glm::vec3 d = to_local * motion;
    const glm::vec3& h = box.half;
    auto in_world = [&](float t, glm::vec3 core, glm::vec3 n, bool at_start) {
        return point_cast{t, box.center + box.basis * core, box.basis * n, at_start};
    };

    const segment_gap start = closest_segment_box(la, lb, h);
    if (start.distance <= box.radius + std::max(stop, touch)) {
        if (start.distance > 1e-7f)
            return in_world(0.0f, start.in_box, (start.on_segment - start.in_box) / start.distance, true);
        return in_world(0.0f, start.in_box, way_out(la, lb, h), true);
    }
    if (glm::dot(d, d) < 1e-20f) return std::nullopt;

    // They first touch by an end of the segment, by a corner of the box, or edge to edge
    // across the segment's middle; each is a cast of its own, the earliest wins.
    float best = never;
    glm::vec3 core(0.0f), normal(0.0f);
    const rounded_box local{glm::vec3(0.0f), glm::mat3(1.0f), h, box.radius};
    for (const glm::vec3& end : {la, lb})
        if (const auto hit = cast_point(end, d, local, stop, touch); hit && hit->fraction < best) {
            best = hit->fraction;
            core = hit->core;
            normal = hit->normal;
        }
    const rounded_segment moving{la, lb, box.radius};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 v((corner & 1) ? h.x : -h.x, (corner & 2) ? h.y : -h.y, (corner & 4) ? h.z : -h.z);
        // The corner seen from the segment moves the other way.
        if (const auto hit = cast_point(v, -d, moving, stop, touch); hit && hit->fraction < best) {
            best = hit->fraction;
            core = v;
            normal = -hit->normal;
        }
    }
    const float reach = box.radius + stop;
    const glm::vec3 u = lb - la;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        glm::vec3 along(0.0f);
        along[i] = 1.0f;
        glm::vec3 n = glm::cross(u, along);
        const float n_len = glm::length(n);
        // An edge parallel to the segment (or a segment of no length) meets it end first.
        if (!(n_len > 1e-6f * glm::length(u))) continue;
        n /= n_len;
        for (float sj : {-1.0f, 1.0f})
            for (float sk : {-1.0f, 1.0f}) {
                glm::vec3 e0(0.0f);
                e0[i] = -h[i];
                e0[j] = sj * h[j];
                e0[k] = sk * h[k];
                // Their lines' distance along n closes to the reach; already within it, the
                // first touch is by an end or a corner.
                const float gap = glm::dot(la - e0, n), closing = glm::dot(d, n);
                if (std::abs(gap) <= reach || gap * closing >= 0.0f) continue;
                const float t = (std::copysign(reach, gap) - gap) / closing;
                if (!(t >= 0.0f && t < best && t <= 1.0f)) continue;
                // The nearest points of the two lines then must lie inside both.
                const glm::vec3 w0 = la + d * t - e0;
                const float uu = glm::dot(u, u), uv = u[i], uw = glm::dot(u, w0), vw = w0[i];
                const float den = uu - uv * uv;
                const float s = (uv * vw - uw) / den, w = (uu * vw - uv * uw) / den;
                if (s <= 0.0f || s >= 1.0f || w <= 0.0f || w >= 2.0f * h[i]) continue;
                best = t;
                core = e0 + along * w;
                normal = gap > 0.0f ? n : -n;
            }
    }
    if (!(best <= 1.0f)) return std::nullopt;
    return in_world(best, core, normal, false);
}

}  // namespace engine::detail
