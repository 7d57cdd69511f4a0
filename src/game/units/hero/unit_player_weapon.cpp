// The hero's weapon: wear on blocked hits, regeneration, the break at zero, drawing and sheathing
// on the model, and the switch between the fight and the work state.
#include "engine/assets/instantiate.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace game {

namespace {

// Values of the animator's "weapon" integer: put_weapon sheathes only at 1, and cost_durability
// sets 3 when the durability runs out.
constexpr int weapon_ready = 1;
constexpr int weapon_broken = 3;
constexpr float sheath_seconds = 0.7f;
constexpr float hide_effect_seconds = 5.0f;
constexpr const char* hand_bone = "R Hand_Weapon";
constexpr const char* tool_bone = "tool_box";

// A holder that is gone and a name that is not found both give null, which set_shown takes as
// nothing to do.
engine::object* child(const engine::weak<engine::object>& holder, std::string_view name) {
    engine::object* h = holder.get();
    return h ? h->find(name) : nullptr;
}

void set_shown(engine::object* o, bool shown) {
    if (o) o->set_active(shown);
}

}  // namespace

// Both timers go back together, so the whole recovery_time has to pass again before the next gain.
void unit_player::reset_recovery() {
    m_recover_time = 0.0f;
    m_recovery_interval = 0.0f;
}

// Two timers in milliseconds gate the gain, and both comparisons are strict. With a recovery_time
// of 3000, a recovery_interval of 500 and frames of 0.1 s, frame 30 only reaches 3000, frame 31
// passes it and starts the interval, and frame 36 brings the interval to 600 and gives the first
// gain. After that only the interval counts, until reset_recovery.
void unit_player::recover_durability(float dt) {
    unit_ex* u = hero_unit();
    unit_data* data = u ? u->m_data.get() : nullptr;
    // A weapon at zero durability gains nothing here.
    if (!data || u->is_die() || data->get_durability() <= 0.0f || u->get_animator_int("weapon") == 0) return;
    const float ms = dt * 1000.0f;
    m_recover_time += ms;
    if (m_recover_time <= unit_data::constant("recovery_time")) return;
    m_recovery_interval += ms;
    if (m_recovery_interval <= unit_data::constant("recovery_interval")) return;
    m_recovery_interval = 0.0f;
    data->add_durability_per(unit_data::constant("recovery_ratio"));
}

// Above zero the hit costs durability and nothing else. At zero or below, the weapon state, the
// break action and the end of the defence follow in the same call.
void unit_player::cost_durability(float amount) {
    unit_ex* u = hero_unit();
    unit_data* data = u ? u->m_data.get() : nullptr;
    if (!data) return;
    data->cost_durability(amount);
    if (data->get_durability() > 0.0f) return;
    u->set_animator_int("weapon", weapon_broken);
    u->action("weapon_damage");
    m_attack_time = 0.0f;
    m_dffanse = false;
    dffanse_end();
    unit_data::post_defense_tip(true);
}

// This switches the hand bone's own object, while out_weapon and put_weapon switch the "weapon"
// child of m_hand_weapon.
void unit_player::show_weapon() {
    if (const unit_ex* u = hero_unit()) set_shown(u->get_bone(hand_bone, true), true);
}

void unit_player::hide_weapon() {
    if (const unit_ex* u = hero_unit()) set_shown(u->get_bone(hand_bone, true), false);
}

void unit_player::out_weapon() {
    show_weapon();
    engine::object* in_hand = child(m_hand_weapon, "weapon");
    // A weapon already out ends the call here, though show_weapon above has still brought back a
    // hidden hand bone.
    if (!in_hand || in_hand->active_self()) return;
    in_hand->set_active(true);
    set_shown(child(m_back_weapon, "weapon"), false);
    set_shown(child(m_back_weapon, "show_effect"), false);
    // A sheathing under way must not put a second weapon on the back.
    if (cmessage_center* bus = cmessage_center::instance()) bus->remove_delay_action("put_weapon");
}

// The hand is emptied at once and the weapon appears on the back 0.7 s later, under the key by
// which out_weapon cancels it.
void unit_player::put_weapon() {
    engine::object* hand = m_hand_weapon.get();
    engine::object* on_back = child(m_back_weapon, "weapon");
    const unit_ex* u = hero_unit();
    if (!hand || !u || !u->m_data || (on_back && on_back->active_self()) || u->m_data->get_durability() <= 0.0f ||
        u->get_animator_int("weapon") != weapon_ready)
        return;
    set_shown(child(m_hand_weapon, "weapon"), false);
    // The effect plays on a copy placed at the hand and then detached, so the template under the
    // hand stays as it was for the next sheathing.
    if (const engine::object* effect = child(m_hand_weapon, "hide_effect")) {
        engine::object& copy = engine::instantiate(*effect, hand);
        copy.get_transform().set_local_position(glm::vec3(0.0f));
        copy.get_transform().set_local_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        copy.set_active(true);
        copy.set_parent(nullptr);
        get_world().destroy(copy, hide_effect_seconds);
    }
    if (cmessage_center* bus = cmessage_center::instance()) {
        // The handle is resolved when the delay ends, so a back weapon destroyed meanwhile is
        // simply skipped.
        const engine::weak<engine::object> back = on_back;
        bus->add_delay_action(
            "put_weapon", sheath_seconds, [back] { set_shown(back.get(), true); }, engine::weak<engine::tracked>(this));
    }
    set_shown(child(m_back_weapon, "show_effect"), true);
}

void unit_player::work_state() {
    m_working = true;
    m_pending_build.reset();  // the work pose builds nothing
    if (unit_ex* u = hero_unit()) u->action_ex("show_build");
}

// A build that work_state dropped is not brought back here.
void unit_player::fight_state() {
    m_working = false;
    if (unit_ex* u = hero_unit()) u->action_ex("show_weapon");
}

void unit_player::hide_tool_box() {
    unit_ex* u = hero_unit();
    if (!u) return;
    u->action_ex("hide_box");
    if (engine::object* box = u->get_bone(tool_bone, true))
        if (sys* root = sys::instance()) root->remove_child(*box);
}

}  // namespace game
