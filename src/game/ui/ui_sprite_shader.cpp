/*
 * On each update the named float fields are pushed into one image's material, so a field changed
 * at run time takes effect without further calls. The image is settled once in awake and then held
 * weakly.
 */
#include "game/ui/ui_sprite_shader.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"

namespace game {

static const engine::register_component<ui_sprite_shader> registration{"ui_sprite_shader"};

void ui_sprite_shader::describe(engine::fields<ui_sprite_shader>& f) {
    f("m_image", &ui_sprite_shader::m_image);
    f("m_float_name_0", &ui_sprite_shader::m_float_name_0)("m_float_value_0", &ui_sprite_shader::m_float_value_0);
    f("m_float_name_1", &ui_sprite_shader::m_float_name_1)("m_float_value_1", &ui_sprite_shader::m_float_value_1);
    f("m_float_name_2", &ui_sprite_shader::m_float_name_2)("m_float_value_2", &ui_sprite_shader::m_float_value_2);
    f("m_float_name_3", &ui_sprite_shader::m_float_name_3)("m_float_value_3", &ui_sprite_shader::m_float_value_3);
}

void ui_sprite_shader::awake() {
    // Not repeated in update, so an image component added to the object later is not picked up.
    if (!m_image) m_image = owner().get_component<engine::image>();
}

void ui_sprite_shader::update() {
    engine::image* shown = m_image.get();
    if (!shown) return;
    // Names are bound by reference to avoid copying four strings per frame; values are copied.
    const std::pair<const std::string&, float> pairs[] = {{m_float_name_0, m_float_value_0},
                                                          {m_float_name_1, m_float_value_1},
                                                          {m_float_name_2, m_float_value_2},
                                                          {m_float_name_3, m_float_value_3}};
    // Slots are independent: with only 0 and 2 named, two floats are written. If two slots share a
    // name, the later one wins. Without names the material is never asked for.
    for (const auto& [name, value] : pairs)
        if (!name.empty()) shown->own_material().set_float(name, value);
}

}  // namespace game
