#pragma once
// The area banners: entering an area shows its name, the first entry the discovery banner.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "game/core/message.h"

namespace game {

class ui_information : public engine::component, public IMessage {
public:
    static void describe(engine::fields<ui_information>&) {}

    void message(s_message& msg) override;
    void start() override;
    void on_destroy() override;
};

}  // namespace game
