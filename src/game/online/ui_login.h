#pragma once
// The login screen, where play begins.
#include "engine/core/component.h"

namespace game {

class ui_login : public engine::component {
public:
    // Enters the game: the hero is made, the screen goes, "login_success" is posted and the hero
    // is taken to the camp. A minor outside the allowed play time on a store build with that rule
    // gets the quit notice instead.
    void enter_game();

    // Its "start_game" button enters the game.
    void start() override;
};

}  // namespace game
