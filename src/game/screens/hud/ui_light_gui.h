#pragma once
// The lamp panel: the hero's lamp at its current level (time left, brightness, flames, glow, the
// attribute multipliers the level applies) and the lamp oil in the bag, poured in one at a time.
#include <cstdint>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class object;
}

namespace game {

struct s_t_light;
class unit_light;

// Writes a lamp row's multipliers into "<att_path>/<i>" (red unless exactly 1) with the
// attribute's name in "<att_path>/<i>/attr"; an attribute without its line or display row is
// skipped and logged.
void show_light_atts(engine::object& panel, const char* att_path, const s_t_light& row);

class ui_light_gui : public engine::component {
public:
    static void describe(engine::fields<ui_light_gui>&) {}

    engine::weak<unit_light> m_light;
    std::int32_t m_item_id = 3000400;  // lamp oil

    void time();
    void att();
    void close();
    // Pours one oil from the bag into the lamp.
    void add_oil();
    void start() override;
    void on_enable() override;
};

}  // namespace game
