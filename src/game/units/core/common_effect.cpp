/*
 * Loads one shared action description and looks up effect templates by name; the first component
 * to awake takes the free slot on the root object.
 */
#include "game/units/core/common_effect.h"

#include "engine/core/log.h"
#include "game/core/sys.h"
#include "game/units/core/unit_assets.h"

namespace game {

static const engine::register_component<common_effect> registration{"common_effect"};

void common_effect::awake() {
    if (sys* root = sys::instance(); root && !root->m_common_effect) root->m_common_effect = this;
}

bool common_effect::load_xml() {
    if (m_loaded) return true;
    // Marks the attempt, not success: a failed load is logged once, and later calls return true
    // without reading again.
    m_loaded = true;
    auto text = read_text_asset(m_xml_asset);
    if (!text) {
        engine::log::error("common_effect: no shared description '" + m_xml_asset + "'");
        return false;
    }
    m_text = std::move(*text);
    const auto parsed = m_doc.load_buffer(m_text.data(), m_text.size());
    if (!parsed || !m_doc.child("unit")) {
        engine::log::error("common_effect: '" + m_xml_asset + "' is not a unit description: " +
                           (parsed ? std::string("no <unit> root") : parsed.description()));
        // A failed parse can leave a partial tree, so it is emptied to make m_xml_root() give an
        // empty node.
        m_doc.reset();
        return false;
    }
    return true;
}

engine::object* common_effect::get_effect_object(std::string_view name) const {
    for (const auto& e : m_effect_objects)
        if (engine::object* o = e.get(); o && o->name() == name) return o;
    return nullptr;
}

}  // namespace game
