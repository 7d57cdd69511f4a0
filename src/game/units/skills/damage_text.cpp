/*
 * Turns a unit into a text anchor and passes texts to the display, which follows the anchor's
 * object if it has one and otherwise uses its fixed point.
 */
#include "game/units/skills/damage_text.h"

#include <cmath>

#include "engine/ui/floating_text_display.h"
#include "game/core/sys.h"
#include "game/units/core/unit_ex.h"

namespace game {

text_anchor name_marker(unit_ex& u) {
    engine::object* marker = u.m_name_height_obj.get();
    return {marker ? marker->get_transform().position() : u.get_name_pos(), marker};
}

void show_damage_text(std::string text, std::string color, const text_anchor& at) {
    const sys* root = sys::instance();
    engine::floating_text_display* display = root ? root->m_damage_text_manager.get() : nullptr;
    if (!display) return;
    if (at.follow)
        display->show(std::move(text), std::move(color), *at.follow);
    else
        display->show(std::move(text), std::move(color), at.point);
}

// Truncation goes toward zero: 12.9 gives "12" and -0.5 gives "0". The amount must be finite and
// fit a long long.
std::string whole_number(float amount) { return std::to_string(static_cast<long long>(std::trunc(amount))); }

}  // namespace game
