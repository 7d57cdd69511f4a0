/*
 * Connects two buttons, looked up by name under the owner, to one entry routine that differs only
 * in the chapter id captured for it. That routine hides the UI, records the chapter in the
 * player's profile and asks for the map.
 */
#include "game/screens/progress/ui_main_chapter.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_main_chapter> registration{"ui_main_chapter"};

void ui_main_chapter::start() {
    for (const auto& entry : {std::pair{"enter", first_chapter}, std::pair{"enter_2", second_chapter}})
        if (engine::object* button = owner().find(entry.first))
            if (auto* b = button->get_component<engine::button>())
                b->on_click().add(*this, [this, chapter = entry.second] { enter(chapter); });
}

void ui_main_chapter::enter(std::int32_t chapter_id) {
    sys* root = sys::instance();
    player* profile = root ? root->m_player.get() : nullptr;
    const s_t_main_chapter* row = game_data::instance().get_t_main_chapter(chapter_id);
    // Tested before the hide, so a missing profile or row changes nothing; a non-null profile also
    // proves root non-null.
    if (!profile || !row) return;
    if (ui_manager* ui = root->m_ui_manager.get()) ui->hide();
    profile->m_play_chapter_id = chapter_id;
    root->create_map(*row, "0", "rope");
}

}  // namespace game
