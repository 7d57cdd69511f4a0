/*
 * Keeps the fill amount in range and manages the image's private material copy, which is made only
 * when asked for.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/material.h"

namespace engine {

static const register_component<image> registration{"image"};

void image::set_fill_amount(float amount) {
    // std::clamp would let a NaN through, since comparisons with it are false.
    if (std::isnan(amount)) return;
    change(m_fill_amount, std::clamp(amount, 0.0f, 1.0f));
}

void image::set_material(const std::string& path) {
    // Setting the same path again keeps the copy and the changes made to it.
    if (change(m_material, path)) m_own_material.reset();
}

engine::material& image::own_material() {
    if (!m_own_material)
        m_own_material = m_material.empty()
                             ? std::make_shared<engine::material>()
                             : std::make_shared<engine::material>(*get_world().service<material_library>().shared(m_material));
    return *m_own_material;
}

}  // namespace engine
