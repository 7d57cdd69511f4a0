/*
 * Splits a challenge into opening the screen, which only remembers the chapter, and entering it,
 * which changes the profile. The entry runs in a fixed order: chapter, map, task, count.
 */
#include "game/screens/progress/ui_challenge.h"

#include "engine/assets/component_registry.h"
#include "game/core/sys.h"
#include "game/data/tables/world.h"
#include "game/profile/player.h"
#include "game/profile/task_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_challenge> registration{"ui_challenge"};

void ui_challenge::enter(const s_t_chapter& chapter) {
    sys* root = sys::instance();
    player* profile = root ? root->m_player.get() : nullptr;
    if (!profile) return;
    root->play_sound(46);
    // Only the address is kept, so the chapter row must outlive its use by the profile.
    profile->m_chapter = &chapter;
    // A map that was not built starts no task.
    if (!root->create_map(chapter.m_map_id)) return;
    task_manager* tasks = root->m_task_manager.get();
    profile->m_task = tasks ? tasks->add_task(chapter.m_target_id, "") : nullptr;
    if (profile->m_task) profile->m_task->is_die_complete("0");
    // Reached only once the map is built, so a failed build uses up no entry.
    ++profile->m_challenge_count[chapter.m_id];
}

void ui_manager::show_challenge(const s_t_chapter& chapter) {
    auto* challenge = opener<ui_challenge>("ui_challenge");
    if (!challenge) return;
    show("ui_challenge");
    challenge->Init(chapter);
}

}  // namespace game
