#pragma once
// A map object shown or hidden by "display_tip_effect" / "hide_tip_effect", when the message
// names its type (first int) and its id (first value), or leaves either out.
#include <cstdint>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "game/core/message.h"

namespace game {

class unit_tipeffect : public engine::component, public IMessage {
public:
    static void describe(engine::fields<unit_tipeffect>& f) {
        f("type", &unit_tipeffect::type)("id", &unit_tipeffect::id);
    }

    std::int32_t type = 0;
    std::string id;

    void Init(std::int32_t _type, const std::string& _id);
    void message(s_message& msg) override;

    // Registered from creation, so a hidden object still hears the message that shows it.
    void awake() override;
    void on_destroy() override;
};

}  // namespace game
