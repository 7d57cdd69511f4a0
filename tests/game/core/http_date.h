#pragma once
// Date header texts for tests whose time sources serve a chosen time.
#include <string>

#include "game/core/network_time_window.h"
#include "game/data/date_time.h"

namespace game::testing {

// "Sun, 01 Mar 2026 15:59:58 GMT" for that time (UTC).
inline std::string http_date(date_time t) {
    static const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string stored = t.to_string();  // "yyyy-MM-dd HH:mm:ss"
    return std::string(days[t.weekday() - 1]) + ", " + stored.substr(8, 2) + " " + months[t.month() - 1] +
           " " + stored.substr(0, 4) + " " + stored.substr(11) + " GMT";
}

// The midnight (UTC) of the day after the build's: a time sources may serve, whenever the tests run.
inline date_time a_served_day() { return plausible_network_time().earliest.add_hours(24); }

}  // namespace game::testing
