#pragma once
// A named area of a map: entering it tells the HUD the area's name, and whether this profile
// enters it for the first time. Its interactable is never offered.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class unit_area : public engine::component {
public:
    static void describe(engine::fields<unit_area>& f) { f("m_name_code", &unit_area::m_name_code); }

    std::string m_name_code;  // language id of the area's name

    void Init(const std::string& code);
    // No achievement belongs to an area.
    void unlock_area_achivenment() {}

    void on_trigger_enter(engine::component& other) override;
};

}  // namespace game
