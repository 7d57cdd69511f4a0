#pragma once
// Sizes its object's rect to the text on that object: the rect takes the size of the laid-out
// lines (unwrapped), when it starts and whenever the text or its font size changes.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace engine {

class content_fitter : public component {
public:
    static void describe(fields<content_fitter>&) {}

    // The rect takes the text's size now; nothing without a text and a rect.
    void fit();
    // Fits every fitter on `from` and on each object above it, inactive ones too, so the
    // panels around a text that changed take their sizes at once.
    static void refit_up(object& from);

    void start() override { fit(); }
    void late_update() override;

private:
    std::string m_fitted_text;
    int m_fitted_size = 0;
};

}  // namespace engine
