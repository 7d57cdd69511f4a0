#pragma once
// The login screen, where play begins.
#include "engine/core/component.h"

namespace game {

class ui_login : public engine::component {};

}  // namespace game
