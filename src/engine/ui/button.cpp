#include "engine/ui/button.h"

#include "engine/core/world.h"
#include "engine/ui/toggle.h"

namespace engine {

static const register_component<button> registration{"button"};

bool button::click() {
    if (!m_interactable || !is_active_and_enabled()) return false;
    m_on_click.invoke();
    return true;
}

bool press(world& w, std::string_view path, std::string& why) {
    object* target = w.find(path);
    button* b = target ? target->get_component<button>() : nullptr;
    toggle* t = target && !b ? target->get_component<toggle>() : nullptr;
    if (!target)
        why = "no such object";
    else if (!b && !t)
        why = "the object has no button or toggle";
    else if (b ? !b->click() : !t->click())
        why = std::string("the ") + (b ? "button" : "toggle") + " is not shown or not interactable";
    else
        return true;
    return false;
}

}  // namespace engine
