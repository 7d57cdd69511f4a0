#pragma once
// Collectible scene objects the hero fires by kind (a stela's button, a map event).
#include <cstdint>
#include <string>

namespace game {

enum class e_trigger_type : std::int32_t { Bean = 0 };

class ITrigger {
public:
    virtual ~ITrigger() = default;
    virtual e_trigger_type Type() const = 0;
    virtual std::string Controller() const = 0;
    // Fires the object.
    virtual void StarUp() = 0;
    // Tells the hero the object is in the map.
    virtual void Register() = 0;
};

}  // namespace game
