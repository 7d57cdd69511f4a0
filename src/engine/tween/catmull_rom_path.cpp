/*
 * Measures the curve once, at construction, into a table of running lengths, then uses that table
 * to walk it evenly. `point_at` searches the table for a length and hands the matching span and
 * parameter to `span_point`, which also produced the measuring samples. The table starts at 0,
 * never decreases and has `resolution` entries per span after the first, so an index alone tells
 * the span.
 */
#include "engine/tween/catmull_rom_path.h"

#include <algorithm>

namespace engine {

catmull_rom_path::catmull_rom_path(std::vector<glm::vec3> points, int resolution)
    : m_points(std::move(points)), m_resolution(resolution) {
    // Needs at least one point, since the subtraction is unsigned. A single point gives no spans
    // and a table of just 0.
    const std::size_t spans = m_points.size() - 1;
    const std::size_t samples = spans * static_cast<std::size_t>(m_resolution);
    m_lengths.reserve(samples + 1);
    m_lengths.push_back(0.0f);
    glm::vec3 last = m_points.front();
    for (std::size_t i = 1; i <= samples; ++i) {
        // Counting from i - 1 puts a span's last sample at t = 1 of that span, not t = 0 of the
        // next, which for the final sample would not exist. At resolution 4, i = 4 is span 0 at t
        // = 1 and i = 5 is span 1 at t = 0.25.
        const std::size_t span = (i - 1) / static_cast<std::size_t>(m_resolution);
        const float t = static_cast<float>(i - span * static_cast<std::size_t>(m_resolution)) /
                        static_cast<float>(m_resolution);
        const glm::vec3 p = span_point(span, t);
        m_lengths.push_back(m_lengths.back() + glm::distance(last, p));
        last = p;
    }
}

glm::vec3 catmull_rom_path::span_point(std::size_t span, float t) const {
    const std::size_t last = m_points.size() - 1;
    const glm::vec3& p0 = m_points[span == 0 ? 0 : span - 1];
    const glm::vec3& p1 = m_points[span];
    const glm::vec3& p2 = m_points[span + 1];
    const glm::vec3& p3 = m_points[std::min(span + 2, last)];
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

glm::vec3 catmull_rom_path::point_at(float fraction) const {
    const float total = length();
    // A positive total also means the table has at least two entries, which the piece lookup below
    // relies on.
    if (total <= 0.0f || fraction >= 1.0f) return m_points.back();
    if (fraction <= 0.0f) return m_points.front();
    // The measuring piece holding that length, then the same share of its span's parameter.
    const float walked = fraction * total;
    // The first entry above `walked` ends the piece, so the one before starts it. With lengths 0,
    // 2, 5 and 3 walked, that is piece 1 with a share of 1/3.
    const auto above = std::upper_bound(m_lengths.begin(), m_lengths.end(), walked);
    // Rounding can put `walked` on the total itself: that is still the last piece.
    const std::size_t piece =
        std::min(static_cast<std::size_t>(above - m_lengths.begin()) - 1, m_lengths.size() - 2);
    const float piece_length = m_lengths[piece + 1] - m_lengths[piece];
    const float share = piece_length > 0.0f ? (walked - m_lengths[piece]) / piece_length : 0.0f;
    const std::size_t res = static_cast<std::size_t>(m_resolution);
    const std::size_t span = piece / res;
    // At resolution 4, piece 5 with a share of 0.5 is span 1 at t = 1.5 / 4 = 0.375.
    return span_point(span, (static_cast<float>(piece % res) + share) / static_cast<float>(res));
}

}  // namespace engine
