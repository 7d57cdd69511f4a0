#include "game/core/network_time_window.h"

namespace game {

network_time_window plausible_network_time() {
    // "yyyy-MM-dd 00:00:00", set by the build (from SOURCE_DATE_EPOCH when given).
    static const network_time_window window = [] {
        const date_time built = date_time::parse(DELVE_BUILD_DATE).value();
        return network_time_window{built,
                                   date_time::from_civil(built.year() + 10, built.month(), built.day())};
    }();
    return window;
}

}  // namespace game
