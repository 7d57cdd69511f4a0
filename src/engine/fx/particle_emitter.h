#pragma once
// A particle system's state without drawing: how fast it emits, whether it plays, and the
// particles alive. Effect prefabs carry it; a renderer reads it later.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace engine {

class particle_emitter : public component {
public:
    static void describe(fields<particle_emitter>& f);

    // Editor fields.
    float m_rate = 10.0f;     // particles per second at multiplier 1
    float m_lifetime = 1.0f;  // seconds a particle lives
    bool m_play_on_awake = true;

    // Scales the emission rate; 0 stops new particles while the live ones fade.
    float m_rate_multiplier = 1.0f;

    void play() { m_playing = true; }
    void stop() { m_playing = false; }
    // Removes every live particle.
    void clear();
    bool is_playing() const { return m_playing; }
    float emission_rate() const { return m_rate * m_rate_multiplier; }
    // Particles alive now, counted from emission and lifetime.
    float particle_count() const { return m_particles; }

    void awake() override { m_playing = m_play_on_awake; }
    void update() override;

private:
    bool m_playing = false;
    float m_particles = 0.0f;
};

}  // namespace engine
