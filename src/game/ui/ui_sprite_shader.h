#pragma once
// Material values of a shader-driven image: up to four named floats written each frame into the
// image's own copy of its material, so other images on the same material keep theirs.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class image;
}

namespace game {

class ui_sprite_shader : public engine::component {
public:
    static void describe(engine::fields<ui_sprite_shader>& f);

    // The image on the same object when none is set.
    void awake() override;
    // Each pair with a name sets that float; nothing without an image.
    void update() override;

    engine::weak<engine::image> m_image;
    std::string m_float_name_0, m_float_name_1, m_float_name_2, m_float_name_3;
    float m_float_value_0 = 0.0f, m_float_value_1 = 0.0f, m_float_value_2 = 0.0f, m_float_value_3 = 0.0f;
};

}  // namespace game
