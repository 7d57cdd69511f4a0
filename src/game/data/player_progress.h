#pragma once
// What the record rules read of the player's progress. The profile implements it; the rules take
// it as an argument, so they hold no link to the profile and tests can pass a small fake.
#include <cstdint>
#include <vector>

namespace game {

class player_progress {
public:
    virtual ~player_progress() = default;
    // Main-chapter progress: grows as main-chapter stages are cleared.
    virtual std::int32_t main_chapter_id() const = 0;
    // Level of the player's unit.
    virtual std::int32_t unit_level() const = 0;
    virtual const std::vector<std::int32_t>& mission_complete() const = 0;
    virtual const std::vector<std::int32_t>& mission_record() const = 0;
    // Ids of the first-unlock rows the player has unlocked.
    virtual const std::vector<std::int32_t>& first_unlock() const = 0;
    virtual const std::vector<std::int32_t>& fashions_id() const = 0;
    // Progress of a costume's plain counting record; 0 without one.
    virtual std::int32_t fashion_progress(std::int32_t fashion_id) const = 0;
    // Amount of the resource in `slot` (e_res_slot).
    virtual std::int64_t get_res(std::int32_t slot) const = 0;
};

}  // namespace game
