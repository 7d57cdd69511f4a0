#include "engine/core/main_thread_queue.h"

namespace engine {

void main_thread_queue::post(std::function<void()> continuation) {
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(continuation));
}

void main_thread_queue::drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(m_mutex);
        ready.swap(m_pending);
    }
    // Continuations posted while these run wait for the next drain.
    for (auto& c : ready) c();
}

}  // namespace engine
