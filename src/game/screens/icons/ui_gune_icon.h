#pragma once
// A rune's icon: its picture and glow, and how many pieces of it the unit wears against the count
// that unlocks it. Short of that count the number is grey, the picture takes the lock tint and the
// glow goes.
#include <glm/vec4.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

struct s_t_gune;
class unit_ex;

class ui_gune_icon : public engine::component {
public:
    static void describe(engine::fields<ui_gune_icon>& f) { f("m_lock", &ui_gune_icon::m_lock); }

    void start() override { init(); }
    // Draws the rune and the unit's count of it.
    void init();

    const s_t_gune* m_gune = nullptr;  // a row of the rune table, which lives for the whole run
    engine::weak<unit_ex> m_unit;      // whose worn runes are counted
    glm::vec4 m_lock{0.5f, 0.5f, 0.5f, 1.0f};
};

}  // namespace game
