#pragma once
// Rewarded video ads. There is no ad network on this platform: the local service initialises
// at once (or fails on an empty game id) and reports through the listener on the main thread.
#include <string>
#include <string_view>

namespace engine {

enum class ads_init_error { invalid_argument, internal_error };

class ads_init_listener {
public:
    virtual ~ads_init_listener() = default;
    virtual void on_initialization_complete() = 0;
    virtual void on_initialization_failed(ads_init_error error, std::string_view message) = 0;
};

class rewarded_ads {
public:
    void initialize(std::string game_id, bool test_mode, ads_init_listener& listener);
    bool is_initialized() const { return m_initialized; }

private:
    std::string m_game_id;
    bool m_test_mode = false;
    bool m_initialized = false;
};

const char* to_string(ads_init_error error);

}  // namespace engine
