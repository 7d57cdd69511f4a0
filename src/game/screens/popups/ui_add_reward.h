#pragma once
// The reward popup: lists the items just granted and gives them to the profile. Experience is
// kept back and given when the popup closes, so a level-up popup comes after it.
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

    // Shows and grants `items` (sound 3, then a save); closing runs `action`.
    void init(const std::vector<std::shared_ptr<item>>& items, std::function<void()> action);

    engine::weak<engine::object> m_grid;  // parent of the reward icons

private:
    void close(const std::shared_ptr<item>& kept_exp, const std::function<void()>& action);
};

}  // namespace game
