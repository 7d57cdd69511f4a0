// The root's reward giving, beside the profile it gives to.
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/player.h"

namespace game {

bool sys::show_add_reward(const std::vector<std::shared_ptr<item>>& items) {
    player* profile = m_player.get();
    if (!profile || !profile->hero()) return false;
    // The reward screen itself belongs to the root's popups; the items are given here.
    for (const auto& it : items) profile->add_item(it, false, false);
    profile->save();
    return true;
}

void sys::play_sound(const item* citem, e_item_status status) {
    if (!citem) return;
    static constexpr const char* suffixes[] = {"_a", "_b", "_c", "_d"};
    const auto index = static_cast<std::size_t>(status);
    std::string key = std::to_string(citem->id());
    if (index < std::size(suffixes)) key += suffixes[index];
    play_sound(game_data::instance().get_t_sound(key).model);
}

}  // namespace game
