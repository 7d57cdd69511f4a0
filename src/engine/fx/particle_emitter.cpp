/*
 * Registers the emitter, names its stored fields and keeps a fractional particle count up to date
 * each frame.
 */
#include "engine/fx/particle_emitter.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

static const register_component<particle_emitter> registration{"particle_emitter"};

void particle_emitter::describe(fields<particle_emitter>& f) {
    f("m_rate", &particle_emitter::m_rate)("m_lifetime", &particle_emitter::m_lifetime)(
        "m_play_on_awake", &particle_emitter::m_play_on_awake);
}

void particle_emitter::clear() { m_particles = 0.0f; }

void particle_emitter::update() {
    const float dt = time().delta_time;
    // Each live particle leaves at 1/lifetime per second; emission adds while playing.
    const float decay = m_lifetime > 0.0f ? m_particles * std::min(dt / m_lifetime, 1.0f) : m_particles;
    // With rate 10 and lifetime 2 the count settles near 20, where decay equals emission; lifetime
    // 0 drops the earlier count at once.
    m_particles = std::max(0.0f, m_particles - decay + (m_playing ? emission_rate() * dt : 0.0f));
}

}  // namespace engine
