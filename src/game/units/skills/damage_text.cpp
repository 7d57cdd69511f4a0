#include "game/units/skills/damage_text.h"

#include <cmath>

#include "engine/ui/floating_text_display.h"
#include "game/core/sys.h"

namespace game {

void show_damage_text(std::string text, std::string color, const text_anchor& at) {
    const sys* root = sys::instance();
    engine::floating_text_display* display = root ? root->m_damage_text_manager.get() : nullptr;
    if (!display) return;
    if (at.follow)
        display->show(std::move(text), std::move(color), *at.follow);
    else
        display->show(std::move(text), std::move(color), at.point);
}

std::string whole_number(float amount) { return std::to_string(static_cast<long long>(std::trunc(amount))); }

}  // namespace game
