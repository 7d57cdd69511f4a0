/*
 * Listens to a scroll view and switches its own object on or off after each move, as shown()
 * decides from the view's normalized position.
 */
#include "game/ui/hide_on_scroll.h"

#include "engine/core/object.h"
#include "engine/ui/scroll_view.h"

namespace game {

static const engine::register_component<hide_on_scroll> registration{"hide_on_scroll"};

void hide_on_scroll::start() {
    if (engine::scroll_view* view = m_scroll.get()) view->on_value_changed().add(*this, [this](glm::vec2) { refresh(); });
    // Sets the first state, before the view has moved; without a view the hint is hidden.
    refresh();
}

bool hide_on_scroll::shown() const {
    const engine::scroll_view* view = m_scroll.get();
    if (!view) return false;
    const glm::vec2 at = view->normalized_position();
    switch (m_position) {
        case position::top: return view->m_vertical && at.y < 0.8f;
        case position::bottom: return view->m_vertical && at.y > 0.2f;
        case position::left: return view->m_horizontal && at.x > 0.2f;
        case position::right: return view->m_horizontal && at.x < 0.8f;
    }
    return false;
}

void hide_on_scroll::refresh() { owner().set_active(shown()); }

}  // namespace game
