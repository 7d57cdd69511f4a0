/*
 * Stores the ads settings and reports the outcome to the listener before initialize returns.
 */
#include "engine/services/rewarded_ads.h"

namespace engine {

const char* to_string(ads_init_error error) {
    switch (error) {
        case ads_init_error::invalid_argument:
            return "INVALID_ARGUMENT";
        case ads_init_error::internal_error:
            return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

void rewarded_ads::initialize(std::string game_id, bool test_mode, ads_init_listener& listener) {
    m_game_id = std::move(game_id);
    m_test_mode = test_mode;
    if (m_game_id.empty()) {
        // Clears the success of an earlier call. The flag is set before the listener runs, so
        // is_initialized already gives the new answer inside the callback.
        m_initialized = false;
        listener.on_initialization_failed(ads_init_error::invalid_argument, "no game id is configured");
        return;
    }
    m_initialized = true;
    listener.on_initialization_complete();
}

}  // namespace engine
