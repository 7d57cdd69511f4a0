#pragma once
// The loading screen: loads a scene asynchronously in single mode behind a progress bar that
// rises by at most a full bar per second of game time, turns a spinner while shown, runs the
// completion action once the bar is full and hides itself a second later. Posts "start_loading"
// and "end_loading" on the bus.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/assets/scene.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class loading : public engine::component {
public:
    static void describe(engine::fields<loading>& f) {
        f("m_progress_bar", &loading::m_progress_bar)("m_text", &loading::m_text)("m_rotate_time",
                                                                                  &loading::m_rotate_time);
    }

    // Shows the screen and starts loading `name`; set m_action afterwards.
    void start_load_scene(const std::string& name);
    void init();
    // Posts "end_loading" and hides the screen.
    void end();
    // One spinner step: the dark element moves on by one.
    void circle();

    void start() override;
    void update() override;

    engine::weak<engine::slider> m_progress_bar;
    engine::weak<engine::text> m_text;
    float m_progress = 0.0f;
    std::shared_ptr<const engine::scene_load> m_async;
    std::function<void()> m_action;
    std::string m_name;
    float m_rotate_time = 0.1f;
    std::int32_t m_circle_index = 0;

private:
    void show_progress();
};

}  // namespace game
