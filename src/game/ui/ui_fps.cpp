/*
 * Counts updates and, once a window of unscaled time has passed, divides the count by the time
 * that really elapsed. start() opens the first window, or hides the object when the root is
 * missing or not in developer mode.
 */
#include "game/ui/ui_fps.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/core/sys.h"

namespace game {

static const engine::register_component<ui_fps> registration{"ui_fps"};

void ui_fps::start() {
    const sys* root = sys::instance();
    if (!root || !root->m_developer) {
        owner().set_active(false);
        return;
    }
    f_LastInterval = time().unscaled_time;
    i_Frames = 0;
}

void ui_fps::update() {
    ++i_Frames;
    const double now = time().unscaled_time;
    if (now <= f_LastInterval + f_UpdateInterval) return;
    // For example, 30 frames in 0.51 seconds give 58.8, which the cast below cuts to "FPS:58".
    f_Fps = static_cast<float>(i_Frames / (now - f_LastInterval));
    i_Frames = 0;
    f_LastInterval = now;
    if (engine::text* t = m_text.get()) t->set_text("FPS:" + std::to_string(static_cast<int>(f_Fps)));
}

}  // namespace game
