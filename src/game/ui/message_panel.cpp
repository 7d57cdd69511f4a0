/*
 * Shows a message by switching on the child text's object, then counts show_time down in update
 * and switches that object off at zero.
 */
#include "game/ui/message_panel.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace game {

static const engine::register_component<message_panel> registration{"message_panel"};

void message_panel::start() {
    if (engine::object* t = owner().child("Text")) message_text = t->get_component<engine::text>();
}

void message_panel::set_info(const std::string& msg, float time) {
    // A message may arrive before start() has run, so the text is looked up here too.
    if (!message_text) start();
    engine::text* t = message_text.get();
    if (!t) return;
    t->set_text(msg);
    t->owner().set_active(true);
    show_time = time;
}

void message_panel::update() {
    engine::text* t = message_text.get();
    // With the text hidden there is nothing to count down.
    if (!t || !t->owner().active_self()) return;
    show_time -= time().delta_time;
    if (show_time > 0.0f) return;
    t->owner().set_active(false);
    show_time = 0.0f;
}

}  // namespace game
