/*
 * Mirrors the state of the world's story player onto the UI by polling it in the late update
 * rather than being told of changes. The stage, the printer and the texts are set from what the
 * player reports at that moment, and the menu buttons are rebuilt when the choice texts differ
 * from the last ones seen. Presses travel the other way, from button handlers into the player.
 */
#include "engine/novel/novel_view.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/core/world.h"
#include "engine/novel/novel.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine::novel {

static const register_component<novel_view> registration{"novel_view"};

namespace {
constexpr float choice_gap = 12.0f;  // pixels between two choices
}  // namespace

// The choice template is switched off here because it only serves as a source for copies.
void novel_view::start() {
    if (button* b = m_continue.get()) b->on_click().add(*this, [this] { get_world().service<novel>().press_continue(); });
    if (object* choice = m_choice.get()) choice->set_active(false);
}

void novel_view::late_update() {
    novel& player = get_world().service<novel>();
    const camera* ui = player.ui_camera();
    if (object* stage = m_stage.get()) {
        const bool on = ui && ui->enabled();
        if (stage->active_self() != on) stage->set_active(on);
    }
    const novel::printed& line = player.printer();
    if (object* printer = m_printer.get(); printer && printer->active_self() != line.shown) printer->set_active(line.shown);
    if (line.shown) {
        if (text* t = m_speaker.get()) t->set_text(line.speaker);
        if (text* t = m_text.get()) t->set_text(line.text);
    }
    if (player.menu() != m_shown_menu) rebuild_menu(player.menu());
}

// Copies the template once per choice, after clearing the earlier copies; the template may itself
// sit under the menu, so it is spared.
void novel_view::rebuild_menu(const std::vector<std::string>& choices) {
    m_shown_menu = choices;
    object* menu = m_menu.get();
    const object* choice = m_choice.get();
    if (!menu || !choice) return;
    for (const auto& c : menu->children())
        if (c.get() != choice && !c->is_destroying()) get_world().destroy(*c);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        object& entry = instantiate(*choice, menu);
        entry.set_name(std::to_string(i));
        // One under the other, the menu centred on its parent.
        if (rect* r = entry.get_component<rect>()) {
            // For three choices 48 high, step is 60 and top is 60, which puts them at 60, 0 and
            // -60.
            const float step = r->size_delta().y + choice_gap;
            const float top = (static_cast<float>(choices.size()) - 1.0f) * step / 2.0f;
            r->set_anchored_position({0.0f, top - static_cast<float>(i) * step});
        }
        if (object* label = entry.child("text"))
            if (text* t = label->get_component<text>()) t->set_text(choices[i]);
        if (button* b = entry.get_component<button>())
            b->on_click().add(*this, [this, i] { get_world().service<novel>().pick(i); });
        // The template was switched off in start, so the copy is switched on once its text and
        // handler are set.
        entry.set_active(true);
    }
}

}  // namespace engine::novel
