#pragma once
// A fill that waits `m_delay` seconds after a restart, then rises from the start value to the
// target over `m_duaration` seconds (result screens restart it when they open). It fills upward
// only; a duration of zero or less reaches the target at once.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace game {

class EaserFillamount : public engine::component {
public:
    static void describe(engine::fields<EaserFillamount>& f) {
        f("m_duaration", &EaserFillamount::m_duaration)("m_delay", &EaserFillamount::m_delay)(
            "m_start_value", &EaserFillamount::m_start_value)("m_target_value", &EaserFillamount::m_target_value)(
            "m_Image", &EaserFillamount::m_Image);
    }

    float m_duaration = 1.0f;
    float m_delay = 0.0f;
    float m_start_value = 0.0f;
    float m_target_value = 1.0f;
    engine::weak<engine::image> m_Image;  // the image on the same object when not set
    bool m_start = false;

    void EaserRestart();
    // Begins filling (the delay's end).
    void begin_fill();
    void awake() override;
    void update() override;
};

}  // namespace game
