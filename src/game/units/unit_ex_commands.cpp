// The interpreter of action-script commands.
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/combat/skill.h"
#include "game/combat/unit_ai.h"
#include "game/combat/unit_light.h"
#include "game/combat/unit_move.h"
#include "game/combat/unit_player.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/units/action_operands.h"
#include "game/units/unit_ex.h"
#include "game/units/unit_timer.h"

namespace game {

using operands::name_of;
using operands::number_of;
using operands::parse;
using operands::value;

namespace {

// Deadlines such as m_lock_time are this clock plus a duration, so they must be compared with the
// same clock.
float now(const unit_ex& u) { return static_cast<float>(u.get_world().time().time); }

// Finds the hero through the profile held by sys, not through this unit's m_unit_player. Null when
// sys, the profile or the unit is absent, so callers test it.
unit_ex* hero_unit() {
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    return profile ? profile->m_unit.get() : nullptr;
}

}  // namespace

// Offers the command to one handler after another until one returns true. In the handlers below,
// true means that the word is theirs, not that it had an effect: a missing operand or component
// still claims the word and does nothing. A word therefore belongs in one handler only, since a
// second branch for it further along the chain would not be reached.
void unit_ex::action_update(const s_action& a, s_action_set& set) {
    run_animation_command(a, set) || run_flow_command(a, set) || run_combat_command(a, set) ||
        run_movement_command(a, set) || run_effect_command(a, set) || run_root_command(a, set) ||
        run_hero_command(a, set) || run_screen_command(a, set) || run_sound_command(a, set);
    // run_flow_command claims target_action just to end the chain; the work is done here, on the
    // targets instead of this unit.
    if (a.m_type != "target_action") return;
    const std::string* target_action = name_of(a);
    if (!target_action) return;
    // Loops over a copy, because an action started on a target may run commands that change
    // m_target_unit.
    for (const target_ref& t : std::vector<target_ref>(m_target_unit))
        if (engine::object* o = t.get())
            if (unit_ex* target = o->get_component<unit_ex>()) target->action(*target_action);
}

bool unit_ex::run_animation_command(const s_action& a, s_action_set&) {
    const std::string& w = a.m_type;
    engine::animator* anim = animator();
    float f = 0.0f;
    int i = 0, j = 0;
    if (w == "anim") {
        const std::string* name = name_of(a);
        // "ready" sets no trigger and leaves m_anim_name and the animator as they are.
        if (!anim || !name || *name == "ready") return true;
        // Clears the trigger of the previous anim first, so that the old and new ones are not both
        // pending.
        if (!m_anim_name.empty()) anim->reset_trigger(m_anim_name);
        anim->set_enabled(true);
        m_anim_name = *name;
        anim->set_trigger(*name);
    } else if (w == "anim_now") {
        const std::string* state = value(a, 0);
        if (!anim || !state) return true;
        // Enabled again because an earlier stop_anim may have switched the animator off. Unlike
        // anim, this plays the state directly instead of setting a trigger.
        anim->set_enabled(true);
        m_anim_name = *state;
        anim->play(*state);
    } else if (w == "stop_anim") {
        if (anim) anim->set_enabled(false);
    } else if (w == "anim_state") {
        // Uses the animator sitting on the display object itself, or on the owner when there is no
        // display object, rather than the one animator() returns.
        const engine::object* show = m_show_obj ? m_show_obj.get() : &owner();
        if (auto* own = show->get_component<engine::animator>(); own && value(a, 0) && parse(value(a, 1), i))
            own->set_int(*value(a, 0), i);
    } else if (w == "set_animator_bool") {
        // Only "0" reads as false; other text, even "false", reads as true.
        if (value(a, 0) && value(a, 1)) set_animator_bool(*value(a, 0), *value(a, 1) != "0");
    } else if (w == "set_animator_int") {
        if (value(a, 0) && parse(value(a, 1), i)) set_animator_int(*value(a, 0), i);
    } else if (w == "set_animator_float") {
        if (value(a, 0) && parse(value(a, 1), f)) set_animator_float(*value(a, 0), f);
    } else if (w == "set_random_int") {
        if (value(a, 0) && parse(value(a, 1), i) && parse(value(a, 2), j))
            set_animator_int(*value(a, 0), engine::random::range(i, j));
    } else if (w == "set_animator_timer") {
        if (!value(a, 0) || !parse(value(a, 1), f)) return true;
        // Keeps one timer per name: setting a running timer again overwrites its remaining value
        // instead of adding a second countdown.
        for (auto& t : m_animator_timer)
            if (t.m_name == *value(a, 0)) {
                t.m_value = f;
                return true;
            }
        m_animator_timer.push_back({*value(a, 0), f});
    } else if (w == "rot_speed") {
        if (parse(value(a, 0), f)) m_rot_speed = f;
    } else if (w == "show_object" || w == "hide_show_object") {
        if (engine::object* show = m_show_obj.get()) show->set_active(w == "show_object");
    } else if (w == "hide_bone" || w == "show_bone") {
        const bool show = w == "show_bone";
        // Showing has to search hidden bones too, or a bone hidden by hide_bone would not be found
        // again.
        if (value(a, 0))
            if (engine::object* bone = get_bone(*value(a, 0), show)) bone->set_active(show);
    } else {
        return false;
    }
    return true;
}

bool unit_ex::run_flow_command(const s_action& a, s_action_set& set) {
    const std::string& w = a.m_type;
    if (w == "action") {
        if (const std::string* name = name_of(a)) action(*name);
    } else if (w == "action_ex") {
        // Passes on the skill of the running set, so commands of the new set can still reach it;
        // the plain action above starts without one.
        if (value(a, 0)) action_ex(*value(a, 0), false, set.m_skill);
    } else if (w == "player_action_ex") {
        if (unit_ex* hero = hero_unit(); hero && value(a, 0)) hero->action_ex(*value(a, 0), false, nullptr);
    } else if (w == "anim_event") {
        if (value(a, 0)) action_event(*value(a, 0));
    } else if (w == "event_action") {
        if (value(a, 0)) event_action(*value(a, 0));
    } else if (w == "restart") {
        // Rewinds the set that this command belongs to, which need not be m_action_set.
        set.rewind();
    } else if (w == "remove_self") {
        get_world().destroy(owner());
    } else {
        // Claimed here and carried out by action_update once the chain has ended.
        return w == "target_action";
    }
    return true;
}

bool unit_ex::run_combat_command(const s_action& a, s_action_set& set) {
    const std::string& w = a.m_type;
    unit_ai* ai = m_ai.get();
    float f = 0.0f;
    int i = 0;
    if (w == "release_skill") {
        // The skill must be known to the unit's record; otherwise the command does nothing.
        if (ai && m_data && value(a, 0) && m_data->get_skill(*value(a, 0))) ai->release_skill(*value(a, 0));
    } else if (w == "release_skill_self") {
        if (set.m_skill) set.m_skill->release(*this, 1.0f, "");
    } else if (w == "add_select_skill") {
        if (ai && value(a, 0)) ai->m_select_skills.push_back(*value(a, 0));
    } else if (w == "add_select_skill_hp") {
        float low = 0.0f, high = 0.0f;
        if (!ai || !m_data || !parse(value(a, 0), low) || !parse(value(a, 1), high) || !value(a, 2))
            return true;
        // Both bounds are fractions of maximum hit points and inclusive. With 30 of 120 left the
        // ratio is 0.25, so bounds 0 and 0.25 still queue the skill named by the third value.
        const float ratio = m_data->m_hp / m_data->get_att(e_unit_attribute::e_max_hp);
        if (ratio >= low && ratio <= high) ai->m_select_skills.push_back(*value(a, 2));
    } else if (w == "skill_delay") {
        if (ai && parse(value(a, 0), f)) ai->m_skill_delay = f;
    } else if (w == "skill_lock" || w == "wait") {
        // Stores a moment, not a duration: at game time 12 a value of 1.5 gives 13.5. A later
        // command replaces the deadline even when that shortens it. skill_delay above stores its
        // number as given.
        if (ai && parse(value(a, 0), f)) ai->m_lock_time = now(*this) + f;
    } else if (w == "lookat_skill_target") {
        if (ai && value(a, 0)) ai->m_lookat_skill_target = *value(a, 0) == "0";
    } else if (w == "aim_ik_weight") {
        if (ai && parse(value(a, 0), f)) ai->m_aim_ik_weight = f;
    } else if (w == "stun_time") {
        if (ai && parse(value(a, 0), f)) ai->set_stun_time(f);
    } else if (w == "add_uav") {
        if (ai && parse(value(a, 0), i)) ai->add_uav(i, 0);
    } else if (w == "invincibility_time") {
        if (parse(value(a, 0), f)) m_invincibility_time = now(*this) + f;
    } else if (w == "super_armor" || w == "off_super_armor") {
        m_super_armor = w == "super_armor";
    } else if (w == "shield") {
        if (parse(value(a, 0), f)) m_shield = f;
    } else if (w == "reset_stable") {
        auto* bus = cmessage_center::instance();
        if (!bus || !parse(value(a, 0), f)) return true;
        // Owned by the unit: dropped when the unit is destroyed before it is due.
        const engine::weak<unit_ex> self(this);
        bus->add_delay_action(
            "reset_stable", f,
            [self] {
                // The unit and its record are looked up when the delay ends, and m_stable_max is
                // read then too, so a change made in the meantime counts.
                if (unit_ex* u = self.get(); u && u->m_data) u->m_data->set_stable(u->m_stable_max);
            },
            self);
    } else if (w == "off_activate" || w == "activate") {
        m_activate = w == "activate";
        // The small hit-point bar is shown and hidden together with the activation flag.
        if (engine::object* bar = m_mini_hp_pro.get()) bar->set_active(m_activate);
    } else {
        return false;
    }
    return true;
}

bool unit_ex::run_movement_command(const s_action& a, s_action_set& set) {
    const std::string& w = a.m_type;
    float f = 0.0f;
    if (w == "angle_lock" || w == "angle_unlock") {
        m_angle_lock = w == "angle_lock";
    } else if (w == "move_to_target") {
        if (unit_ai* ai = m_ai.get()) ai->move_to_target();
    } else if (w == "charge") {
        if (auto* motor = owner().get_component<unit_move>(); motor && parse(value(a, 0), f))
            motor->blast(get_transform().forward() * f);
    } else if (w == "move_skill_time") {
        if (parse(value(a, 0), f)) m_move_skill_time = now(*this) + f;
    } else if (w == "look_at_release") {
        const unit_ex* releaser = set.m_skill ? set.m_skill->m_release.get() : nullptr;
        auto* motor = owner().get_component<unit_move>();
        // Needs a controller, a mover and a skill whose releaser still exists; otherwise the
        // facing stays as it is.
        if (!m_ai || !releaser || !motor) return true;
        glm::vec3 to = releaser->position() - position();
        // Dropping the height keeps the unit upright. A releaser offset by (3, 5, 4) gives (3, 0,
        // 4), of length 5, and the direction (0.6, 0, 0.8).
        to.y = 0.0f;
        // A releaser directly above, below or at the same spot leaves no direction, and
        // normalizing a zero vector would give NaN.
        if (glm::length(to) > 0.00001f)
            motor->set_rotation(glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0)));
    } else {
        return false;
    }
    return true;
}

bool unit_ex::run_root_command(const s_action& a, s_action_set&) {
    const std::string& w = a.m_type;
    // These words act on the whole game through sys, whichever unit runs them. Without sys they
    // are still claimed but change nothing, except that set_light works on the unit's own light.
    sys* root = sys::instance();
    float f = 0.0f;
    if (w == "game_speed") {
        if (const float* speed = number_of(a); root && speed) root->m_game_speed = *speed;
    } else if (w == "game_defeated") {
        if (root) root->m_game_pause = true;
    } else if (w == "game_pause") {
        // Only the exact text "true" pauses; other values, "1" included, resume the game.
        if (root && value(a, 0)) root->m_game_pause = *value(a, 0) == "true";
    } else if (w == "hit_pause") {
        if (root && parse(value(a, 0), f)) root->hit_pause(f);
    } else if (w == "shake_cam_ex") {
        if (root && parse(value(a, 0), f)) root->shake_cam(f);
    } else if (w == "hide_player_cam" || w == "show_player_cam") {
        if (root) root->set_player_cam_active(w == "show_player_cam");
    } else if (w == "show_player_object") {
        if (unit_ex* hero = hero_unit(); hero && value(a, 0))
            hero->owner().set_active(*value(a, 0) == "true");
    } else if (w == "set_light") {
        // The brightness changes only on a unit that has a unit_player.
        if (unit_light* lamp = m_light.get(); lamp && m_unit_player && parse(value(a, 0), f))
            lamp->set_brightness(f);
    } else {
        return false;
    }
    return true;
}

bool unit_ex::run_hero_command(const s_action& a, s_action_set&) {
    const std::string& w = a.m_type;
    // Null on units that are not player-controlled; the weapon, dodge and message words then do
    // nothing, while timer_start does not need it.
    unit_player* hero = m_unit_player.get();
    if (w == "put_weapon") {
        if (hero) hero->put_weapon();
    } else if (w == "hide_weapon") {
        if (hero) hero->hide_weapon();
    } else if (w == "out_weapon") {
        if (hero) hero->out_weapon();
    } else if (w == "attack_dodge") {
        if (hero) hero->attack_dodge();
    } else if (w == "message") {
        const std::string* name = name_of(a);
        // Other message names are claimed here and have no effect.
        if (hero && name && *name == "activate_interact") hero->activate_interact_completed();
    } else if (w == "timer_start") {
        auto* timer = owner().get_component<unit_timer>();
        float seconds = 0.0f;
        // The duration is optional: without a value the timer starts with the m_time it already
        // has. A value that does not parse leaves the timer unstarted.
        if (!timer || (value(a, 0) && !parse(value(a, 0), seconds))) return true;
        if (value(a, 0)) timer->m_time = seconds;
        timer->start_timer();
    } else {
        return false;
    }
    return true;
}

}  // namespace game
