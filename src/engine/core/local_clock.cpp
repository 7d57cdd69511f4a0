/*
 * Works out the offset that now() adds to the wall clock: the one that was set, otherwise the
 * system zone's at the wall clock's time.
 */
#include "engine/core/local_clock.h"

#include <ctime>

namespace engine {

std::chrono::seconds local_clock::utc_offset() const {
    if (m_offset) return *m_offset;
    const std::time_t at = std::chrono::system_clock::to_time_t(m_wall.now());
    std::tm local{};
    if (!localtime_r(&at, &local)) return std::chrono::seconds{0};
    // tm_gmtoff counts seconds east of UTC: two hours ahead gives 7200.
    return std::chrono::seconds{local.tm_gmtoff};
}

bool local_clock::set_utc_offset(std::chrono::seconds offset) {
    if (offset > max_utc_offset || offset < -max_utc_offset) return false;
    m_offset = offset;
    return true;
}

}  // namespace engine
