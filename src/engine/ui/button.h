#pragma once
// A button: clicks reach its listeners while it is shown (active and enabled) and interactable.
#include <string>
#include <string_view>

#include "engine/assets/component_registry.h"
#include "engine/ui/listeners.h"
#include "engine/ui/widget.h"

namespace engine {

class button : public widget {
public:
    static void describe(fields<button>& f) {
        f("m_interactable", &button::interactable, &button::set_interactable);
    }

    bool interactable() const { return m_interactable; }
    void set_interactable(bool on) { change(m_interactable, on); }

    // Calls the click listeners; false (and nothing called) when the button is inactive,
    // disabled, being destroyed or not interactable.
    bool click();
    listeners<>& on_click() { return m_on_click; }

private:
    bool m_interactable = true;
    listeners<> m_on_click;
};

class world;

// A finger on the object at `path` (as world::find reads it), the way tests and scripts press
// controls without the pointer dispatch. `finger_down` sends its event trigger's down; `finger_up`
// sends the trigger's up and then, with `click`, the trigger's click and clicks its button or
// flips its toggle. Each is false with the reason when there is no such object, it has no button,
// toggle or event trigger with down, up or click entries, or it is not shown or not interactable.
bool finger_down(world& w, std::string_view path, std::string& why);
bool finger_up(world& w, std::string_view path, bool click, std::string& why);
// A tap: down, then up with the click.
bool press(world& w, std::string_view path, std::string& why);

}  // namespace engine
