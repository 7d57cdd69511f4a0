#pragma once
// A trap on an object unit: an enemy standing in its trigger sets it off, up to `m_trigger_num`
// times, each time releasing the first skill of the unit's row (never while that skill cools
// down); after the last one the unit ends once the skill's time is over.
#include <cstdint>
#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class skill;
class unit_ex;

class unit_trap : public engine::component {
public:
    static void describe(engine::fields<unit_trap>& f) {
        f("m_unit", &unit_trap::m_unit)("m_trigger_num", &unit_trap::m_trigger_num)("m_chain",
                                                                                    &unit_trap::m_chain);
    }

    engine::weak<unit_ex> m_unit;  // the object's own unit when not set
    std::shared_ptr<skill> m_skill;
    std::int32_t m_trigger_num = 5;
    bool m_release = false;  // a release is asked for this frame
    bool m_chain = false;    // `chain` spends every trigger at once

    // Starts releasing the skill and makes the unit play its action.
    void release_skill();
    void remove_obj();
    void chain();

    void start() override;
    void update() override;
    void on_trigger_stay(engine::component& other) override;
};

}  // namespace game
