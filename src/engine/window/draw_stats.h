#pragma once
// What drawing one frame cost the GPU's queue: draw calls and triangles.
namespace engine {

struct draw_stats {
    int draw_calls = 0;
    long long triangles = 0;
};

}  // namespace engine
