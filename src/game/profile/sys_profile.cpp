// The root's reward giving, beside the profile it gives to.
#include <string>

#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/data/tables/world.h"
#include "game/profile/item.h"
#include "game/profile/player.h"

namespace game {

namespace {

// The suffix completes the sound row's key: item 1001 with e_item_use looks up "1001_c". A status
// outside the four cases adds nothing, leaving the bare id as the key.
const char* status_suffix(e_item_status status) {
    switch (status) {
        case e_item_status::e_item_pick: return "_a";
        case e_item_status::e_item_click: return "_b";
        case e_item_status::e_item_use: return "_c";
        case e_item_status::e_item_remove: return "_d";
    }
    return "";
}

}  // namespace

// A null item plays nothing, so callers need not test for one.
void sys::play_sound(const item* citem, e_item_status status) {
    if (!citem) return;
    play_sound(game_data::instance().get_t_sound(std::to_string(citem->id()) + status_suffix(status)).model);
}

}  // namespace game
