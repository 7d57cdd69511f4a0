#pragma once
// A map object that lasts a number of "create_only" messages: past `max_num` of them it goes.
#include <cstdint>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "game/core/message.h"

namespace game {

class unit_anvil : public engine::component, public IMessage {
public:
    static void describe(engine::fields<unit_anvil>& f) {
        f("max_num", &unit_anvil::max_num)("clear_count", &unit_anvil::clear_count);
    }

    std::int32_t max_num = 1;
    std::int32_t clear_count = 0;

    void message(s_message& msg) override;
    // Destroys the object and leaves the bus.
    void remove();

    void start() override;
    void on_destroy() override;
};

}  // namespace game
