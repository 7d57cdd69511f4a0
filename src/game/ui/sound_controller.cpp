/*
 * Scales scene audio sources by the sound setting and gives buttons a click sound. awake records
 * each source with its authored volume; on_enable and every update write the product back while
 * the root exists, so a changed setting takes effect by the next update.
 */
#include "game/ui/sound_controller.h"

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/core/sys.h"

namespace game {

static const engine::register_component<sound_controller> controller_registration{"sound_controller"};
static const engine::register_component<click_sound> click_registration{"click_sound"};

void sound_controller::awake() {
    for (engine::audio_source* source : owner().get_components<engine::audio_source>()) {
        m_audios.emplace_back(source);
        // Read before apply_volume overwrites it. The index matches m_audios, so both vectors must
        // grow together.
        m_volume.push_back(source->m_volume);
    }
}

// Scene sources sound through the effects group of the mixer.
void sound_controller::on_enable() {
    if (const sys* root = sys::instance()) {
        const auto output = root->effects_output();
        for (const auto& audio : m_audios)
            if (engine::audio_source* source = audio.get()) source->m_output = output;
    }
    apply_volume();
}

void sound_controller::apply_volume() {
    const sys* root = sys::instance();
    if (!root) return;
    // Scaled from the authored volume, not the current one, so repeated updates do not compound:
    // 0.5 times 0.8 stays 0.4.
    for (std::size_t i = 0; i < m_audios.size(); ++i)
        if (engine::audio_source* source = m_audios[i].get()) source->m_volume = root->m_sound_volume() * m_volume[i];
}

void click_sound::start() {
    auto* b = owner().get_component<engine::button>();
    if (!b) b = &owner().add_component<engine::button>();
    b->on_click().add(*this, [this] {
        if (sys* root = sys::instance()) root->play_sound(m_sound_id);
    });
}

}  // namespace game
