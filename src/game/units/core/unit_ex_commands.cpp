// The action-script words of animation, action flow, combat, movement and the root; the words
// that drive the AI and the motor are in units/ai, the hero's in units/hero.
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/combat/skill.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/units/core/action_operands.h"
#include "game/units/core/action_words.h"
#include "game/units/core/unit_ex.h"
#include "game/units/core/unit_timer.h"

namespace game {

using operands::name;
using operands::name_of;
using operands::number;
using operands::number_of;
using operands::parse;
using operands::v_number;
using operands::v_text;
using operands::v_whole;
using operands::value;

namespace {

// World time in seconds. Words that set a time limit store this plus a duration, so those fields
// hold a moment on the world clock and not a remaining time.
float now(const unit_ex& u) { return static_cast<float>(u.get_world().time().time); }

// Null when any link is absent: the root, its profile, or the hero unit itself. Callers test the
// result before using it.
unit_ex* hero_unit() {
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    return profile ? profile->m_unit.get() : nullptr;
}

// Handlers for the words that come in pairs, one flag apart.
template <bool on>
void display_object(unit_ex& u, const s_action&, s_action_set&) {
    // Touches only a separate display object. Falling back to the owner, as show_object() does,
    // would switch off the whole unit.
    if (engine::object* show = u.m_show_obj.get()) show->set_active(on);
}

template <bool shown>
void bone(unit_ex& u, const s_action& a, s_action_set&) {
    // The flag also serves as include_hidden: a bone to be shown is hidden at that moment, so the
    // search must look among hidden ones to find it.
    if (value(a, 0))
        if (engine::object* b = u.get_bone(*value(a, 0), shown)) b->set_active(shown);
}

template <bool on>
void super_armor(unit_ex& u, const s_action&, s_action_set&) {
    u.m_super_armor = on;
}

template <bool on>
void activate(unit_ex& u, const s_action&, s_action_set&) {
    // The small hp bar follows the flag, so an inactive unit shows none; a unit without a bar just
    // changes its flag.
    u.m_activate = on;
    if (engine::object* bar = u.m_mini_hp_pro.get()) bar->set_active(on);
}

template <bool on>
void angle_lock(unit_ex& u, const s_action&, s_action_set&) {
    u.m_angle_lock = on;
}

template <bool shown>
void player_cam(unit_ex&, const s_action&, s_action_set&) {
    if (sys* root = sys::instance()) root->set_player_cam_active(shown);
}

}  // namespace

// Each entry pairs a word with the operands it takes and its handler, which receives the unit, the
// command and the set being played. Operands may be absent or unreadable, so handlers test them
// before acting.
static const register_action_words animation_words{
    {"anim",
     {{name("name")},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          engine::animator* anim = u.m_animator.get();
          const std::string* state = name_of(a);
          // "ready" sets no trigger and leaves m_anim_name as it was.
          if (!anim || !state || *state == "ready") return;
          // The previous trigger is withdrawn first, so that one still pending cannot fire after
          // the new one.
          if (!u.m_anim_name.empty()) anim->reset_trigger(u.m_anim_name);
          // "stop_anim" may have switched the animator off, and a trigger needs it running.
          anim->set_enabled(true);
          u.m_anim_name = *state;
          anim->set_trigger(*state);
      }}},
    {"anim_now",
     {{v_text(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          engine::animator* anim = u.m_animator.get();
          if (!anim || !value(a, 0)) return;
          anim->set_enabled(true);
          // Plays the state directly instead of through a trigger, but still records the name,
          // which the next "anim" passes to reset_trigger.
          u.m_anim_name = *value(a, 0);
          anim->play(*value(a, 0));
      }}},
    {"stop_anim",
     {{},
      [](unit_ex& u, const s_action&, s_action_set&) {
          if (engine::animator* anim = u.m_animator.get()) anim->set_enabled(false);
      }}},
    {"anim_state",
     {{v_text(0), v_whole(1)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          // Addresses the animator on the display object itself, or on the unit when it has none,
          // rather than m_animator.
          const engine::object* show = u.m_show_obj ? u.m_show_obj.get() : &u.owner();
          int i = 0;
          if (auto* own = show->get_component<engine::animator>();
              own && value(a, 0) && parse(value(a, 1), i))
              own->set_int(*value(a, 0), i);
      }}},
    {"set_animator_bool",
     {{v_text(0), v_text(1)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          // Only the text "0" means false; any other text sets the parameter to true.
          if (value(a, 0) && value(a, 1)) u.set_animator_bool(*value(a, 0), *value(a, 1) != "0");
      }}},
    {"set_animator_int",
     {{v_text(0), v_whole(1)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          int i = 0;
          if (value(a, 0) && parse(value(a, 1), i)) u.set_animator_int(*value(a, 0), i);
      }}},
    {"set_animator_float",
     {{v_text(0), v_number(1)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          float f = 0.0f;
          if (value(a, 0) && parse(value(a, 1), f)) u.set_animator_float(*value(a, 0), f);
      }}},
    {"set_random_int",
     {{v_text(0), v_whole(1), v_whole(2)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          // Both bounds must be readable; with one missing the parameter keeps its value.
          int low = 0, high = 0;
          if (value(a, 0) && parse(value(a, 1), low) && parse(value(a, 2), high))
              u.set_animator_int(*value(a, 0), engine::random::range(low, high));
      }}},
    {"set_animator_timer",
     {{v_text(0), v_number(1)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          float f = 0.0f;
          if (!value(a, 0) || !parse(value(a, 1), f)) return;
          // A name has one timer at most: setting it again overwrites the time left, so two
          // countdowns never drive the same parameter.
          for (auto& t : u.m_animator_timer)
              if (t.m_name == *value(a, 0)) {
                  t.m_value = f;
                  return;
              }
          u.m_animator_timer.push_back({*value(a, 0), f});
      }}},
    {"rot_speed",
     {{v_number(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          // Read into a local first, so an unreadable operand leaves the current speed alone.
          float f = 0.0f;
          if (parse(value(a, 0), f)) u.m_rot_speed = f;
      }}},
    {"show_object", {{}, display_object<true>}},
    {"hide_show_object", {{}, display_object<false>}},
    {"hide_bone", {{v_text(0)}, bone<false>}},
    {"show_bone", {{v_text(0)}, bone<true>}},
};

static const register_action_words flow_words{
    {"action",
     {{name("name")},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          // No skill is passed, so the new set inherits the current one's. Its first step runs at
          // once, inside the step that is running this command, which is the nesting that
          // m_step_depth counts.
          if (const std::string* action = name_of(a)) u.action(*action);
      }}},
    {"action_ex",
     {{v_text(0)},
      [](unit_ex& u, const s_action& a, s_action_set& set) {
          // The skill is handed on explicitly because action_ex overwrites the drawn set's skill
          // with whatever it is given, null included.
          if (value(a, 0)) u.action_ex(*value(a, 0), false, set.m_skill);
      }}},
    {"player_action_ex",
     {{v_text(0)},
      [](unit_ex&, const s_action& a, s_action_set&) {
          // The skill of the calling unit is not passed on: the hero's set plays without one.
          if (unit_ex* hero = hero_unit(); hero && value(a, 0)) hero->action_ex(*value(a, 0), false, nullptr);
      }}},
    // The current step target plays the action.
    {"target_action",
     {{name("name")},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          const std::string* action = name_of(a);
          if (!action) return;
          // Iterates over a copy: a target may be this very unit, and its action can clear or
          // refill m_target_unit during the loop.
          for (const target_ref& t : std::vector<target_ref>(u.m_target_unit))
              if (engine::object* o = t.get())
                  if (unit_ex* target = o->get_component<unit_ex>()) target->action(*action);
      }}},
    {"anim_event",
     {{v_text(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          if (value(a, 0)) u.action_event(*value(a, 0));
      }}},
    {"event_action",
     {{v_text(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          if (value(a, 0)) u.event_action(*value(a, 0));
      }}},
    {"timer_start",
     {{v_number(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          auto* timer = u.owner().get_component<unit_timer>();
          float seconds = 0.0f;
          // The operand is optional. Without one the timer starts with the time it already has;
          // with an unreadable one it does not start at all.
          if (!timer || (value(a, 0) && !parse(value(a, 0), seconds))) return;
          if (value(a, 0)) timer->m_time = seconds;
          timer->start_timer();
      }}},
    {"restart", {{}, [](unit_ex&, const s_action&, s_action_set& set) { set.rewind(); }}},
    {"remove_self",
     {{}, [](unit_ex& u, const s_action&, s_action_set&) { u.get_world().destroy(u.owner()); }}},
    // Read-time words: "action_wait" shifts the commands after it, "skill_end" ends a stepping
    // set's per-target part.
    {"action_wait", {{v_number(0)}, nullptr}},
    {"skill_end", {{}, nullptr}},
};

static const register_action_words combat_words{
    {"release_skill_self",
     {{},
      [](unit_ex& u, const s_action&, s_action_set& set) {
          // The skill comes from the set being played, so a set started without one does nothing
          // here.
          if (set.m_skill) set.m_skill->release(u, 1.0f, "");
      }}},
    {"invincibility_time",
     {{v_number(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          float f = 0.0f;
          // At world time 12.5 an operand of 2 gives 14.5. The new limit replaces the old one even
          // when it is earlier.
          if (parse(value(a, 0), f)) u.m_invincibility_time = now(u) + f;
      }}},
    {"super_armor", {{}, super_armor<true>}},
    {"off_super_armor", {{}, super_armor<false>}},
    {"shield",
     {{v_number(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          float f = 0.0f;
          // Replaces the shield that is left; amounts do not add up.
          if (parse(value(a, 0), f)) u.m_shield = f;
      }}},
    {"reset_stable",
     {{v_number(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          auto* bus = cmessage_center::instance();
          float f = 0.0f;
          if (!bus || !parse(value(a, 0), f)) return;
          // Owned by the unit: dropped when the unit is destroyed before it is due.
          const engine::weak<unit_ex> self(&u);
          // The call holds only a weak reference and looks the unit up when due. The record is
          // tested then too, and m_stable_max is read at that moment, so a change made during the
          // delay counts.
          bus->add_delay_action(
              "reset_stable", f,
              [self] {
                  if (unit_ex* unit = self.get(); unit && unit->m_data)
                      unit->m_data->set_stable(unit->m_stable_max);
              },
              self);
      }}},
    {"off_activate", {{}, activate<false>}},
    {"activate", {{}, activate<true>}},
};

static const register_action_words movement_words{
    {"angle_lock", {{}, angle_lock<true>}},
    {"angle_unlock", {{}, angle_lock<false>}},
    {"move_skill_time",
     {{v_number(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          float f = 0.0f;
          // A moment on the world clock, like the invincibility limit. unit_ex::action sets it
          // back to 0 when an action of another name starts, so this word must run after that
          // switch, as a command of the new action does.
          if (parse(value(a, 0), f)) u.m_move_skill_time = now(u) + f;
      }}},
};

// These words reach past the unit that runs them, to the one sys instance or to the hero, so a
// script on any unit affects the whole game. Without a sys instance they do nothing.
static const register_action_words root_words{
    {"game_speed",
     {{number("speed")},
      [](unit_ex&, const s_action& a, s_action_set&) {
          if (sys* root = sys::instance(); root && number_of(a)) root->m_game_speed = *number_of(a);
      }}},
    {"game_defeated",
     {{},
      [](unit_ex&, const s_action&, s_action_set&) {
          // Only raises the pause flag, the same one that "game_pause" writes, so a later
          // "game_pause" with another text than "true" lowers it again.
          if (sys* root = sys::instance()) root->m_game_pause = true;
      }}},
    {"game_pause",
     {{v_text(0)},
      [](unit_ex&, const s_action& a, s_action_set&) {
          // "true" pauses and any other text resumes; without an operand the flag stays as it is.
          if (sys* root = sys::instance(); root && value(a, 0)) root->m_game_pause = *value(a, 0) == "true";
      }}},
    {"hit_pause",
     {{v_number(0)},
      [](unit_ex&, const s_action& a, s_action_set&) {
          float f = 0.0f;
          if (sys* root = sys::instance(); root && parse(value(a, 0), f)) root->hit_pause(f);
      }}},
    {"shake_cam_ex",
     {{v_number(0)},
      [](unit_ex&, const s_action& a, s_action_set&) {
          float f = 0.0f;
          if (sys* root = sys::instance(); root && parse(value(a, 0), f)) root->shake_cam(f);
      }}},
    {"hide_player_cam", {{}, player_cam<false>}},
    {"show_player_cam", {{}, player_cam<true>}},
    {"show_player_object",
     {{v_text(0)},
      [](unit_ex&, const s_action& a, s_action_set&) {
          // Switches the hero's whole object, not just its display object, whichever unit runs the
          // script. Any text but "true" hides it.
          if (unit_ex* hero = hero_unit(); hero && value(a, 0))
              hero->owner().set_active(*value(a, 0) == "true");
      }}},
    // Read, without effect: only "shake_cam_ex" shakes.
    {"shake_cam", {{number("shake")}, nullptr}},
    {"shake_ui", {{number("shake")}, nullptr}},
    {"slow_time", {{}, nullptr}},
};

}  // namespace game
