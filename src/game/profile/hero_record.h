#pragma once
// What the profile keeps in the hero's unit record: the level, the bag, the runes, the skills and
// skill books. The unit record implements it; the units sit above the profile, so the profile
// reaches the record only through this.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/tables/units.h"

namespace game {

class item;
class unit_survival_mode;

class hero_record {
public:
    virtual ~hero_record() = default;

    // The bag: position 0 empty, 1 to 6 the worn pieces by slot, cells from 7 on.
    virtual std::vector<std::shared_ptr<item>>& bag() = 0;
    virtual const std::vector<std::shared_ptr<item>>& bag() const = 0;
    virtual std::int32_t hero_level() const = 0;
    // A loaded level, as it stands.
    virtual void set_hero_level(std::int32_t level) = 0;
    // A level rise: the new level, then a full recovery.
    virtual void level_up(std::int32_t level) = 0;
    // The rows of the hero's runes, in list order.
    virtual std::vector<const s_t_gune*> rune_rows() const = 0;
    // A piece carrying `row` was just worn: the rune's effect starts when the worn count now equals
    // its unlock count. True when it started.
    virtual bool rune_worn(const s_t_gune& row) = 0;
    // A piece carrying `row` left its position: the effect ends once the worn count is below it.
    virtual void rune_taken_off(const s_t_gune& row) = 0;
    // The row of the hero's rune of that kind when it is unlocked; none otherwise.
    virtual const s_t_gune* unlocked_rune(std::int32_t kind) const = 0;
    // Skill-table ids of the skills and row ids of the skill books, in list order.
    virtual std::vector<std::int32_t> skill_ids() const = 0;
    virtual std::vector<std::int32_t> skill_book_ids() const = 0;
    virtual glm::vec3 hero_position() const = 0;
    // The survival run's state; null outside a survival run.
    virtual unit_survival_mode* survival() const = 0;

    // The weakness buff the hero carries: its seconds left and its row's duration.
    struct weakness {
        float remaining = 0.0f;
        float duration = 0.0f;
    };
    virtual std::optional<weakness> weak_buff() const = 0;
    // Releases the weakness skill of that level on the hero; a time above 0 sets the buff's
    // seconds left. The buff as it then stands.
    virtual std::optional<weakness> start_weakness(std::int32_t level, float seconds) = 0;
    // Ends the weakness buff when the hero carries one.
    virtual void end_weakness() = 0;
    // The hero's model shows the part of that name.
    virtual void change_part(const std::string& name) = 0;
};

}  // namespace game
