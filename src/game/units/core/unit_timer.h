#pragma once
// A timed object unit such as a bomb: some seconds after it is started it releases the first
// skill of its unit row, once, and its hit points drop to 0 when that release is over.
#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class skill;
class unit_ex;

// The skill of an object unit: the first of its row's skills, released by the unit; none
// (logged for `who`) when the row lists none.
std::shared_ptr<skill> object_unit_skill(unit_ex& unit, const char* who);
// Drops the unit's hit points to 0 once the skill's time (its row's `m_time`) has passed,
// scheduled on `self`.
void remove_after_skill(engine::component& self, unit_ex& unit, skill& s);

class unit_timer : public engine::component {
public:
    static void describe(engine::fields<unit_timer>& f) {
        f("m_unit", &unit_timer::m_unit)("m_time", &unit_timer::m_time)("m_chain", &unit_timer::m_chain)(
            "m_auto", &unit_timer::m_auto);
    }

    engine::weak<unit_ex> m_unit;  // the object's own unit when not set
    std::shared_ptr<skill> m_skill;
    float m_time = 0.0f;  // seconds from the start to the release
    bool m_release = false;
    bool m_chain = false;  // `chain` releases it
    bool m_auto = false;   // starts by itself

    // Schedules the release `m_time` seconds from now. A second start adds a second countdown
    // beside the first; the release still happens once, when the first of them ends.
    void start_timer();
    // Releases the skill now (only the first time) and schedules the unit's end.
    void release_skill();
    void chain() {
        if (m_chain) release_skill();
    }

    void start() override;
};

}  // namespace game
