#pragma once
// The login screen, where play begins.
#include "engine/core/component.h"

namespace game {

class ui_login : public engine::component {
public:
    // Enters the game: the hero is made, the screen goes and "login_success" is posted. A minor
    // outside the allowed play time on a store build with that rule gets the quit notice instead.
    void enter_game();
};

}  // namespace game
