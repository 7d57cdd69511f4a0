#pragma once
// A frames-per-second counter measured over half-second windows of real time. It runs only when
// the root's developer flag is set; otherwise it hides itself.
#include <cstdint>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class text;
}

namespace game {

class ui_fps : public engine::component {
public:
    static void describe(engine::fields<ui_fps>& f) { f("m_text", &ui_fps::m_text); }

    float f_UpdateInterval = 0.5f;
    engine::weak<engine::text> m_text;
    double f_LastInterval = 0.0;
    std::int32_t i_Frames = 0;
    float f_Fps = 0.0f;

    void start() override;
    void update() override;
};

}  // namespace game
