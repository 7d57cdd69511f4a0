#pragma once
// The maker of skill and buff objects, beside the root object, and the one-shot release of
// effects that keep no skill (the weakness after deaths, revival bonuses, survival cards).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "game/data/tables/units.h"

namespace game {

class skill;
class buffer;
class equip;
class unit_ex;

class skill_manager : public engine::component {
public:
    std::vector<s_t_skill> m_temple_skills;

    // Becomes the root's skill factory when it has none.
    void awake() override;

    // Every object made here belongs to the caller; the releaser is left empty.
    static std::shared_ptr<skill> create_skill(std::int32_t id, std::int32_t level);
    // A skill whose level follows the equipment's enhancement level.
    static std::shared_ptr<skill> create_skill(std::int32_t id, const equip& granted_by);
    static std::shared_ptr<buffer> create_buffer(std::int32_t id, std::int32_t level);
    // Applies the skill at that level once, from `releaser` to `target`; nothing is kept.
    static void release_skill(std::int32_t id, std::int32_t level, unit_ex* releaser, unit_ex* target);
};

}  // namespace game
