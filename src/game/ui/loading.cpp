#include "game/ui/loading.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/cmessage_center.h"

namespace game {

static const engine::register_component<loading> registration{"loading"};

namespace {

constexpr int spinner_steps = 6;
constexpr float end_delay = 1.0f;

}  // namespace

void loading::start_load_scene(const std::string& name) {
    // The end of a load just done must not hide this one.
    cancel_invoke("end");
    owner().set_active(true);
    m_name = name;
    m_async = engine::load_scene_async(get_world(), name);
    post_message("start_loading");
    set_enabled(true);
    init();
}

void loading::init() {
    m_progress = 0.0f;
    show_progress();
}

void loading::show_progress() {
    if (engine::slider* bar = m_progress_bar.get()) bar->set_value(m_progress);
    if (engine::text* t = m_text.get())
        t->set_text("Loading..." + std::to_string(std::lround(m_progress * 100.0f)) + "%");
}

// Light probes are not part of this engine, so nothing is rebuilt after a load.
void loading::end() {
    post_message("end_loading");
    set_enabled(false);
    owner().set_active(false);
}

void loading::start() {
    if (engine::object* root = owner().find("root"))
        for (const auto& child : root->children()) child->set_active(true);
    invoke_repeating("circle", 0.0f, m_rotate_time, [this] { circle(); });
}

void loading::circle() {
    if (!owner().active_in_hierarchy()) return;
    engine::object* root = owner().find("root");
    if (!root || root->children().size() < spinner_steps) return;
    root->children()[static_cast<std::size_t>(m_circle_index)]->set_active(true);
    m_circle_index = (m_circle_index + 1) % spinner_steps;
    root->children()[static_cast<std::size_t>(m_circle_index)]->set_active(false);
}

void loading::update() {
    if (!m_async) return;
    if (m_async->failed()) {
        // The old scene still stands: the screen goes and the map is not built on it.
        engine::log::error("scene '" + m_name + "' did not load: " + m_async->error());
        m_async.reset();
        m_action = nullptr;
        end();
        return;
    }
    m_progress = std::min(m_async->progress(), m_progress + time().delta_time);
    show_progress();
    if (!m_async->is_done() || m_progress < 1.0f) return;
    if (auto action = std::move(m_action)) {
        m_action = nullptr;
        action();
    }
    invoke("end", end_delay, [this] { end(); });
    m_async.reset();
}

}  // namespace game
