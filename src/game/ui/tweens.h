#pragma once
// Small helpers the widgets use on the tweens set on their objects in the editor.
#include <string_view>

namespace engine {
class object;
class tween_animation;
}  // namespace engine

namespace game {

// Restarts every tween animation on `o` itself; false when it has none.
bool restart_tweens(engine::object& o);
// Restarts every tween animation on `o`; one missing is logged as an error naming the object.
void restart_tweens_or_log(engine::object& o, std::string_view who);
// Restarts and pauses every tween animation on `o` itself: they rest at their start.
void rest_tweens(engine::object& o);
// The first tween animation on `o`, or null.
engine::tween_animation* first_tween(const engine::object& o);

// value / maximum, 0 (an empty fill) when the maximum is zero or less, so no fill is ever NaN.
inline float fill_ratio(float value, float maximum) { return maximum > 0.0f ? value / maximum : 0.0f; }

}  // namespace game
