#pragma once
// The hub of every actor in a map: owns the unit's record, reads its description, plays its
// action sets and their commands, and answers distance, camp and liveness queries.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/core/message.h"
#include "game/units/s_action.h"
#include "game/units/skill_controller.h"
#include "game/units/unit_data.h"

namespace engine {
class animator;
class character_controller;
enum class queue_mode;
}  // namespace engine

namespace game {

class unit_player;
class unit_ai;
class unit_light;
class skill;
struct description_source;

// An animator float that counts down to 0 on the unit's clock.
struct s_animator_timer {
    std::string m_name;
    float m_value = 0.0f;
};

class unit_ex;

// A bus message units answer; each is registered once, by the file that owns it, with
// engine::register_words<unit_message>.
struct unit_message {
    void (*run)(unit_ex& unit, s_message& msg) = nullptr;
};

class unit_ex : public engine::component, public IMessage {
public:
    static void describe(engine::fields<unit_ex>& f);
    // The physics layer of unit bodies (ground rays skip it).
    static constexpr int unit_layer = 13;

    // Template fields.
    engine::weak<unit_player> m_unit_player;
    engine::weak<engine::object> m_show_obj;
    engine::weak<engine::object> m_show_name;
    std::string m_xml_asset;  // path of the description text; empty: "xml/unit/" + m_config
    std::string m_config;
    std::vector<engine::weak<engine::object>> m_effect_exs;
    float m_target_alpha = 1.0f;
    std::int32_t m_camp = 0;
    float m_release_time = 0.0f;
    std::string m_start_action;

    // Kept by the code.
    std::unique_ptr<unit_data> m_data;
    engine::weak<engine::object> m_mini_hp_pro;
    std::string m_action_name = "ready";
    std::string m_anim_name;
    std::unique_ptr<pugi::xml_document> m_t_unit;  // the parsed description
    std::vector<std::unique_ptr<s_action_set>> m_actions;
    std::vector<s_action_set*> m_action_ex_sets;
    s_action_set* m_action_set = nullptr;
    std::map<std::string, std::function<void()>, std::less<>> m_event_action;
    std::vector<target_ref> m_target_unit;
    std::vector<engine::weak<unit_ex>> m_skill_targets;
    std::vector<engine::weak<engine::object>> m_effect_objects;
    std::vector<engine::weak<engine::object>> m_copy_effects;
    engine::weak<engine::object> m_accept;
    float m_alpha = 0.0f;
    float m_name_height = 1.0f;
    engine::weak<engine::object> m_name_height_obj;
    float m_radius = 0.5f;
    float m_scale = 1.0f;
    std::vector<std::string> m_default_parts;
    std::vector<engine::weak<engine::object>> m_bone_object;
    std::int32_t m_level = 1;
    bool m_angle_lock = false;
    bool m_activate = true;
    float m_move_skill_time = 0.0f;
    engine::weak<engine::character_controller> m_unit_controller;
    engine::weak<engine::animator> m_animator;
    engine::weak<unit_light> m_light;
    engine::weak<unit_ai> m_ai;
    std::vector<engine::weak<unit_ex>> m_summons;
    engine::weak<unit_ex> m_summoner;
    std::int32_t m_layer = 0;
    std::int32_t m_group = 0;
    bool m_sneak = false;
    float m_rot_speed = 10.0f;
    bool m_die = false;
    float m_shield = 0.0f;
    bool m_super_armor = false;
    float m_stable_max = 100.0f;
    float m_invincibility_time = 0.0f;
    float m_while = 0.0f;  // hit flash: 1 when struck, fading to 0
    std::vector<skill_controller> m_skill_controllers;
    std::vector<s_animator_timer> m_animator_timer;
    std::map<std::string, s_animator_action, std::less<>> m_animator_actions;
    glm::vec3 m_old_pos{0.0f};
    std::string m_play_anim;
    float m_play_speed = 0.0f;
    std::vector<std::string> m_random_anims;
    float m_rand_anim_time = 5.0f;

    // Life cycle.
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    void message(s_message& msg) override;

    // The description.
    void load_xml();
    // The parts of a description's root; the default parts only when `take_default_parts`.
    void load_action(const pugi::xml_node& root, bool shared, const description_source& src,
                     bool take_default_parts);

    // Action sets. `action` and `action_ex` return the time of the chosen set's last command.
    float action(const std::string& name, std::shared_ptr<skill> with_skill = nullptr, float speed = 1.0f,
                 bool at_once = true);
    float action_ex(const std::string& name, bool sound_companion = false,
                    std::shared_ptr<skill> with_skill = nullptr);
    void action_update(s_action_set* set);
    void action_update() { action_update(m_action_set); }
    void action_update(const std::string& line, std::int32_t skill_id, const std::string& skill_name);
    // Runs one command against its set: a lookup of its word; an unknown word does nothing.
    void action_update(const s_action& command, s_action_set& set);
    void action_event(std::string_view event_id);
    bool step_target();
    bool has_atcion(std::string_view name) const;

    // Queries.
    float unit_dis(const unit_ex* other) const;
    float unit_dis(glm::vec3 point) const;
    static float unit_dis(const engine::object& a, const engine::object& b);
    static float unit_dis(glm::vec3 a, glm::vec3 b);
    bool is_enemy(const unit_ex& other, bool flag = false) const;
    bool is_friend(const unit_ex& other) const;
    bool is_die() const;
    int get_summon_num() const;
    glm::vec3 get_accept_pos() const;
    glm::vec3 get_name_pos(bool flag = false) const;
    engine::object* get_bone(std::string_view name, bool include_hidden = false) const;
    glm::vec3 position() const;

    // Animator parameters (set only when the animator declares them, except the last two).
    bool has_anim_parameter(std::string_view name) const;
    void set_animator_float(std::string_view name, float value);
    void set_animator_bool(std::string_view name, bool value);
    void set_animator_int(std::string_view name, int value);
    void set_hold_num(int value);
    void set_arm_type(int value);

    // Named callbacks run by the "event_action" command.
    void set_event_action(const std::string& key, std::function<void()> callback);
    void event_action(std::string_view key);

    // Commands bound to an animator state, looked up (null when none) and dropped once used.
    const s_animator_action* get_animator_action(std::string_view name) const;
    void remove_animator_action(std::string_view name);

    // Objects hung on bones, destroyed together.
    void add_bone_object(engine::object& o) { m_bone_object.emplace_back(&o); }
    void clear_bone_object();

    // Legacy clips of the display object's animation component: cross-fade to a known clip,
    // and the list of idle clips to pick from (with a new random wait of 5 to 10 seconds).
    void play_anim(const std::string& name, float speed, float fade_time, engine::queue_mode mode);
    void add_rand_anim(const std::string& name);

    void set_layer(int layer);
    void run_anim(bool flag);

    // Effect objects by name: the unit's own, then the registered ones, then a hidden copy of
    // the shared library's (kept, so the next request finds it). Null when none has the name.
    engine::object* get_effect_object(std::string_view name);
    // Shows or hides it, restarting its particles when shown; null when there is none.
    engine::object* show_effect_object(std::string_view name, bool show);
    // Tracked copies: destroys those of that name, or all of them.
    void remove_copy_effect(std::string_view name);
    void remove_all_copy_effect();
    // Destroys the object at that path under the unit, if any.
    void remove_effect(std::string_view path);

    // Copies the clip asset at that path into the display object's legacy clips, unless a clip
    // named like the path's last segment is there already.
    void add_anim_clip(const std::string& path);

    // Death (the record calls it when hit points reach 0).
    void die();

    // Gives the unit its small hit-point bar over its head.
    void create_hp_prg();

private:
    // Sets being stepped right now, counting steps started by their own commands.
    int m_step_depth = 0;

    void step_animator_timers(float dt);
    bool has_shared_description_set(std::string_view name) const;
    // One of the sets named `name`, drawn by weight among `candidates`.
    s_action_set* draw_set(const std::vector<int>& candidates);
    void hide_effect_objects();
    engine::animator* animator() const;
    void apply_root_attributes(const pugi::xml_node& root, const description_source& src);
};

}  // namespace game
