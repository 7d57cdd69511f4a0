#pragma once
// Spacing of network retries: the first waits the base delay, each further one twice the last up
// to the cap, and a success starts over from the base. A refused port answers at once, so
// retrying "at once" would send thousands of requests a second.
#include <algorithm>
#include <chrono>

namespace game {

class retry_pacer {
public:
    retry_pacer(std::chrono::milliseconds base, std::chrono::milliseconds cap)
        : m_base(std::max(base, std::chrono::milliseconds{1})), m_cap(std::max(cap, m_base)) {}

    // The wait before the next retry; each call doubles the one after it.
    std::chrono::milliseconds next_delay() {
        const auto delay = m_next.count() == 0 ? m_base : m_next;
        m_next = std::min(delay * 2, m_cap);
        return delay;
    }
    void reset() { m_next = {}; }

private:
    std::chrono::milliseconds m_base;
    std::chrono::milliseconds m_cap;
    std::chrono::milliseconds m_next{0};
};

}  // namespace game
