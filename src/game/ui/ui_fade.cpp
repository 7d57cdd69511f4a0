/*
 * Fades a mask by handing a float tween to the world's tween clock, which calls back into
 * show_alpha. The component holds the tween only weakly, and the tween holds the component weakly,
 * so neither keeps the other alive.
 */
#include "game/ui/ui_fade.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace game {

static const engine::register_component<ui_fade> registration{"ui_fade"};

void ui_fade::fade_in(float seconds) {
    owner().set_active(true);
    fade_to(1.0f, seconds, false);
}

void ui_fade::fade_out(float seconds) { fade_to(0.0f, seconds, true); }

void ui_fade::fade_to(float alpha, float seconds, bool switch_off_at_end) {
    // Without this, two tweens would write the same alpha, and an earlier fade-out could switch
    // off a mask that is fading in.
    if (auto running = m_fade.lock()) running->kill();
    const engine::weak<ui_fade> self(this);
    // Starts from the present alpha, so a fade that interrupts another does not jump; it still
    // takes the full `seconds`.
    auto fade = std::make_shared<engine::float_tween>(m_alpha, alpha, seconds, [self](float a) {
        if (ui_fade* f = self.get()) f->show_alpha(a);
    });
    if (switch_off_at_end)
        fade->on_complete([self] {
            if (ui_fade* f = self.get()) f->owner().set_active(false);
        });
    m_fade = fade;
    get_world().service<engine::tween_clock>().add(std::move(fade));
}

void ui_fade::show_alpha(float alpha) {
    m_alpha = alpha;
    if (auto* shown = owner().get_component<engine::raw_image>()) shown->set_alpha(alpha);
    if (auto* shown = owner().get_component<engine::image>()) shown->set_alpha(alpha);
}

}  // namespace game
