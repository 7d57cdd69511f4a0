#pragma once
// A text that shows a message for a while and then hides itself.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class text;
}

namespace game {

class message_panel : public engine::component {
public:
    static void describe(engine::fields<message_panel>&) {}

    engine::weak<engine::text> message_text;  // "Text"
    float show_time = 2.0f;                   // seconds left

    void set_info(const std::string& msg, float time);
    void start() override;
    void update() override;
};

}  // namespace game
