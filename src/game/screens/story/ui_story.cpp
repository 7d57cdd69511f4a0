/*
 * Registers the story panel's component under the name "ui_story".
 */
#include "game/screens/story/ui_story.h"

namespace game {

static const engine::register_component<ui_story> registration{"ui_story"};

}  // namespace game
