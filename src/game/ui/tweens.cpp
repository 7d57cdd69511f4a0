/*
 * Restarts, rests or looks up the tween animations on a single object. restart_tweens reports
 * whether there was anything to restart, and restart_tweens_or_log turns a false into an error.
 */
#include "game/ui/tweens.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tween_animation.h"

namespace game {

bool restart_tweens(engine::object& o) {
    const auto tweens = o.get_components<engine::tween_animation>();
    for (engine::tween_animation* t : tweens) t->restart();
    return !tweens.empty();
}

void restart_tweens_or_log(engine::object& o, std::string_view who) {
    if (!restart_tweens(o)) engine::log::error(std::string(who) + ": no tween on " + o.path());
}

void rest_tweens(engine::object& o) {
    for (engine::tween_animation* t : o.get_components<engine::tween_animation>()) {
        // Restarting comes first: a pause alone would hold the tween wherever it had got to.
        t->restart();
        t->pause();
    }
}

engine::tween_animation* first_tween(const engine::object& o) { return o.get_component<engine::tween_animation>(); }

}  // namespace game
