/*
 * Drives a unit in the world from start to destruction: it finds its controller and animator,
 * loads its description, and on each update steps its action sets, animator timers and buffers.
 * Outside code can reach it through message(), which looks the type up in a word table whose
 * entries start actions, change parts, rebind the animator or reload the description. Other
 * methods answer questions about distance, camp, death and bones, or pass values on to the
 * animator. awake() fills links that later steps use, and start() puts the unit on the message bus
 * that on_destroy() takes it off again.
 */
#include "game/units/core/unit_ex.h"

#include <any>
#include <pugixml.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/cloth/cloth_avatar.h"
#include "engine/cloth/cloth_collider.h"
#include "engine/core/random.h"
#include "engine/core/word_table.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/profile/unit_survival_mode.h"

namespace game {

static const engine::register_component<unit_ex> registration{"unit_ex"};

void unit_ex::describe(engine::fields<unit_ex>& f) {
    describe_links(f);
    f("m_show_obj", &unit_ex::m_show_obj)("m_show_name", &unit_ex::m_show_name)("m_xml_asset", &unit_ex::m_xml_asset)(
        "m_config", &unit_ex::m_config)("m_effect_exs", &unit_ex::m_effect_exs)(
        "m_target_alpha", &unit_ex::m_target_alpha)("m_camp", &unit_ex::m_camp)(
        "m_release_time", &unit_ex::m_release_time)("m_start_action", &unit_ex::m_start_action)(
        "m_scale", &unit_ex::m_scale)("m_unit_controller", &unit_ex::m_unit_controller)(
        "m_animator", &unit_ex::m_animator);
    // The look.
    f("m_invisible_mat", &unit_ex::m_invisible_mat)("m_drape_avatar", &unit_ex::m_drape_avatar)(
        "m_drape_heard_colliders", &unit_ex::m_drape_heard_colliders)(
        "m_drape_upper_colliders", &unit_ex::m_drape_upper_colliders)(
        "m_drape_lower_colliders", &unit_ex::m_drape_lower_colliders)(
        "m_drape_body_colliders", &unit_ex::m_drape_body_colliders)(
        "m_drape_hip_colliders", &unit_ex::m_drape_hip_colliders)(
        "m_drape_thigh_colliders", &unit_ex::m_drape_thigh_colliders)(
        "m_drape_calf_colliders", &unit_ex::m_drape_calf_colliders);
}

namespace {

// A text entry of a message's loosely typed lists.
const std::string* text_of(const std::vector<std::any>& list, std::size_t index) {
    // The pointer form of std::any_cast gives null for another type instead of throwing. Only a
    // std::string matches; a const char* entry does not.
    if (index >= list.size()) return nullptr;
    return std::any_cast<std::string>(&list[index]);
}

constexpr float slope_limit_degrees = 2.0f;
constexpr float step_offset = 0.1f;

}  // namespace

engine::animator* unit_ex::animator() const { return m_animator.get(); }

void unit_ex::awake() {
    // A controller linked beforehand is left as it is; only one found here gets the slope and step
    // constants.
    if (!m_unit_controller)
        if (auto* cc = owner().get_component<engine::character_controller>()) {
            m_unit_controller = cc;
            cc->set_slope_limit(slope_limit_degrees);
            cc->set_step_offset(step_offset);
        }
    if (!m_animator) {
        const engine::object* show = m_show_obj ? m_show_obj.get() : &owner();
        m_animator = show->get_component<engine::animator>();
        if (!m_animator) m_animator = show->get_component_in_children<engine::animator>(true);
    }
    find_controllers();
}

void unit_ex::start() {
    if (auto* bus = cmessage_center::instance()) bus->add_handle(this);
    if (!m_show_obj) m_show_obj = &owner();
    m_alpha = 0.0f;
    alpha();
    // Effect sounds come from where the effect is.
    for (const auto& e : m_effect_objects)
        if (const engine::object* o = e.get())
            for (auto* source : o->get_components_in_children<engine::audio_source>(true)) source->set_spatial_blend(1.0f);
    // The order matters: the description supplies the action sets and default parts, so it is read
    // before the parts are put on and before the start action is asked for.
    load_xml();
    load_default_parts();
    if (!m_start_action.empty()) action(m_start_action);
}

void unit_ex::update() {
    const float dt = time().delta_time;
    white();
    // Runs to the list's current end: a set appended by a command is stepped in this pass.
    for (std::size_t i = 0; i < m_action_ex_sets.size();) {
        s_action_set* set = m_action_ex_sets[i];
        if (!set || set->m_remove) {
            // The next set moves into this index, so i must not advance here or that set would
            // miss its step.
            m_action_ex_sets.erase(m_action_ex_sets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        action_update(set);
        ++i;
    }
    action_update(m_action_set);
    step_animator_timers(dt);
    if (m_data) m_data->update_buffer();
}

// start() gave the bus a bare pointer to this unit, so it has to come off before the unit is gone.
// m_show_name and m_mini_hp_pro are destroyed explicitly.
void unit_ex::on_destroy() {
    release_trap();
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
    if (sys* root = sys::instance()) root->remove_unit(this);
    if (engine::object* o = m_show_name.get()) get_world().destroy(*o);
    if (engine::object* o = m_mini_hp_pro.get()) get_world().destroy(*o);
}

// m_built_for is a weak reference, so a run that no longer exists is simply not told. Clearing it
// makes a second call do nothing, which lets on_destroy() call this even when the trap was
// released earlier.
void unit_ex::release_trap() {
    if (const std::shared_ptr<unit_survival_mode> run = m_built_for.lock()) run->trap_gone();
    m_built_for.reset();
}

void unit_ex::message(s_message& msg) {
    if (const unit_message* m = engine::word_table<unit_message>::find(msg.m_type)) m->run(*this, msg);
}

// Map scripts and story commands start actions by name, by table id and by object name.
static const engine::register_words<unit_message> unit_messages{
    {"action", {[](unit_ex& u, s_message& msg) {
         if (const std::string* name = text_of(msg.m_string, 0)) u.action(*name);
     }}},
    {"action_id", {[](unit_ex& u, s_message& msg) {
         if (u.m_data && !msg.m_ints.empty() && !msg.m_values.empty() && u.m_data->m_id == msg.m_ints[0])
             u.action(msg.m_values[0]);
     }}},
    {"action_name", {[](unit_ex& u, s_message& msg) {
         if (msg.m_values.size() >= 2 && u.owner().name() == msg.m_values[0]) u.action(msg.m_values[1]);
     }}},
    {"rebind", {[](unit_ex& u, s_message&) {
         if (engine::animator* a = u.m_animator.get()) a->rebind();
     }}},
    {"part", {[](unit_ex& u, s_message& msg) {
         if (const std::string* name = text_of(msg.m_string, 0)) u.change_part(*name);
     }}},
    {"remove_part", {[](unit_ex& u, s_message& msg) {
         if (const std::string* name = text_of(msg.m_string, 0)) u.remove_part_name(*name);
     }}},
    {"reload_xml", {[](unit_ex& u, s_message&) {
         u.m_t_unit.reset();
         u.load_xml();
     }}},
};

// Queries.

glm::vec3 unit_ex::position() const { return get_transform().position(); }

// Gap between the two bodies: 5 apart with radii 1 and 0.5 gives 3.5. Only a negative gap is
// replaced, so 1 apart gives 0.1 while a gap of 0.05 stays 0.05. A null other counts as a point at
// the unit's own position.
float unit_ex::unit_dis(const unit_ex* other) const {
    float d = glm::distance(position(), other ? other->position() : position()) - m_radius;
    if (other) d -= other->m_radius;
    return d < 0.0f ? 0.1f : d;
}

float unit_ex::unit_dis(glm::vec3 point) const {
    const float d = glm::distance(position(), point) - m_radius;
    return d < 0.0f ? 0.1f : d;
}

// Subtracts a radius only for an object that carries a unit_ex, so two plain objects give the
// distance between their positions.
float unit_ex::unit_dis(const engine::object& a, const engine::object& b) {
    float d = glm::distance(a.get_transform().position(), b.get_transform().position());
    if (const auto* u = a.get_component<unit_ex>()) d -= u->m_radius;
    if (const auto* u = b.get_component<unit_ex>()) d -= u->m_radius;
    return d < 0.0f ? 0.1f : d;
}

float unit_ex::unit_dis(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b); }

namespace {

constexpr std::int32_t invisibility_buff_type = 3;

bool is_invisible(const unit_ex& u) { return u.m_data && u.m_data->has_buffer_type(invisibility_buff_type); }

bool is_trap_or_container(const unit_ex& u) {
    if (!u.m_data || !u.m_data->m_t_unit) return false;
    const auto type = static_cast<e_unit_type>(u.m_data->m_t_unit->m_type);
    return type == e_unit_type::trap || type == e_unit_type::container;
}

}  // namespace

// Not the opposite of is_friend(): a dead, inactive, trap or container unit is neither.
// Invisibility rules a unit out here but not there.
bool unit_ex::is_enemy(const unit_ex& other, bool) const {
    // The camp first: it is on the unit itself, and most units asked about share it.
    return other.m_camp != m_camp && other.m_activate && !other.is_die() && !is_trap_or_container(other) &&
           !is_invisible(other);
}

bool unit_ex::is_friend(const unit_ex& other) const {
    return other.m_activate && &other != this && !other.is_die() && other.m_camp == m_camp &&
           !is_trap_or_container(other);
}

// Without data only the m_die flag counts; with it, zero health is enough even when the flag is
// not set.
bool unit_ex::is_die() const { return (m_data && m_data->m_hp <= 0.0f) || m_die; }

int unit_ex::get_summon_num() const {
    int n = 0;
    for (const auto& s : m_summons)
        if (const unit_ex* u = s.get(); u && !u->is_die()) ++n;
    return n;
}

// The controller's centre is added as it is, neither turned nor scaled with the unit. m_accept is
// used only without a controller.
glm::vec3 unit_ex::get_accept_pos() const {
    if (const auto* cc = m_unit_controller.get()) return position() + cc->center();
    if (const engine::object* accept = m_accept.get()) return accept->get_transform().position();
    return position();
}

glm::vec3 unit_ex::get_name_pos(bool) const { return position() + glm::vec3(0.0f, m_name_height, 0.0f); }

namespace {

// Searches depth first, so a match deep under the first child wins over a direct second child. The
// object passed in is not tested itself, and a hidden child shuts off its whole subtree unless
// include_hidden is set.
engine::object* find_bone(const engine::object& under, std::string_view name, bool include_hidden) {
    for (const auto& child : under.children()) {
        if (!include_hidden && !child->active_self()) continue;
        if (child->name() == name) return child.get();
        if (engine::object* found = find_bone(*child, name, include_hidden)) return found;
    }
    return nullptr;
}

// The object passed in is set even when hidden; a hidden child is skipped with everything under it
// and keeps its old layer.
void apply_layer(engine::object& o, int layer) {
    o.set_layer(layer);
    for (const auto& child : o.children())
        if (child->active_self()) apply_layer(*child, layer);
}

}  // namespace

engine::object* unit_ex::get_bone(std::string_view name, bool include_hidden) const {
    // The name accept is reserved for the m_accept link: when that is empty the result is null and
    // the bones are not searched.
    if (name == "accept") return m_accept.get();
    const engine::object* show = m_show_obj ? m_show_obj.get() : &owner();
    return find_bone(*show, name, include_hidden);
}

bool unit_ex::has_atcion(std::string_view name) const {
    for (const auto& set : m_actions)
        if (set->m_name == name) return true;
    return false;
}

// Animator parameters.

bool unit_ex::has_anim_parameter(std::string_view name) const {
    const engine::animator* a = animator();
    return a && a->has_parameter(name);
}

void unit_ex::set_animator_float(std::string_view name, float value) {
    if (engine::animator* a = animator()) a->set_float(name, value);
}

void unit_ex::set_animator_bool(std::string_view name, bool value) {
    if (engine::animator* a = animator()) a->set_bool(name, value);
}

void unit_ex::set_animator_int(std::string_view name, int value) {
    if (engine::animator* a = animator()) a->set_int(name, value);
}

int unit_ex::get_animator_int(std::string_view name) const {
    const engine::animator* a = animator();
    return a ? a->get_int(name) : 0;
}

void unit_ex::set_hold_num(int value) {
    if (engine::animator* a = animator()) a->set_int("item_num", value);
}

void unit_ex::set_arm_type(int value) {
    if (engine::animator* a = animator()) a->set_int("arm_type", value);
}

// Writes each value before lowering it, so the animator sees the starting value first. A timer of
// 0.05 with a dt of 0.1 is sent as 0.05, falls to -0.05, and is then sent as -0.05 on later
// updates, since entries are not removed here.
void unit_ex::step_animator_timers(float dt) {
    engine::animator* a = animator();
    for (auto& t : m_animator_timer) {
        if (a) a->set_float(t.m_name, t.m_value);
        if (t.m_value > 0.0f) t.m_value -= dt;
    }
}

void unit_ex::set_event_action(const std::string& key, std::function<void()> callback) {
    m_event_action[key] = std::move(callback);
}

void unit_ex::event_action(std::string_view key) {
    auto it = m_event_action.find(key);
    if (it != m_event_action.end() && it->second) it->second();
}

// The pointer leads into m_animator_actions, so it must not be used after remove_animator_action()
// has erased that name.
const s_animator_action* unit_ex::get_animator_action(std::string_view name) const {
    auto it = m_animator_actions.find(name);
    return it == m_animator_actions.end() ? nullptr : &it->second;
}

void unit_ex::remove_animator_action(std::string_view name) {
    auto it = m_animator_actions.find(name);
    if (it != m_animator_actions.end()) m_animator_actions.erase(it);
}

void unit_ex::clear_bone_object() {
    for (const auto& b : m_bone_object)
        if (engine::object* o = b.get()) get_world().destroy(*o);
    m_bone_object.clear();
}

void unit_ex::play_anim(const std::string& name, float speed, float fade_time, engine::queue_mode mode) {
    const engine::object* show = m_show_obj ? m_show_obj.get() : &owner();
    auto* clips = show->get_component_in_children<engine::legacy_animation>(true);
    // An unknown clip returns before anything changes, so the previous name, speed and random list
    // stay.
    if (!clips || !clips->has_clip(name)) return;
    clips->cross_fade(name, fade_time, speed, mode);
    m_play_anim = name;
    m_play_speed = speed;
    // Random clips must be added after play_anim(), as each call that starts a clip empties the
    // list.
    m_random_anims.clear();
}

void unit_ex::add_rand_anim(const std::string& name) {
    m_random_anims.push_back(name);
    // One wait is shared by the whole list, and each added clip draws it anew.
    m_rand_anim_time = engine::random::range(5.0f, 10.0f);
}

void unit_ex::set_layer(int layer) {
    apply_layer(owner(), layer);
    m_layer = layer;
}

void unit_ex::run_anim(bool flag) {
    const glm::vec3 pos = get_transform().local_position();
    const bool in_moving_skill = static_cast<double>(m_move_skill_time) > get_world().time().time;
    if (!flag && !is_die() && !in_moving_skill) {
        // Height is left out, so rising or falling on the spot does not start the run.
        const bool moved = pos.x != m_old_pos.x || pos.z != m_old_pos.z;
        if (moved && m_anim_name != "run") {
            m_angle_lock = false;
            action("run");
        } else if (!moved && m_anim_name == "run") {
            action("idle");
        }
    }
    // Stored even when the animation was left alone above; otherwise the way covered during a
    // moving skill would look like a step on the first call after it.
    m_old_pos = pos;
}

}  // namespace game
