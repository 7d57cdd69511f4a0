#pragma once
// The name input of the opening story ("ui_others/ui_inputname"): proposes a random name of two
// parts, offers another by its dice button, and stores a name that passes the rules. Closing it
// lets the screens' deferred queue run again.
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/data/tables/world.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace game {

class ui_inputname : public engine::component {
public:
    static void describe(engine::fields<ui_inputname>& f) {
        f("m_input", &ui_inputname::m_input)("m_random", &ui_inputname::m_random)("m_submit", &ui_inputname::m_submit);
    }

    engine::weak<engine::input_field> m_input;
    engine::weak<engine::button> m_random, m_submit;
    std::vector<s_t_name> A, B;  // first and second name parts

    void submit();
    // Shows the reason as a tip when `value` breaks a rule.
    bool check(const std::string& value);
    std::string random_name() const;
    void close();

    void start() override;
    void on_enable() override;
};

// The language id of the first name rule `value` breaks, or empty when it passes: "100272"
// empty; "100271" over 16 (a character outside ASCII, and a question mark, count 2); "100273"
// refused by the prohibited-word filter.
std::string name_fault(const std::string& value);

}  // namespace game
