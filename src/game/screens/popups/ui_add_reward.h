#pragma once
// The reward popup: lists the items just granted and gives them to the profile. Experience is
// held back in the profile and given when the popup goes off, so a level-up comes after it and
// a kill before closing loses nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class item;

class ui_add_reward : public engine::component {
public:
    static void describe(engine::fields<ui_add_reward>& f) { f("m_grid", &ui_add_reward::m_grid); }

    void on_disable() override;

    // Shows and grants `items` (sound 3), saved at once; its button closes and runs `action`,
    // after the actions of earlier shows still open.
    void init(const std::vector<std::shared_ptr<item>>& items, std::function<void()> action);

    engine::weak<engine::object> m_grid;  // parent of the reward icons
    // Whether the list scrolls vertically (more than ten rewards); always shown from the top.
    bool m_scroll_vertical = false;

private:
    void close();
    // Places the icons in rows from the top and sets the scrolling.
    void lay_out(std::size_t count);
    std::vector<std::function<void()>> m_actions;
};

}  // namespace game
