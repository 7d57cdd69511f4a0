/*
 * Gives effect templates their timing, sound and motion, with helpers that copy a template or play
 * a clip. The components that switch listed objects cancel their pending timers on each enable,
 * while the moving ones recompute their transform every update. A copy ends through its own
 * destroy_time or through the delayed destroy set by destroy_copy_after, not both.
 */
#include "game/units/skills/effect_components.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/instantiate.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"

namespace game {

static const engine::register_component<destroy_time> destroy_time_registration{"destroy_time"};
static const engine::register_component<effect_random_sound> random_sound_registration{"effect_random_sound"};
static const engine::register_component<effect_show_hide> show_hide_registration{"effect_show_hide"};
static const engine::register_component<effect_cast> cast_registration{"effect_cast"};
static const engine::register_component<effect_link> link_registration{"effect_link"};
static const engine::register_component<delay_show> delay_show_registration{"delay_show"};
static const engine::register_component<fixed_effect> fixed_effect_registration{"fixed_effect"};

namespace {

void set_each_active(const std::vector<engine::weak<engine::object>>& objects, bool active) {
    for (const auto& o : objects)
        if (engine::object* listed = o.get()) listed->set_active(active);
}

}  // namespace

engine::object& show_hit_effect(const engine::object& source, glm::vec3 pos, std::optional<glm::quat> rotation) {
    engine::object& copy = engine::instantiate(source, nullptr);
    // Placed before it is switched on, so a copy of an inactive template runs its on_enable, such
    // as a random sound, at the right spot.
    copy.get_transform().set_position(pos);
    if (rotation) copy.get_transform().set_rotation(*rotation);
    copy.set_active(true);
    destroy_copy_after(copy, hit_effect_life);
    return copy;
}

void destroy_copy_after(engine::object& copy, float lifetime) {
    if (!copy.get_component<destroy_time>()) copy.get_world().destroy(copy, lifetime);
}

void play_random_clip(engine::world& w, const std::vector<std::string>& clips, glm::vec3 pos) {
    if (clips.empty()) return;
    const std::string& clip =
        clips[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(clips.size())))];
    const sys* root = sys::instance();
    auto found = game_data::instance().get_asset_res(clip);
    if (!root || !found) return;
    engine::play_clip_at_point(w, clip, *found, pos, root->m_sound_volume());
}

// The caller owns `last`, so each holder of one has its own spacing. With `last` at 5.0, a call at
// 5.05 is silent and one at 5.15 goes through.
void play_spaced_clip(engine::world& w, const std::vector<std::string>& clips, glm::vec3 pos, float& last) {
    const auto now = static_cast<float>(w.time().time);
    if (clips.empty() || now - last <= hit_sound_gap) return;
    last = now;
    play_random_clip(w, clips, pos);
}

void destroy_time::start() { get_world().destroy(owner(), m_destroy_time); }

void effect_random_sound::on_enable() {
    // The strict comparison means that an m_pro of 0 never plays.
    if (m_sounds.empty() || !(m_pro > engine::random::value())) return;
    const auto pick = static_cast<std::size_t>(engine::random::range(0, static_cast<int>(m_sounds.size())));
    if (sys* root = sys::instance()) root->play_at_point(m_sounds[pick], get_transform().position());
}

void effect_show_hide::on_enable() {
    // Without this, a hide left from an earlier enable could cut the new showing short.
    cancel_invoke();
    // The owner may be in its own list. It is skipped here so that it stays on, but hide does
    // switch it off.
    for (const auto& o : m_objects)
        if (engine::object* listed = o.get(); listed && listed != &owner()) listed->set_active(false);
    // Both times count from the enable: 0.5 and 2 leave the objects visible for 1.5 s.
    invoke("show", m_show_time, [this] { show(); });
    invoke("hide", m_hide_time, [this] { hide(); });
}

void effect_show_hide::set_listed_active(bool active) { set_each_active(m_objects, active); }

void effect_cast::update() {
    const engine::object* target = m_target_pos.get();
    if (!target) {
        get_world().destroy(owner());
        return;
    }
    const glm::vec3 from = get_transform().position();
    const glm::vec3 to = target->get_transform().position();
    const float distance = glm::distance(from, to);
    const float step = m_speed * time().delta_time;
    // At speed 60 and a frame of 0.02 s the step is 1.2, so a target 1 unit away counts as reached
    // instead of being overshot. This also catches a distance of zero before the division below.
    if (distance <= step) {
        get_world().destroy(owner());
        return;
    }
    get_transform().set_position(from + (to - from) / distance * step);
    get_transform().look_at(to);
}

void effect_link::update() {
    const engine::object* src = m_src.get();
    const engine::object* target = m_target.get();
    if (!src || !target || !(m_length > 0.0f)) return;
    // Moved first, because both the facing and the length below are measured from this position.
    get_transform().set_position(src->get_transform().position());
    const glm::vec3 to = target->get_transform().position();
    get_transform().look_at(to);
    glm::vec3 scale = get_transform().local_scale();
    // With the ends 6 apart and m_length 2, z becomes 3; the x and y scales are kept.
    scale.z = glm::distance(to, get_transform().position()) / m_length;
    get_transform().set_local_scale(scale);
}

void delay_show::on_enable() {
    cancel_invoke();
    hide();
    invoke("show", m_delay, [this] { show(); });
}

void delay_show::on_disable() {
    cancel_invoke();
    hide();
}

void delay_show::show() { set_each_active(m_objects, true); }

void delay_show::hide() { set_each_active(m_objects, false); }

// glm takes w first, so this is the identity. It is set anew each frame because a turning parent
// would otherwise carry the object round.
void fixed_effect::update() { get_transform().set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

}  // namespace game
