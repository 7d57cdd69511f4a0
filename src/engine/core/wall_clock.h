#pragma once
// The device's wall clock in UTC, a world service. It reads the system clock until a test sets
// it; a set clock stands still until set again, so tests that read it are deterministic.
#include <chrono>
#include <optional>

namespace engine {

class wall_clock {
public:
    using time_point = std::chrono::system_clock::time_point;

    // UTC now: the set time, else the system clock.
    time_point now() const { return m_set ? *m_set : std::chrono::system_clock::now(); }
    void set(time_point t) { m_set = t; }

private:
    std::optional<time_point> m_set;
};

}  // namespace engine
