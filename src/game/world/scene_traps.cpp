/*
 * Lets a map hurt, guard, announce and spawn as units move through it. The bolt and the zone turn
 * their contacts into a trap_hit for apply_trap_hit, the one place here that costs hit points.
 * Colliders are resolved to units by unit_with_record, so a unit without its record takes no hit;
 * the room volume goes by the object's name instead. Units and placeholders are held by weak
 * handles, since they can be destroyed between two calls, so a handle is tested before its target
 * is used.
 */
#include "game/world/scene_traps.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/units/ai/unit_move.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/skills/damage_text.h"
#include "game/units/skills/effect_components.h"
#include "game/world/unit_create.h"

namespace game {

static const engine::register_component<scene_trap_bow> bow_registration{"scene_trap_bow"};
static const engine::register_component<scene_trap_range> range_registration{"scene_trap_range"};
static const engine::register_component<scene_trap_trigger> plate_registration{"scene_trap_trigger"};
static const engine::register_component<scene_chest> chest_registration{"scene_chest"};
static const engine::register_component<room_activate> room_registration{"room_activate"};
static const engine::register_component<trigger_create_unit> volume_registration{"trigger_create_unit"};

namespace {

// Every layer but 5 and 10.
constexpr engine::layer_mask bolt_layers = -1057;
// Below this distance a knock-back has no usable direction, and dividing by the length could give
// infinities or NaN.
constexpr float same_spot = 0.00001f;
constexpr const char* player_name = "player";

// A unit without data or without its table row counts as no boss, so it is not spared.
bool is_boss(const unit_ex& u) {
    return u.m_data && u.m_data->m_t_unit &&
           u.m_data->m_t_unit->m_rank == static_cast<std::int32_t>(e_unit_rank::boss);
}

bool is_player_side(const unit_ex& u) { return u.m_camp == static_cast<std::int32_t>(e_camp::Player); }

// Drops handles whose unit is gone (destroyed without leaving) or dead.
void drop_gone(std::vector<engine::weak<unit_ex>>& units) {
    std::erase_if(units, [](const engine::weak<unit_ex>& h) {
        const unit_ex* u = h.get();
        return !u || u->is_die();
    });
}

// Compares addresses; a handle whose unit is gone yields null and so matches no unit.
bool holds(const std::vector<engine::weak<unit_ex>>& units, const unit_ex& u) {
    return std::any_of(units.begin(), units.end(), [&](const engine::weak<unit_ex>& h) { return h.get() == &u; });
}

void post_with_text(std::string type, const std::string& text) {
    auto* bus = cmessage_center::instance();
    if (!bus) return;
    auto msg = std::make_shared<s_message>(std::move(type));
    msg->m_string.emplace_back(text);
    bus->add_message(std::move(msg));
}

}  // namespace

// Needs a unit with m_data set, as unit_with_record gives. The damage is a share of the maximum,
// not of what is left: 200 hit points and an attack of 0.1 cost 20 at each hit.
void apply_trap_hit(unit_ex& u, const trap_hit& hit) {
    unit_data& record = *u.m_data;
    const float damage = record.m_max_hp * hit.attack;
    record.cost_hp(damage);
    show_damage_text(whole_number(damage), "red", name_marker(u));
    if (hit.buffer_id > 0) record.add_buffer(&u, hit.buffer_id, 0);
    if (hit.blast <= 0.0f) return;
    unit_move* mover = u.owner().get_component<unit_move>();
    if (!mover) return;
    // With the trap at (0,0,0), the unit at (3,0,4) and a blast of 2, the length is 5 and the push
    // (1.2, 0, 1.6). A unit on the trap's own spot gets a zero push.
    const glm::vec3 away = u.position() - hit.from;
    const float length = glm::length(away);
    mover->blast((length < same_spot ? glm::vec3(0.0f) : away / length) * hit.blast);
}

unit_ex* unit_with_record(const engine::component& c) {
    unit_ex* u = c.owner().get_component_in_parent<unit_ex>();
    return u && u->m_data ? u : nullptr;
}

// ---- bolt

void scene_trap_bow::describe(engine::fields<scene_trap_bow>& f) {
    f("m_move", &scene_trap_bow::m_move)("m_destroy_time", &scene_trap_bow::m_destroy_time)(
        "m_hit_effect", &scene_trap_bow::m_hit_effect)("m_penetrate", &scene_trap_bow::m_penetrate)(
        "m_sounds", &scene_trap_bow::m_sounds)("m_attack", &scene_trap_bow::m_attack)("m_boss", &scene_trap_bow::m_boss)(
        "m_blast", &scene_trap_bow::m_blast);
}

void scene_trap_bow::start() {
    // World positions: a bolt fired from a moved or turned parent still follows its own path.
    m_old_pos = get_transform().position();
    // Ends a bolt that nothing has stopped by then.
    get_world().destroy(owner(), m_destroy_time);
}

// Casts from the previous position over the length of the last move, then moves again, so a move
// is tested one update after it was made. With no distance covered yet, the cast is skipped and
// the bolt just moves.
void scene_trap_bow::update() {
    engine::transform& t = get_transform();
    const glm::vec3 here = t.position();
    const float length = glm::distance(m_old_pos, here);
    if (length > 0.0f) {
        auto& physics = get_world().service<engine::physics_world>();
        for (const engine::raycast_hit& hit :
             physics.raycast_all(m_old_pos, t.forward(), length, bolt_layers, engine::trigger_query::ignore)) {
            m_hit_info = hit;
            unit_ex* u = hit.hit_collider ? unit_with_record(*hit.hit_collider) : nullptr;
            if (!u) {
                // A null unit means either scenery or a unit lacking its record. Scenery stops the
                // bolt, even a penetrating one; the unit is flown through.
                if (hit.hit_object && hit.hit_object->get_component_in_parent<unit_ex>()) continue;  // no record
                get_world().destroy(owner());
                hit_effect(hit.point);
                return;
            }
            // Without this, a penetrating bolt would hurt a unit again in each update whose ray
            // still meets it, or once per collider.
            if (holds(m_struck, *u)) continue;
            m_struck.emplace_back(u);
            // A spared boss is still noted as struck, shows the hit effect and stops a bolt that
            // does not penetrate.
            if (!(m_boss && is_boss(*u))) apply_trap_hit(*u, {m_attack, 0, m_blast, here});
            hit_effect(hit.point);
            if (!m_penetrate) {
                get_world().destroy(owner());
                return;
            }
        }
    }
    // Must take the position from before the move, or the next update would measure no distance
    // and cast nothing. An m_move of (0,0,20) and a frame of 0.05 s carry the bolt 1 unit along
    // its own z axis.
    m_old_pos = here;
    t.set_position(here + t.rotation() * (m_move * time().delta_time));
}

void scene_trap_bow::hit_effect(glm::vec3 pos) {
    if (const engine::object* source = m_hit_effect.get()) show_hit_effect(*source, pos);
    play_spaced_clip(get_world(), m_sounds, pos, m_sound_time);
}

// ---- zone

void scene_trap_range::describe(engine::fields<scene_trap_range>& f) {
    f("m_hit_effect", &scene_trap_range::m_hit_effect)("m_sounds", &scene_trap_range::m_sounds)(
        "m_attack", &scene_trap_range::m_attack)("m_interval", &scene_trap_range::m_interval)(
        "m_boss", &scene_trap_range::m_boss)("m_camp", &scene_trap_range::m_camp)(
        "m_buffer_id", &scene_trap_range::m_buffer_id)("m_blast", &scene_trap_range::m_blast);
}

// With an interval of 0 or less nothing repeats, and the zone hurts on entry alone.
void scene_trap_range::start() {
    if (m_interval > 0.0f) invoke_repeating("attack", 0.0f, m_interval, [this] { attack(); });
}

// A zone switched off forgets who stood inside, so later attacks reach only units that enter anew.
void scene_trap_range::on_disable() { m_units.clear(); }

void scene_trap_range::on_trigger_enter(engine::component& other) {
    unit_ex* u = unit_with_record(other);
    if (!u || u->m_camp == static_cast<std::int32_t>(m_camp) || (m_boss && is_boss(*u))) return;
    hit(*u);
    // A unit with several colliders can enter more than once; listed twice, it would be hurt twice
    // at each interval.
    if (!holds(m_units, *u)) m_units.emplace_back(u);
}

void scene_trap_range::on_trigger_exit(engine::component& other) {
    const unit_ex* u = unit_with_record(other);
    // When the leaver has no unit, u is null and the comparison removes just the handles whose
    // unit is already gone.
    std::erase_if(m_units, [&](const engine::weak<unit_ex>& h) { return h.get() == u; });
}

// Camp and boss rank are tested on entry only, so a unit that changes camp inside goes on being
// hurt until it leaves. Dropping the dead first keeps them from being hit again.
void scene_trap_range::attack() {
    drop_gone(m_units);
    // A hit can kill or destroy a unit, so walk a copy.
    for (const engine::weak<unit_ex>& h : std::vector<engine::weak<unit_ex>>(m_units))
        if (unit_ex* u = h.get()) hit(*u);
}

void scene_trap_range::hit(unit_ex& u) {
    apply_trap_hit(u, {m_attack, m_buffer_id, m_blast, get_transform().position()});
    const glm::vec3 at = u.get_accept_pos();
    if (const engine::object* source = m_hit_effect.get()) show_hit_effect(*source, at);
    play_spaced_clip(get_world(), m_sounds, at, m_sound_time);
}

// ---- plate

void scene_trap_trigger::on_trigger_enter(engine::component& other) {
    unit_ex* trap = m_unit.get();
    if (trap && unit_with_record(other)) trap->action(m_action, nullptr, 1.0f, true);
}

// ---- chest

void scene_chest::start() {
    if (auto* bus = cmessage_center::instance()) {
        bus->add_handle(this);
        // Remembered so that on_destroy removes the handler only if it was really added.
        m_listening = true;
    }
}

void scene_chest::on_destroy() {
    if (!m_listening) return;
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
    m_listening = false;
}

void scene_chest::message(s_message& msg) {
    if (msg.m_type == "open_chest") open();
}

void scene_chest::on_trigger_enter(engine::component& other) {
    if (const unit_ex* u = unit_with_record(other); u && is_player_side(*u)) open();
}

// Works in two visits. With two guards, the first opening releases them and returns; an opening
// while one lives does nothing; one after both died destroys the chest. A guard's death triggers
// nothing by itself, so another step or message is needed. A chest without guards goes at its
// first opening, as all_of is true for an empty list.
void scene_chest::open() {
    if (!m_activate) {
        for (const engine::weak<unit_create>& h : m_unit_creates)
            if (unit_create* placeholder = h.get(); placeholder && !placeholder->m_auto_create) placeholder->create();
        m_activate = true;
        if (!m_unit_creates.empty()) return;
    }
    // A placeholder gone with its map counts as beaten; one that never made its unit does not.
    const bool all_dead = std::all_of(m_unit_creates.begin(), m_unit_creates.end(), [](const engine::weak<unit_create>& h) {
        const unit_create* placeholder = h.get();
        if (!placeholder) return true;
        const unit_ex* u = placeholder->m_unit.get();
        return placeholder->made() && (!u || u->is_die());
    });
    if (all_dead) get_world().destroy(owner());
}

// ---- room

void room_activate::start() {
    m_box = owner().get_component<engine::box_collider>();
    if (!m_box) engine::log::warning("room_activate " + owner().name() + ": no box collider");
    engine::log::info("room_activate");
}

void room_activate::on_trigger_enter(engine::component& other) {
    const std::string& name = other.owner().name();
    engine::log::info(name);
    // An automatic room asks for its director at once, another one for the prompt to be shown.
    // Leaving posts the hide message in both cases.
    if (name == player_name) post_with_text(m_auto ? "play_director_ex" : "show_play_director_activate", m_activate);
}

void room_activate::on_trigger_exit(engine::component& other) {
    if (other.owner().name() == player_name) post_with_text("hide_play_director_activate", m_activate);
}

// ---- spawn volume

void trigger_create_unit::on_trigger_enter(engine::component& other) {
    const unit_ex* stepping = unit_with_record(other);
    sys* root = sys::instance();
    // Without the root the volume stays active, so a later step can try again.
    if (!stepping || !is_player_side(*stepping) || !root) return;
    if (unit_ex* u = root->create_unit(spawned_unit_id, nullptr)) {
        const glm::vec3 here = get_transform().position();
        u->owner().get_transform().set_local_position({here.x, 0.0f, here.z});
        u->m_camp = static_cast<std::int32_t>(e_camp::Enemy);
        u->create_hp_prg();
    }
    // Runs even when no unit was created: the volume makes one attempt, then stays off until
    // something activates it.
    owner().set_active(false);
}

}  // namespace game
