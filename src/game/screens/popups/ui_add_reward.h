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

    engine::weak<engine::object> m_grid;  // parent of the reward icons; its parent scrolls them

private:
    void close();
    // Places the icons in rows from the top, sizes the grid to them and shows it from the top,
    // scrolling vertically only past ten rewards.
    void lay_out();
    std::vector<std::function<void()>> m_actions;
};

}  // namespace game
