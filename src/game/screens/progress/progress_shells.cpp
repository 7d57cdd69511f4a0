/*
 * Connects the ui_manager calls to three small screens. Each call fetches its screen through
 * opener, does nothing when there is none, and otherwise hands over the arguments. The screen then
 * sets its own active state.
 */
#include "game/screens/progress/progress_shells.h"

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/i_trigger.h"

namespace game {

static const engine::register_component<ui_task> task_registration{"ui_task"};
static const engine::register_component<ui_stela> stela_registration{"ui_stela"};
static const engine::register_component<ui_stela_normal> stela_normal_registration{"ui_stela_normal"};

void ui_task::show() { owner().set_active(true); }

void ui_task::close() { owner().set_active(false); }

void ui_stela::Init(e_trigger_type type, const std::string& langcode) {
    m_type = type;
    m_langcode = langcode;
    // Switching on comes after the fields are stored, so code that runs on activation finds the
    // new values.
    owner().set_active(true);
}

void ui_stela_normal::Init(const std::string& langcode) {
    m_langcode = langcode;
    owner().set_active(true);
}

void ui_manager::show_task(bool shown) {
    // Hiding goes through opener too, so both directions act on the same panel.
    if (auto* task = opener<ui_task>("ui_others/ui_task")) shown ? task->show() : task->close();
}

void ui_manager::show_stela(e_trigger_type type, const std::string& langcode) {
    if (auto* stela = opener<ui_stela>("ui_stela")) stela->Init(type, langcode);
}

void ui_manager::show_stela_normal(const std::string& langcode) {
    if (auto* stela = opener<ui_stela_normal>("ui_stela_normal")) stela->Init(langcode);
}

}  // namespace game
