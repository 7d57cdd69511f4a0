#pragma once
// The list of drops lying near the hero ("drop_root"): one entry per drop in the hero's pick
// list, each with the item's icon and name in its quality colour (a name wider than its frame
// scrolls); tapping an entry picks the drop up as the pick command does.
#include <map>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class camera;
class object;
class rect;
}  // namespace engine

namespace game {

class item_drop;
class unit_ex;

class drop_list : public engine::component {
public:
    static void describe(engine::fields<drop_list>& f) { f("m_sub", &drop_list::m_sub); }

    engine::weak<engine::object> m_sub;  // the entry template
    engine::weak<unit_ex> m_unit;
    engine::weak<engine::rect> m_canvasTrans;
    engine::weak<engine::camera> m_main_cam;
    // Entries by drop; a drop's handle is its key (compared by identity).
    std::map<const item_drop*, std::pair<engine::weak<item_drop>, engine::weak<engine::object>>> m_drops;

    engine::object* create_drop(item_drop& drop);
    void lay_out(const std::vector<engine::weak<item_drop>>& order);
    void on_enable() override;
    void update() override;
};

}  // namespace game
