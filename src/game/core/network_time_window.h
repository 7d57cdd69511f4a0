#pragma once
// The dates a time source may set the game clock to. A source that names another date (year 1,
// 1970, 9999) is wrong or hostile and is passed over for the next one.
#include "game/data/date_time.h"

namespace game {

struct network_time_window {
    date_time earliest;  // the day this build was made: no player lives before it
    date_time latest;    // ten years after it: a build is replaced long before

    bool holds(date_time t) const { return earliest <= t && t <= latest; }
};

network_time_window plausible_network_time();

}  // namespace game
