// The root's reward giving, beside the profile it gives to.
#include "game/core/sys.h"
#include "game/profile/player.h"

namespace game {

bool sys::show_add_reward(const std::vector<std::shared_ptr<item>>& items, bool check) {
    player* profile = m_player.get();
    if (!profile || !profile->hero()) return false;
    if (check && profile->is_bag_full(items)) return false;
    // The reward screen itself belongs to the root's popups; the items are given here.
    for (const auto& it : items) profile->add_item(it, false, false);
    profile->save();
    return true;
}

}  // namespace game
