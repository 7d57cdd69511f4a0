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
#include "game/units/core/s_action.h"
#include "game/units/core/s_part.h"
#include "game/units/core/skill_controller.h"
#include "game/units/core/unit_data.h"

namespace engine {
class animator;
class character_controller;
class cloth_avatar;
class cloth_collider;
enum class queue_mode;
}  // namespace engine

namespace game {

class unit_player;
class unit_survival_mode;
class unit_ai;
class unit_light;
class unit_render_part;
class unit_dress;
class skill;
struct s_t_fashion;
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
    // The editor fields that reach the unit's controllers, lamp and dress, and their look-up at
    // wake-up: defined beside those types (units/hero/unit_ex_links.cpp).
    static void describe_links(engine::fields<unit_ex>& f);
    void find_controllers();
    // The physics layer of unit bodies (ground rays skip it).
    static constexpr int unit_layer = 13;

    // Template fields.
    engine::weak<unit_player> m_unit_player;
    engine::weak<engine::object> m_show_obj;
    engine::weak<engine::object> m_show_name;
    std::string m_xml_asset;  // path of the description text; empty: "xml/unit/" + m_config
    std::string m_config;
    std::vector<engine::weak<engine::object>> m_effect_exs;
    float m_target_alpha = 0.0f;  // 0: fully shown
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
    // The run whose hero placed this trap: it counts among that run's traps standing until it
    // dies or goes (`release_trap`).
    std::weak_ptr<unit_survival_mode> m_built_for;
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

    // The look: parts, render parts, cloth and the hit flash (template fields first).
    std::string m_invisible_mat;  // material name shown while invisible
    engine::weak<engine::cloth_avatar> m_drape_avatar;
    engine::weak<unit_dress> m_unit_dress;
    using cloth_colliders = std::vector<engine::weak<engine::cloth_collider>>;
    cloth_colliders m_drape_heard_colliders, m_drape_upper_colliders, m_drape_lower_colliders,
        m_drape_body_colliders, m_drape_hip_colliders, m_drape_thigh_colliders, m_drape_calf_colliders;
    std::vector<s_part> m_parts;
    std::vector<engine::weak<unit_render_part>> m_render_parts;
    engine::weak<unit_ex> m_unit_show;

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
    // The same with a command already read.
    void action_update(const s_action& command, std::int32_t skill_id, const std::string& skill_name);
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
    // 0 when the animator does not declare it.
    int get_animator_int(std::string_view name) const;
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

    // Parts (unit_parts.cpp): dressing by part name from the description, one slot at a time.
    void change_part(const std::string& name);
    void remove_part_name(const std::string& name);
    void remove_part(const std::string& type);
    void change_skin_part(const std::string& type, const std::string& part, const std::string& pack,
                          const std::string& bone_root_name);
    void change_static_part(const std::string& type, const std::string& pack, const std::string& bone_name,
                            bool remove);
    void change_DrapeCloth(const std::string& bone, const std::string& type, const std::string& pack);
    void change_DrapeCloth2(const std::string& bone, const std::string& type, const std::string& pack);
    void add_part_bone(engine::object& bone_root, s_part& entry);
    // The costume's model; without a row the first costume (logged).
    void change_fashion(const s_t_fashion* row);
    void add_default_parts(const std::string& name) { m_default_parts.push_back(name); }
    void clear_default_parts() { m_default_parts.clear(); }
    void load_default_parts();
    void restart_part_mat();
    // "xml/unit/" + m_config, or the preset description.
    std::string description_path() const;
    // The description's root, read when needed; null (logged) when there is none.
    pugi::xml_node description_root();
    // The display object: the template's, else the unit's own (also before start).
    engine::object& show_object() const { return m_show_obj ? *m_show_obj.get() : owner(); }

    // Look (unit_look.cpp): overhead widgets, the hit flash, invisibility and the fade.
    void create_hp_prg();
    void create_name_tag();
    void white();
    void invisible();
    void end_invisible();
    void alpha(bool flag = true);
    void add_renderer(unit_render_part& part);
    void remove_renderer(const unit_render_part& part);

    // Death and revival (unit_ex_death.cpp). `die` is the death of a unit whose hit points ran
    // out (the record calls it): its drops, task, map events and kill credit, or a rune's
    // self-revival. `die_force` kills without rewards. Both act once per life: a unit dead by
    // either, or waiting for its rune, ignores both until `revive`.
    void die();
    // Takes a placed trap off its run's count, once; nothing for other units.
    void release_trap();
    void die_force();
    // Back with that share of hit points and mana, durability full.
    void revive(float ratio);

private:
    // Set by `die` or `die_force`, cleared by `revive`.
    bool m_life_over = false;
    // Death's common steps: pending calls, buffs, parallel sets and tracked copies go.
    void end_activity();
    // The body stops: collider off, motor still, hp bar hidden.
    void stop_body();
    // The kill's rewards and events (drops, task, map events, first kill, death skill).
    void reward_kill();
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
