/*
 * Each enabling starts two tweens, one for alpha and one for scale, on the world's shared tween
 * clock. Both go through one helper, which replaces whatever tween its slot still holds. The
 * component keeps only weak references to the tweens, and their setters hold the canvas group and
 * the object weakly, so a target destroyed halfway is skipped.
 */
#include "game/ui/ui_show_effect.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"

namespace game {

static const engine::register_component<ui_show_effect> registration{"ui_show_effect"};

namespace {

constexpr float pop_seconds = 0.2f;
constexpr float pop_from = 0.9f;  // of the resting scale

// Starts a tween from `from` to 1 over the pop-in, stopping the one `running` first.
void restart(std::weak_ptr<engine::float_tween>& running, engine::tween_clock& clock, float from,
             std::function<void(float)> setter) {
    // An old tween left running would write the same value in turn with the new one.
    if (auto old = running.lock()) old->kill();
    setter(from);
    auto tween = std::make_shared<engine::float_tween>(from, 1.0f, pop_seconds, std::move(setter));
    running = tween;
    clock.add(std::move(tween));
}

}  // namespace

void ui_show_effect::on_enable() {
    // Captured only while the stored scale is practically zero: a later showing can interrupt a
    // growth, and reading then would take the shrunken scale for the resting one.
    if (glm::dot(m_scale, m_scale) < 1e-10f) m_scale = get_transform().local_scale();
    auto* group = owner().get_component<engine::canvas_group>();
    if (!group) group = &owner().add_component<engine::canvas_group>();
    auto& clock = get_world().service<engine::tween_clock>();
    const engine::weak<engine::canvas_group> faded(group);
    restart(m_alpha_tween, clock, 0.0f, [faded](float a) {
        if (engine::canvas_group* g = faded.get()) g->set_alpha(a);
    });
    const engine::weak<engine::object> grown(&owner());
    const glm::vec3 rest = m_scale;
    // A resting scale of 2 grows from 1.8 to 2.
    restart(m_scale_tween, clock, pop_from, [grown, rest](float f) {
        if (engine::object* o = grown.get()) o->get_transform().set_local_scale(rest * f);
    });
}

}  // namespace game
