/*
 * Records the level change, plays the sound and shows the popup with the new level; the old level
 * is only kept in m_pre.
 */
#include "game/ui/ui_levelup.h"

#include <string>

#include "engine/core/object.h"
#include "game/core/sys.h"

namespace game {

static const engine::register_component<ui_levelup> registration{"ui_levelup"};

namespace {
// Passed to sys::play_sound as an id, which looks up the clip's name in the sound table.
constexpr std::int32_t levelup_sound = 68;
}

void ui_levelup::init(std::int32_t pre, std::int32_t now) {
    m_pre = pre;
    m_now = now;
    if (sys* root = sys::instance()) root->play_sound(levelup_sound);
    owner().set_active(true);
    if (engine::text* t = m_level_text.get()) t->set_text(std::to_string(now));
}

}  // namespace game
