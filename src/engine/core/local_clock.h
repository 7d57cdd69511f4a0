#pragma once
// The device's local time, a world service: the wall clock plus the device's offset from UTC.
// The offset is the system time zone's at the wall clock's time until a test sets one; a set
// offset holds until set again.
#include <chrono>
#include <optional>

#include "engine/core/wall_clock.h"
#include "engine/core/world.h"

namespace engine {

class local_clock {
public:
    // No time zone is further than this from UTC.
    static constexpr std::chrono::hours max_utc_offset{18};

    explicit local_clock(world& w) : m_wall(w.service<wall_clock>()) {}

    // Local now: a time point whose calendar reading (date, weekday, hour) is the local time.
    wall_clock::time_point now() const { return m_wall.now() + utc_offset(); }
    std::chrono::seconds utc_offset() const;
    // False, and the offset kept, beyond max_utc_offset either way.
    bool set_utc_offset(std::chrono::seconds offset);

private:
    wall_clock& m_wall;
    std::optional<std::chrono::seconds> m_offset;
};

}  // namespace engine
