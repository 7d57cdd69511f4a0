/*
 * Keeps the listener registered with the world's audio_scene from enable to disable; disabling
 * does nothing when that service is not there.
 */
#include "engine/audio/audio_listener.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_scene.h"
#include "engine/core/world.h"

namespace engine {

static const register_component<audio_listener> registration{"audio_listener"};

void audio_listener::on_enable() { get_world().service<audio_scene>().add(*this); }

void audio_listener::on_disable() {
    if (auto* scene = get_world().find_service<audio_scene>()) scene->remove(*this);
}

}  // namespace engine
