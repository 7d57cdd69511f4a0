#pragma once
// What the two card popups share in how a dealt card looks: its background, texts and colours
// by look index, its star places, and the small screen steps both take.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/object.h"

namespace game {

class unit_survival_mode;

// The screen-set looks of a card popup, by look index.
struct card_looks {
    std::vector<std::string> m_backgrouds;  // sprite of the card node's own image
    std::vector<glm::vec4> m_name_colors;
    std::vector<glm::vec4> m_des_colors;
};

// Background, "icon", "name" and "des" of `node` in look `look`; a look past a list leaves that
// part's colour or background as it is.
void dress_card(engine::object& node, const card_looks& looks, std::size_t look, const std::string& icon,
                const std::string& name, const std::string& des);
// The star places under `stars`: place i shown when i < `shown`, its "gold" when i < `lit`,
// every "grey" hidden; every "gold" animation restarted, and paused except at place `playing`.
void light_stars(engine::object& stars, std::int32_t shown, std::int32_t lit, std::int32_t playing);
// Restarts every tween animation under `root`, `root` included.
void restart_animations(engine::object& root);
// Shows or hides the child at `path`; a missing one is logged as "uiNameError" + its path.
void set_shown(engine::object& screen, std::string_view path, bool on);
void play_card_sound(std::int32_t id);
// The hero's run; null in the camp (logged with `what`).
unit_survival_mode* current_run(std::string_view what);

}  // namespace game
