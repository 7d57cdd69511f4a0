#pragma once
// What a pickup asks of the one who collects it; the hero's controller answers (the units sit
// above the items, so a pickup reaches its collector only through this).
#include <glm/vec3.hpp>

namespace engine {
class component;
}

namespace game {

class item_drop;

class drop_collector {
public:
    virtual ~drop_collector() = default;

    // The collector walked into or out of the pickup's trigger.
    virtual void add_drop(item_drop& drop) = 0;
    virtual void remove_drop(item_drop& drop) = 0;
    // The pickup arrived: its item goes into the bag. False when the bag refused it.
    virtual bool pick_drop(item_drop& drop) = 0;
    // Where a flying pickup goes.
    virtual glm::vec3 collector_position() const = 0;
};

}  // namespace game
