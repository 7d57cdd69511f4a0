#pragma once
#include <cstdint>

namespace engine {

// The clock of one world. Everything but the unscaled values runs on game time.
struct time_state {
    float delta_time = 0.0f;  // scaled; the fixed step's length inside fixed_update
    float unscaled_delta_time = 0.0f;
    float time_scale = 1.0f;
    float fixed_delta_time = 0.02f;
    double time = 0.0;  // scaled game time since the world began
    double unscaled_time = 0.0;
    std::int64_t frame_count = 0;
};

}  // namespace engine
