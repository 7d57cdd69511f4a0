#pragma once
// Small components of effect templates: a lifetime, a random sound, a timed show and hide, a
// flight toward a target and a stretched link between two points, objects shown a moment after
// activation, and a fixed world rotation while following a turning unit. Their numbers are set on the
// templates; every time runs on game time.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class world;
}

namespace game {

// How long a hit effect's copy stays when it carries no timer of its own, and the least game
// time between two of its sounds.
constexpr float hit_effect_life = 2.0f;
constexpr float hit_sound_gap = 0.1f;

// A shown copy of a hit effect template at `pos` (turned to `rotation` when given), gone after
// `hit_effect_life` seconds unless it carries its own `destroy_time`.
engine::object& show_hit_effect(const engine::object& source, glm::vec3 pos,
                                std::optional<glm::quat> rotation = std::nullopt);
// A copy that carries its own timer is left to it; any other goes after `lifetime` seconds.
void destroy_copy_after(engine::object& copy, float lifetime);
// Plays a random clip of `clips` once at `pos` at the game's sound volume.
void play_random_clip(engine::world& w, const std::vector<std::string>& clips, glm::vec3 pos);
// As play_random_clip, unless the last clip, played at game time `last`, is at most
// `hit_sound_gap` old; `last` becomes now when a clip plays.
void play_spaced_clip(engine::world& w, const std::vector<std::string>& clips, glm::vec3 pos, float& last);

// Destroys its object `m_destroy_time` seconds after it starts.
class destroy_time : public engine::component {
public:
    static void describe(engine::fields<destroy_time>& f) { f("m_destroy_time", &destroy_time::m_destroy_time); }
    void start() override;
    float m_destroy_time = 0.0f;
};

// On each enable, with probability m_pro, plays one of its clips once at its position.
class effect_random_sound : public engine::component {
public:
    static void describe(engine::fields<effect_random_sound>& f) {
        f("m_sounds", &effect_random_sound::m_sounds)("m_pro", &effect_random_sound::m_pro);
    }
    void on_enable() override;
    std::vector<std::string> m_sounds;  // clip asset names
    float m_pro = 1.0f;
};

// On each enable hides its listed objects, shows them after m_show_time and hides them again
// after m_hide_time; enabling again restarts both times.
class effect_show_hide : public engine::component {
public:
    static void describe(engine::fields<effect_show_hide>& f) {
        f("m_show_time", &effect_show_hide::m_show_time)("m_hide_time", &effect_show_hide::m_hide_time)(
            "m_objects", &effect_show_hide::m_objects);
    }
    void on_enable() override;
    void show() { set_listed_active(true); }
    void hide() { set_listed_active(false); }
    float m_show_time = 0.0f;
    float m_hide_time = 1.0f;
    std::vector<engine::weak<engine::object>> m_objects;

private:
    void set_listed_active(bool active);
};

// Flies to m_target_pos at m_speed, facing it; destroyed on arrival or when the target is gone.
class effect_cast : public engine::component {
public:
    static void describe(engine::fields<effect_cast>& f) {
        f("m_target_pos", &effect_cast::m_target_pos)("m_speed", &effect_cast::m_speed);
    }
    void update() override;
    engine::weak<engine::object> m_target_pos;
    float m_speed = 60.0f;
};

// Sits at m_src facing m_target, its depth scaled so a model m_length long spans the two.
class effect_link : public engine::component {
public:
    static void describe(engine::fields<effect_link>& f) {
        f("m_length", &effect_link::m_length)("m_target", &effect_link::m_target)("m_src", &effect_link::m_src);
    }
    void update() override;
    float m_length = 1.0f;
    engine::weak<engine::object> m_target;
    engine::weak<engine::object> m_src;
};

// On activation hides its objects and shows them `m_delay` seconds later; switched off before
// then, they stay hidden.
class delay_show : public engine::component {
public:
    static void describe(engine::fields<delay_show>& f) {
        f("m_objects", &delay_show::m_objects)("m_delay", &delay_show::m_delay);
    }
    void on_enable() override;
    void on_disable() override;
    void set_active(bool active) { owner().set_active(active); }
    void show();

    std::vector<engine::weak<engine::object>> m_objects;
    float m_delay = 1.0f;

private:
    void hide();
};

// Keeps its world rotation at zero each frame.
class fixed_effect : public engine::component {
public:
    void update() override;
};

}  // namespace game
