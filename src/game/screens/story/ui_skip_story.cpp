/*
 * Counts the skip button down and runs the skip when it is pressed. reset_time() loads the
 * seconds, update() takes off unscaled time, and count_time() writes the text and decides whether
 * the button can be pressed.
 */
#include "game/screens/story/ui_skip_story.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/novel/novel.h"
#include "engine/ui/button.h"
#include "game/data/game_data.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_skip_story> registration{"ui_skip_story"};

std::string skip_countdown(float time) {
    // 3.7 shows as 3; from 1.0 down the number is written but transparent.
    if (time > 1.0f) return std::to_string(static_cast<int>(time));
    char number[32];
    const auto end = std::to_chars(number, number + sizeof number, time).ptr;
    return "<color=#ffffff00>" + std::string(number, end) + "</color>";
}

void ui_skip_story::reset_time() {
    const auto& constants = game_data::instance().m_const;
    const auto found = constants.find("jump_guide");
    // Without the constant the time is 0, so the button can be pressed at once.
    m_time = found == constants.end() ? 0.0f : found->second;
    count_time();
}

void ui_skip_story::count_time() {
    set_child_text(owner(), "time", game_data::instance().get_t_language(m_localization, skip_countdown(m_time)));
    // The same limit as in skip_countdown(): the button opens when the number vanishes, so a start
    // of 5 means a wait of about 4 seconds.
    if (auto* b = owner().get_component<engine::button>()) b->set_interactable(m_time <= 1.0f);
}

void ui_skip_story::start() {
    auto* b = owner().get_component<engine::button>();
    if (!b) {
        engine::log::error("uiNameError ui_skip_story has no button");
        return;
    }
    b->on_click().add(*this, [this] {
        std::string error;
        if (!get_world().service<engine::novel::novel>().run("GotoIngoreLabel", {}, {}, error))
            engine::log::error("skip: " + error);
    });
}

// Real time: the story may have paused the game's clock.
void ui_skip_story::update() {
    if (m_time > 0.0f) m_time -= get_world().time().unscaled_delta_time;
    count_time();
}

}  // namespace game
