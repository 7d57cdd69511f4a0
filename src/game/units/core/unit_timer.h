#pragma once
// A timed object unit such as a bomb: some seconds after it is started it releases the first
// skill of its unit row, once, and its hit points drop to 0 when that release is over.
#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class skill;

class unit_timer : public engine::component {
public:
    static void describe(engine::fields<unit_timer>& f) { f("m_time", &unit_timer::m_time); }

    float m_time = 0.0f;  // seconds from the start to the release

    // Starts the countdown; a second start restarts it.
    void start_timer();
    // Releases the skill now (only the first time) and schedules the unit's end.
    void release_skill();

    std::shared_ptr<skill> m_skill;

private:
    bool m_released = false;
};

}  // namespace game
