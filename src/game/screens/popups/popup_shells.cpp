#include "game/screens/popups/popup_shells.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_point> point_registration{"ui_point"};
static const engine::register_component<ui_inputname> inputname_registration{"ui_inputname"};

void ui_point::Init(engine::button& target, e_point_type type, std::function<void()> next) {
    m_target = &target;
    m_type = type;
    m_next = std::move(next);
    owner().set_active(true);
}

void ui_manager::show_point(const std::string& buttonpath, e_point_type type, std::function<void()> next) {
    engine::object* target = m_root ? m_root->find(buttonpath) : nullptr;
    engine::button* b = target ? target->get_component<engine::button>() : nullptr;
    if (!b) {
        engine::log::error("未找到" + buttonpath);
        return;
    }
    if (auto* pointer = opener<ui_point>("ui_point")) pointer->Init(*b, type, std::move(next));
}

void ui_manager::show_inputname() {
    if (auto* input = opener<ui_inputname>("ui_others/ui_inputname")) input->owner().set_active(true);
}

}  // namespace game
