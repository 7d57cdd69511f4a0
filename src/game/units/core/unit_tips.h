#pragma once
// A tip by language id, with the tip sound, as the hero's controls and lamp show them.
#include <string_view>

#include "game/core/sys.h"
#include "game/data/game_data.h"

namespace game {

inline void show_language_tip(std::string_view text_id) {
    if (sys* root = sys::instance()) root->show_tip(game_data::instance().get_t_language(text_id), "sound/ui/show_tip");
}

}  // namespace game
