// The action-script words that drive a unit's AI controller and its motor.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "game/combat/skill.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/ai/unit_move.h"
#include "game/units/core/action_operands.h"
#include "game/units/core/action_words.h"
#include "game/units/core/unit_ex.h"

namespace game {

using operands::parse;
using operands::v_number;
using operands::v_text;
using operands::v_whole;
using operands::value;

namespace {

float now(const unit_ex& u) { return static_cast<float>(u.get_world().time().time); }

// The controller's lock until now + v0.
void lock_skills(unit_ex& u, const s_action& a, s_action_set&) {
    // The lock is an absolute time: a value of 1.5 at time 12.0 locks until 13.5. A later word
    // overwrites it, so a shorter lock can end a longer one early. An operand that does not parse
    // leaves the lock alone.
    float f = 0.0f;
    if (unit_ai* ai = u.m_ai.get(); ai && parse(value(a, 0), f)) ai->m_lock_time = now(u) + f;
}

}  // namespace

// Constructing this static object registers the words during static initialisation, before any
// script runs them. Each entry pairs a word's operands with its handler, and a handler does
// nothing when the unit has no controller or its operand is missing or malformed.
static const register_action_words ai_words{
    {"release_skill",
     {{v_text(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          if (unit_ai* ai = u.m_ai.get(); ai && u.m_data && value(a, 0) && u.m_data->get_skill(*value(a, 0)))
              ai->release_skill(*value(a, 0));
      }}},
    {"add_select_skill",
     {{v_text(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          // This only queues the name; select_skill takes it up at its next selection. A name
          // queued twice fills two places in the draw and so is twice as likely.
          if (unit_ai* ai = u.m_ai.get(); ai && value(a, 0)) ai->m_select_skills.push_back(*value(a, 0));
      }}},
    {"add_select_skill_hp",
     {{v_number(0), v_number(1), v_text(2)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          unit_ai* ai = u.m_ai.get();
          float low = 0.0f, high = 0.0f;
          if (!ai || !u.m_data || !parse(value(a, 0), low) || !parse(value(a, 1), high) || !value(a, 2))
              return;
          // The operands are fractions of full health, bounds included: 45 of 150 hp is 0.3, which
          // lies inside a window of 0.2 to 0.5 and queues the skill.
          const float ratio = u.m_data->m_hp / u.m_data->get_att(e_unit_attribute::e_max_hp);
          if (ratio >= low && ratio <= high) ai->m_select_skills.push_back(*value(a, 2));
      }}},
    {"skill_delay",
     {{v_number(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          // Unlike the lock, this is stored as a remaining duration and not as a point in time;
          // select_skill refuses to choose while it is above zero.
          float f = 0.0f;
          if (unit_ai* ai = u.m_ai.get(); ai && parse(value(a, 0), f)) ai->m_skill_delay = f;
      }}},
    {"skill_lock", {{v_number(0)}, lock_skills}},
    {"wait", {{v_number(0)}, lock_skills}},
    {"lookat_skill_target",
     {{v_text(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          // The sense is inverted: the text "0" turns looking at the target on, and any other
          // text, such as "1", turns it off.
          if (unit_ai* ai = u.m_ai.get(); ai && value(a, 0)) ai->m_lookat_skill_target = *value(a, 0) == "0";
      }}},
    {"aim_ik_weight",
     {{v_number(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          float f = 0.0f;
          if (unit_ai* ai = u.m_ai.get(); ai && parse(value(a, 0), f)) ai->m_aim_ik_weight = f;
      }}},
    {"stun_time",
     {{v_number(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          float f = 0.0f;
          if (unit_ai* ai = u.m_ai.get(); ai && parse(value(a, 0), f)) ai->set_stun_time(f);
      }}},
    {"add_uav",
     {{v_whole(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          int id = 0;
          if (unit_ai* ai = u.m_ai.get(); ai && parse(value(a, 0), id)) ai->add_uav(id, 0);
      }}},
};

// The last two words fetch the motor from the unit's owner object, while the first goes through
// the controller.
static const register_action_words motor_words{
    {"move_to_target",
     {{},
      [](unit_ex& u, const s_action&, s_action_set&) {
          if (unit_ai* ai = u.m_ai.get()) ai->move_to_target();
      }}},
    {"charge",
     {{v_number(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          // The operand scales the forward direction, so a larger number means a stronger blast
          // and a negative one sends the unit backwards.
          float f = 0.0f;
          if (auto* motor = u.owner().get_component<unit_move>(); motor && parse(value(a, 0), f))
              motor->blast(u.get_transform().forward() * f);
      }}},
    {"look_at_release",
     {{},
      [](unit_ex& u, const s_action&, s_action_set& set) {
          // A set without a skill, or a skill whose releaser is gone, gives null here, and the
          // unit keeps its facing.
          const unit_ex* releaser = set.m_skill ? set.m_skill->m_release.get() : nullptr;
          auto* motor = u.owner().get_component<unit_move>();
          if (!u.m_ai || !releaser || !motor) return;
          glm::vec3 to = releaser->position() - u.position();
          // Dropping the height keeps the unit upright when the releaser stands higher or lower.
          to.y = 0.0f;
          // When the releaser is the unit itself, or directly above or below it, the flat vector
          // is zero; normalising it would give NaN and a broken rotation.
          if (glm::length(to) > 0.00001f)
              motor->set_rotation(glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0)));
      }}},
};

}  // namespace game
