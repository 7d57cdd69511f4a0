#pragma once
// The hero's attribute panels. `ui_attr_change`: around a change (equipping, enhancing), the
// attributes that visibly changed, increases first, one line a frame. `ui_att_detailed`: the
// whole sheet, one row per attribute, filled each time it is shown.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/data/enums.h"

namespace game {

class unit_data;

class ui_attr_change : public engine::component {
public:
    void start() override;
    void update() override;

    // Notes the attributes, runs `action`, then lists what changed; a list still showing stops.
    void show_text(std::function<void()> action);
    void SetBeforeAttr();
    // The change as shown: 0 when old and new read the same in the attribute's format.
    float get_change(e_unit_attribute attr);
    // One line, or null when the attribute did not visibly change.
    engine::object* CreateSub(e_unit_attribute attr);

    engine::weak<engine::object> m_sub;   // the template line "attr_sub"
    engine::weak<engine::object> m_root;  // parent of the lines "root"
    std::map<e_unit_attribute, float> m_before_attr;

private:
    unit_data* unit() const;
    void find_parts();
    // The display in progress: attributes still to show, after one frame's wait.
    std::vector<e_unit_attribute> m_pending;
    std::size_t m_next = 0;
    bool m_wait_frame = false;
};

class ui_att_detailed : public engine::component {
public:
    static void describe(engine::fields<ui_att_detailed>& f) { f("m_root", &ui_att_detailed::m_root); }

    void on_enable() override;
    // Fills a row per attribute, made once from the row "1" and reused.
    void init();
    // Switches the sheet off (for buttons).
    void click(const std::string& value);

    engine::weak<engine::object> m_root;

private:
    unit_data* m_unit = nullptr;
};

}  // namespace game
