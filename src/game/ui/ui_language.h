#pragma once
// A label that shows a language text: when it starts, its text becomes the text of `m_id` in the
// current language, and when the label sizes itself to its text, every panel around it is refit.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class ui_language : public engine::component {
public:
    static void describe(engine::fields<ui_language>& f) { f("m_id", &ui_language::m_id); }

    void start() override;

    std::string m_id;  // empty: the layout's own text stays
};

}  // namespace game
