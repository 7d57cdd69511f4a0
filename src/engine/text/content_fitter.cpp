/*
 * Sizes the rect to the unwrapped lines of the text on the same object. late_update() compares the
 * text with what the last fit remembered and refits only on a difference.
 */
#include "engine/text/content_fitter.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/text/text_rasterer.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine {

static const register_component<content_fitter> registration{"content_fitter"};

void content_fitter::fit() {
    const text* shown = owner().get_component<text>();
    rect* own = owner().get_component<rect>();
    if (!shown || !own) return;
    m_fitted_text = shown->get_text();
    m_fitted_size = shown->font_size();
    const glm::vec2 size(get_world().service<text_rasterer>().measure(text_style::of(*shown, glm::ivec2(0), false)));
    // Adds only the gap between wanted and present size: a rect 80 wide under text 100 wide gains
    // 20.
    own->set_size_delta(own->size_delta() + size - own->rect_in_parent().size);
}

void content_fitter::late_update() {
    const text* shown = owner().get_component<text>();
    if (shown && (shown->get_text() != m_fitted_text || shown->font_size() != m_fitted_size)) fit();
}

void content_fitter::refit_up(object& from) {
    for (object* o = &from; o; o = o->parent())
        for (content_fitter* f : o->get_components<content_fitter>()) f->fit();
}

}  // namespace engine
