#pragma once
// The challenge screen's entry into a challenge chapter: its map, its task and the day's count.
#include "engine/core/component.h"

namespace game {

struct s_t_chapter;

class ui_challenge : public engine::component {
public:
    // Keeps the chapter the screen is opened for; its entries come with the challenge screens.
    void Init(const s_t_chapter& chapter) { m_chapter = &chapter; }
    // Plays the entry sound, makes the chapter the profile's, builds its map, starts its task
    // (progress texts built, nothing counted) and counts the entry for today.
    void enter(const s_t_chapter& chapter);

    const s_t_chapter* m_chapter = nullptr;
};

}  // namespace game
