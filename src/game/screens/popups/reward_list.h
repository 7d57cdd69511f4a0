#pragma once
// The HUD's trickle of reward lines ("main_gui/reward_root"): every item the profile gains queues
// a line "name x count"; from five seconds after start, one line starts every 0.05 s and each
// goes after `m_show_time`.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class item;

class reward_list : public engine::component {
public:
    static void describe(engine::fields<reward_list>& f) {
        f("m_sub", &reward_list::m_sub)("m_root", &reward_list::m_root)("m_show_time", &reward_list::m_show_time);
    }

    void start() override;
    // Queues a line per item, with its count as it is now.
    void show(const std::vector<std::shared_ptr<item>>& rewards);

    engine::weak<engine::object> m_sub;   // the template line
    engine::weak<engine::object> m_root;  // parent of the lines
    float m_show_time = 2.0f;             // seconds a line stays

    struct queued {
        std::shared_ptr<item> reward;
        std::int32_t num;
    };
    std::deque<queued> m_rwards;

private:
    void next_line();
};

}  // namespace game
