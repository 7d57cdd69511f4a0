/*
 * Opens SDL's audio output and feeds it from a voice list shared by two threads. update() stores
 * the latest voices and listener under the lock; SDL's thread calls fill(), which mixes them under
 * the same lock. Until open() has succeeded, update() does nothing.
 */
#include "engine/window/audio_device.h"

#include <SDL.h>

#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_voices.h"
#include "engine/core/log.h"

namespace engine {

struct audio_device::state {
    SDL_AudioDeviceID device = 0;
    bool failure_logged = false;
    audio_voices voices{mix_rate};  // main thread only
    std::mutex lock;                // guards what follows, shared with the device's thread
    std::vector<voice> playing;
    std::optional<glm::vec3> listener;

    // Static because SDL takes a plain function pointer; `self` is the state passed as userdata,
    // which stays at one heap address.
    static void fill(void* self, Uint8* stream, int bytes) {
        auto& s = *static_cast<state*>(self);
        // SDL gives the length in bytes: 1024 stereo frames are 8192 bytes, so 2048 floats.
        const std::span<float> out(reinterpret_cast<float*>(stream),
                                   static_cast<std::size_t>(bytes) / sizeof(float));
        const std::lock_guard<std::mutex> held(s.lock);
        mix(s.playing, s.listener, out);
    }
};

audio_device::audio_device() : m_state(std::make_unique<state>()) {}

audio_device::~audio_device() { close(); }

bool audio_device::open() {
    if (is_open()) return true;
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        SDL_AudioSpec want{};
        want.freq = mix_rate;
        want.format = AUDIO_F32SYS;
        want.channels = mix_channels;
        want.samples = 1024;
        want.callback = &state::fill;
        want.userdata = m_state.get();
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts the mix to whatever the device plays.
        m_state->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_state->device == 0) {
            why = SDL_GetError();
            // Balances the successful init, since close() returns early when there is no device.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (m_state->device == 0) {
        if (!m_state->failure_logged) log::error("audio: " + why + "; playing no sound");
        m_state->failure_logged = true;
        return false;
    }
    // SDL opens a device paused; fill() only starts being called after this.
    SDL_PauseAudioDevice(m_state->device, 0);
    return true;
}

bool audio_device::is_open() const { return m_state->device != 0; }

void audio_device::update(world& w) {
    if (!is_open()) return;
    audio_frame frame = m_state->voices.read(w);  // clips load and convert outside the lock
    const std::lock_guard<std::mutex> held(m_state->lock);
    audio_voices::keep_places(m_state->playing, std::move(frame.voices));
    m_state->listener = frame.listener;
}

void audio_device::close() {
    if (!is_open()) return;
    SDL_CloseAudioDevice(m_state->device);
    m_state->device = 0;
    // With the device closed, fill() no longer runs, so no lock is needed.
    m_state->playing.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
