#pragma once
// A row of resource counters: it shows each resource it has an active child for ("gold",
// "diamond", "food", ...), redrawn on "updata_res". Food reads "amount/cap" and, while below its
// cap, counts down to the next point once a second.
#include <cstdint>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/message.h"

namespace game {

class player;

class ui_res_bar : public engine::component, public IMessage {
public:
    static void describe(engine::fields<ui_res_bar>&) {}

    engine::weak<player> m_player;
    float m_recover_time = 0.0f;  // seconds of one food point

    // A counter's text: above 99999999 in millions ("123M"), above 99999 in thousands ("100K").
    static std::string amount_text(std::int64_t v);

    void show();
    void recover_food();
    void recover_food_countdown();
    void init_button();
    void message(s_message& msg) override;
    void start() override;
    void on_destroy() override;
};

}  // namespace game
