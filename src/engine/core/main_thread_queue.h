#pragma once
// Work finished on another thread hands its continuation here; the frame step runs them on the
// main thread, in posting order, at the start of the next frame.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class main_thread_queue : public world_system {
public:
    // Safe from any thread.
    void post(std::function<void()> continuation);
    // Runs everything posted so far (the frame step calls it; tests may too).
    void drain();
    void begin_frame() override { drain(); }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
};

}  // namespace engine
