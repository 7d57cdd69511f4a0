/*
 * Writes a language text into the label once, in start(), so a later change of m_id or of the
 * language does not reach the label through this code.
 */
#include "game/ui/ui_language.h"

#include "engine/core/object.h"
#include "engine/text/content_fitter.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"

namespace game {

static const engine::register_component<ui_language> registration{"ui_language"};

void ui_language::start() {
    auto* shown = owner().get_component<engine::text>();
    if (!shown || m_id.empty()) return;
    shown->set_text(game_data::instance().get_t_language(m_id));
    // Done after the text is set, because the fitted size depends on it.
    if (owner().get_component<engine::content_fitter>()) engine::content_fitter::refit_up(owner());
}

}  // namespace game
