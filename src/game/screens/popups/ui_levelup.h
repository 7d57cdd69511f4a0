#pragma once
// The level-up popup "ui_others/ui_levelup": the new level and the rewards of every level gained,
// merged by stack, granted as it opens.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace game {

class item;

class ui_levelup : public engine::component {
public:
    static void describe(engine::fields<ui_levelup>& f) { f("m_level_text", &ui_levelup::m_level_text); }

    // Shows the rise from `pre` to `now` and grants its rewards, saved together.
    void init(std::int32_t pre, std::int32_t now);

    engine::weak<engine::text> m_level_text;

private:
    // Merges one reward into the list: resources by id, stackable items filling stacks first.
    static void add_item(std::vector<std::shared_ptr<item>>& m_items, const std::shared_ptr<item>& citem);
    void close();
};

}  // namespace game
