/*
 * Ties one renderer to the unit above it and unties it on destruction. The materials taken at
 * start remain the reference set: a flash is written into them, a swap changes only what the
 * renderer shows, and the restore hands that set back.
 */
#include "game/units/look/unit_render_part.h"

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<unit_render_part> registration{"unit_render_part"};

void unit_render_part::start() {
    unit_ex* unit = owner().get_component_in_parent<unit_ex>();
    if (!unit) return;
    m_unit = unit;
    // A part without a renderer registers too; its material calls then do nothing.
    unit->add_renderer(*this);
    if (engine::renderer* r = owner().get_component<engine::renderer>()) {
        m_renderer = r;
        m_mats = r->materials();
    }
}

void unit_render_part::on_destroy() {
    if (unit_ex* unit = m_unit.get()) unit->remove_renderer(*this);
}

void unit_render_part::white(float value) {
    for (const auto& m : m_mats)
        if (m) m->set_float("_bright", value);
}

void unit_render_part::set_mat(const std::shared_ptr<engine::material>& mat) {
    engine::renderer* r = m_renderer.get();
    if (!r || !mat) return;
    r->set_shared_materials(
        std::vector<std::shared_ptr<engine::material>>(r->shared_materials().size(), mat));
}

void unit_render_part::restart_mat() {
    if (engine::renderer* r = m_renderer.get()) r->set_shared_materials(m_mats);
}

}  // namespace game
