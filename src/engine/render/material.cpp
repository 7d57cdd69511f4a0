/*
 * Reads a material from XML and keeps one shared instance per name. The library looks in its map
 * first, otherwise reads and parses the asset's text, and stores the result, or a default material
 * when that fails. Parsing stops at the first error and then yields only the message.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <limits>
#include <pugixml.hpp>

#include "engine/assets/asset_db.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_text.h"
#include "engine/assets/xml_text.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

bool material::has_float(std::string_view name) const {
    return std::any_of(m_floats.begin(), m_floats.end(), [name](const auto& p) { return p.first == name; });
}

// A stored 0 and a missing property look alike here; has_float tells them apart.
float material::get_float(std::string_view name) const {
    for (const auto& [n, v] : m_floats)
        if (n == name) return v;
    return 0.0f;
}

void material::set_float(std::string_view name, float value) {
    for (auto& [n, v] : m_floats)
        if (n == name) {
            v = value;
            return;
        }
    m_floats.emplace_back(std::string(name), value);
}

namespace {

// The properties whose meaning is a share from 0 to 1.
bool is_share(std::string_view name) { return name == "_bright" || name == "_alpha"; }

}  // namespace

material_load_result parse_material(std::string_view xml_text, std::string_view source_name) {
    material_load_result r;
    // r.loaded is set before the attributes are checked, so a failure must drop it, or the caller
    // would get a half-read material.
    auto fail = [&](const pugi::xml_node& node, const std::string& what) {
        r.error = place_of(source_name, xml_text, node) + what;
        r.loaded.reset();
        return r;
    };
    pugi::xml_document doc;
    if (!parse_xml(doc, xml_text, source_name, r.error)) return r;
    const auto top = doc.child("material");
    if (!top) {
        r.error = std::string(source_name) + ": the root element must be <material>";
        return r;
    }
    auto m = std::make_shared<material>();
    r.loaded = m;
    m->m_shader = top.attribute("shader").as_string();
    m->m_main_texture = top.attribute("texture").as_string();
    std::string err;
    // A missing attribute counts as success and leaves the material's default. The || chain below
    // stops at the first bad one, so err still names it.
    const auto read_vector = [&](const char* name, auto& out) {
        const auto a = top.attribute(name);
        if (!a || detail::parse_value(a.as_string(), out, err)) return true;
        err = std::string(name) + ": " + err;
        return false;
    };
    if (!read_vector("color", m->m_color) || !read_vector("texture_scale", m->m_main_texture_scale) ||
        !read_vector("texture_offset", m->m_main_texture_offset))
        return fail(top, err);
    for (auto f : top.children("float")) {
        const std::string name = f.attribute("name").as_string();
        if (name.empty()) return fail(f, "<float> without a name");
        float v = 0.0f;
        // lowest() is the most negative float; min() would be the smallest positive one and refuse
        // 0 and negatives.
        const float low = is_share(name) ? 0.0f : std::numeric_limits<float>::lowest();
        const float high = is_share(name) ? 1.0f : std::numeric_limits<float>::max();
        if (!parse_number(f.attribute("value").as_string(), low, high, v, err))
            return fail(f, "float " + name + ": " + err);
        // When a name is repeated, the last value wins.
        m->set_float(name, v);
    }
    return r;
}

const std::shared_ptr<material>& material_library::shared(std::string_view name) {
    auto it = m_materials.find(name);
    if (it != m_materials.end()) return it->second;
    std::shared_ptr<material> made;
    if (auto text = m_world.service<asset_db>().read_text(name)) {
        auto r = parse_material(*text, name);
        if (r.ok())
            made = std::move(r.loaded);
        else
            log::error("material " + r.error);
    }
    if (!made) made = std::make_shared<material>();
    // A default made after a failure is stored too, so the asset is read and its error logged only
    // once per name. The reference returned stays good as the map grows, since unordered_map does
    // not move its elements.
    return m_materials.emplace(std::string(name), std::move(made)).first->second;
}

material* material_library::find(std::string_view name) const {
    const auto it = m_materials.find(name);
    return it == m_materials.end() ? nullptr : it->second.get();
}

}  // namespace engine
