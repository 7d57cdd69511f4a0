/*
 * Shows short text lines by copying a template under a root object, keeping at most six alive.
 * Each call resolves the two parts if needed, forgets dead lines, makes room, then builds and
 * records the new line, oldest at the front.
 */
#include "game/ui/ui_tips.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_clock.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_tips> registration{"ui_tips"};

namespace {
constexpr std::size_t max_lines = 6;
}

void ui_tips::find_parts() {
    if (!m_tap_sub_res) m_tap_sub_res = owner().find("tap_sub");
    if (!m_root) m_root = owner().find("root");
}

void ui_tips::start() { find_parts(); }

void ui_tips::show_text(const std::string& text) {
    find_parts();  // a tip may come before the first frame of the screen
    engine::object* line_template = m_tap_sub_res.get();
    engine::object* root = m_root.get();
    if (!line_template || !root) {
        engine::log::error("uiNameError ui_tips/tap_sub or ui_tips/root");
        return;
    }
    // Lines destroyed elsewhere leave empty references; they must go before the count, and before
    // the front one is dereferenced below.
    std::erase_if(m_taps, [](const auto& line) { return !line; });
    // One removal is enough, since each call adds one line: six become five, then six again.
    if (m_taps.size() >= max_lines) {
        get_world().destroy(*m_taps.front());
        m_taps.pop_front();
    }
    engine::object& line = engine::instantiate(*line_template, root);
    // The copy starts at the root's origin at scale 1, whatever the template's own placement.
    line.get_transform().set_local_position(glm::vec3(0.0f));
    line.get_transform().set_local_scale(glm::vec3(1.0f));
    if (engine::object* back = line.find("back"))
        get_world().service<engine::tween_clock>().punch_scale(*back, glm::vec3(0.2f), 0.2f, 10, 1.0f);
    set_child_text(line, "back/text", text);
    // Switched on after the text is set, so an inactive template still gives a visible line.
    line.set_active(true);
    m_taps.emplace_back(&line);
}

}  // namespace game
