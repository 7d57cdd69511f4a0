// The action-script words of the hero's weapon, interaction and lamp.
#include "game/units/core/action_operands.h"
#include "game/units/core/action_words.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_light.h"
#include "game/units/hero/unit_player.h"

namespace game {

using operands::name;
using operands::name_of;
using operands::parse;
using operands::v_number;
using operands::value;

// The hero's weapon and interaction, for units with a hero controller.
template <void (unit_player::*act)()>
void hero_does(unit_ex& u, const s_action&, s_action_set&) {
    // The method is a template argument, so each hero word gets a plain function of its own. On a
    // unit without a hero controller the word does nothing.
    if (unit_player* hero = u.m_unit_player.get()) (hero->*act)();
}

// Each entry gives the word, the operands it takes and the function that runs it; an empty first
// list means no operands.
static const register_action_words hero_words{
    {"set_light",
     {{v_number(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          // An operand that does not parse leaves the lamp as it is. The cast drops the fraction,
          // so 2.9 sets brightness 2.
          float f = 0.0f;
          if (unit_light* lamp = u.m_light.get(); lamp && u.m_unit_player && parse(value(a, 0), f))
              lamp->set_brightness(static_cast<int>(f));
      }}},
    {"put_weapon", {{}, hero_does<&unit_player::put_weapon>}},
    {"hide_weapon", {{}, hero_does<&unit_player::hide_weapon>}},
    {"out_weapon", {{}, hero_does<&unit_player::out_weapon>}},
    {"attack_dodge", {{}, hero_does<&unit_player::attack_dodge>}},
    {"message",
     {{name("value")},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          // Only the value "activate_interact" has an effect here; another value passes without a
          // sound.
          const std::string* what = name_of(a);
          if (unit_player* hero = u.m_unit_player.get(); hero && what && *what == "activate_interact")
              hero->activate_interact_completed();
      }}},
};

}  // namespace game
