#pragma once
// The NPC talk panel ("ui_others/ui_npc_talk"): the NPC's portrait, name and a random line, and a
// button per open service (a tab of the screen the NPC's row names). An NPC with no open service
// tells one of its stories instead.
#include <cstdint>

#include "engine/core/component.h"

namespace game {

struct s_t_npc;

class ui_npc_talk : public engine::component {
public:
    const s_t_npc* m_npc = nullptr;

    // Fills and shows the panel for the NPC of unit id `id`; no row, nothing shown.
    void Init(std::int32_t id);
    void show_story(const s_t_npc& npc);
    void play_sound_on(std::int32_t npc_id);
    void play_sound_off(std::int32_t npc_id);

    void start() override;

private:
    void add_option(const s_t_npc& npc, std::size_t index);
};

}  // namespace game
