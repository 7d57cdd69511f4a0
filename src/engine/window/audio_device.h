#pragma once
// The sound device: plays a world's audio sources through SDL's audio. The main thread hands
// the device the world's voices once a frame; the device's own thread mixes them (audio_mix.h).
//   device.open();          once, at start-up
//   device.update(world);   every frame, after the world's step
// A device that cannot open is logged once and plays nothing; the sources' play state goes on
// as without a device.
#include <memory>

namespace engine {

class world;

class audio_device {
public:
    static constexpr int mix_rate = 44100;

    audio_device();
    ~audio_device();
    audio_device(const audio_device&) = delete;
    audio_device& operator=(const audio_device&) = delete;

    // Opens the default device for stereo at mix_rate; false when it cannot.
    bool open();
    bool is_open() const;
    // Hands the world's playing sources and its listener to the device (nothing when closed).
    void update(world& w);
    void close();

private:
    struct state;
    std::unique_ptr<state> m_state;
};

}  // namespace engine
