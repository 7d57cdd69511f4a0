/*
 * Flies a copy of the icon template to a target in two timed steps: a delayed call starts the
 * move, and the end of the move bumps the target, destroys the copy and runs the action. Both
 * objects are held through weak handles between the steps, because either may be destroyed while a
 * step waits. The template itself is only copied, so several flights can run at once.
 */
#include "game/screens/popups/ui_get_effect.h"

#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/move_tween.h"
#include "engine/tween/tween_clock.h"
#include "engine/ui/image.h"

namespace game {

static const engine::register_component<ui_get_effect> registration{"ui_get_effect"};

void ui_get_effect::init(glm::vec3 start, engine::object& target, const std::string& icon, float delay,
                         std::function<void()> action) {
    const engine::object* original = m_icon.get();
    if (!original) {
        engine::log::error("uiNameError ui_get_effect has no icon template");
        return;
    }
    owner().set_active(true);
    engine::object& copy = engine::instantiate(*original, &owner());
    copy.get_transform().set_position(start);
    copy.set_active(true);
    if (auto* picture = copy.get_component<engine::image>()) picture->set_sprite(icon);
    const engine::weak<engine::object> flying(&copy), to(&target);
    invoke("fly", delay, [this, flying, to, action = std::move(action)] {
        engine::object* icon_copy = flying.get();
        engine::object* goal = to.get();
        if (!icon_copy || !goal) return;
        auto& w = get_world();
        // The target's position is read after the delay, not when init is called, so a widget that
        // moved in the meantime is still the goal.
        w.service<engine::tween_clock>()
            .move(*icon_copy, goal->get_transform().position(), m_fly_time)
            .on_complete([flying, to, action, &w] {
                if (engine::object* goal_now = to.get()) {
                    // Resetting the scale first makes an icon that lands during an earlier bump
                    // start from 1, not from a half-swollen size.
                    goal_now->get_transform().set_local_scale(glm::vec3(1.0f, 1.0f, 0.0f));
                    w.service<engine::tween_clock>().punch_scale(*goal_now, glm::vec3(0.1f), 0.1f, 10, 1.0f);
                }
                if (engine::object* arrived = flying.get()) w.destroy(*arrived);
                if (action) action();
            });
    });
}

}  // namespace game
