/*
 * Drives an image's fill in two stages: EaserRestart resets it and schedules begin_fill, which
 * only raises m_start, and update then moves the fill each frame until it clears m_start at the
 * target.
 */
#include "game/ui/EaserFillamount.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace game {

static const engine::register_component<EaserFillamount> registration{"EaserFillamount"};

void EaserFillamount::awake() {
    if (!m_Image) m_Image = owner().get_component<engine::image>();
}

void EaserFillamount::EaserRestart() {
    if (engine::image* fill = m_Image.get()) fill->set_fill_amount(m_start_value);
    m_start = false;
    // Restarting during the delay leaves one pending start, not two.
    cancel_invoke("start");
    invoke("start", m_delay, [this] { begin_fill(); });
}

void EaserFillamount::begin_fill() { m_start = true; }

void EaserFillamount::update() {
    engine::image* fill = m_Image.get();
    if (!m_start || !fill) return;
    // From 0 to 1 over 2 seconds, a frame of 0.5 seconds adds 0.25. The test keeps a zero duration
    // out of the division.
    const float step =
        m_duaration > 0.0f ? (m_target_value - m_start_value) * time().delta_time / m_duaration : m_target_value;
    const float next = fill->fill_amount() + step;
    if (next >= m_target_value || m_duaration <= 0.0f) {
        fill->set_fill_amount(m_target_value);
        m_start = false;
    } else {
        fill->set_fill_amount(next);
    }
}

}  // namespace game
