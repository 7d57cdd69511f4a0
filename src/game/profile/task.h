#pragma once
// One challenge task: the task row, its completion and reward flags, and while it is played the
// kills counted per (unit, number) pair of the row with their progress texts.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct s_t_task;

class task {
public:
    explicit task(const s_t_task& row) : m_t_task(&row) {}

    const s_t_task* m_t_task;
    bool m_complete = false;
    bool m_get_reward = false;
    std::vector<std::int32_t> m_ints;
    std::vector<std::string> m_tips;
    std::vector<bool> m_completes;

    // Empties the counters, texts and pair flags.
    void restart();
    // Counts a kill of unit `id` (decimal) against the pairs not yet reached, rebuilding their
    // texts and showing the changed one as a tip; true when every pair is reached. "0" builds
    // the texts without counting.
    bool is_die_complete(const std::string& id);
};

}  // namespace game
