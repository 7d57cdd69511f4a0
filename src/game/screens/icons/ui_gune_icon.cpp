/*
 * Compares the pieces the unit wears with the row's unlock count and sets picture, glow and number
 * from the result. It runs from start and again when the pool hands the icon out for another unit,
 * so both outcomes are written in full each time.
 */
#include "game/screens/icons/ui_gune_icon.h"

#include <string>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/tables/units.h"
#include "game/ui/widget_paths.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<ui_gune_icon> registration{"ui_gune_icon"};

namespace {

constexpr glm::vec4 white{1.0f};
constexpr glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

void ui_gune_icon::init() {
    if (!m_gune) return;
    const unit_ex* unit = m_unit.get();
    // Without a unit or its record the count is 0.
    const int owned = unit && unit->m_data ? unit->m_data->get_gune_num(m_gune->m_id) : 0;
    // With an unlock count of 4, two pieces show a grey "2/4" and four show a white "4/4".
    const bool locked = owned < m_gune->m_unlock;
    if (auto* picture = child_widget<engine::image>(owner(), "back/image")) {
        picture->set_sprite(m_gune->m_icon);
        picture->set_color(locked ? m_lock : white);
    }
    if (auto* glow = child_widget<engine::image>(owner(), "back/effect")) {
        glow->set_sprite(m_gune->m_icon);
        glow->owner().set_active(!locked);
    }
    if (auto* num = child_widget<engine::text>(owner(), "back/num")) {
        num->set_text(std::to_string(owned) + "/" + std::to_string(m_gune->m_unlock));
        num->set_color(locked ? grey : white);
    }
}

}  // namespace game
