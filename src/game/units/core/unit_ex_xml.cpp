// Reading a unit's description and the shared description into the unit.
#include <algorithm>
#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "game/core/sys.h"
#include "game/units/core/common_effect.h"
#include "game/units/core/unit_assets.h"
#include "game/units/core/unit_description.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

constexpr const char* default_accept_bone = "Bip01 Spine1";

// The child of that name, made at the unit's root when there is none yet (a reload reuses it).
engine::object& child_named(engine::object& parent, const std::string& name) {
    if (engine::object* existing = parent.child(name)) return *existing;
    return parent.create_child(name);
}

// A pugixml attribute returns an empty string rather than null when it is missing, so the first
// character can always be read.
bool non_empty(const pugi::xml_attribute& a) { return a && *a.value() != '\0'; }

}  // namespace

// An explicit asset path wins; otherwise a config of "wolf" gives "xml/unit/wolf".
std::string unit_ex::description_path() const { return m_xml_asset.empty() ? "xml/unit/" + m_config : m_xml_asset; }

// A filled m_t_unit makes this a no-op, so a reload has to reset it first. A file that cannot be
// read or parsed leaves it empty and a later call tries again, whereas a description error comes
// after it is set and is not retried. The shared description is read only once the unit's own has
// succeeded.
void unit_ex::load_xml() {
    if (m_t_unit || owner().name().empty()) return;
    // A reload reads everything again: sets, skill choices and state commands start empty.
    m_action_set = nullptr;
    m_action_ex_sets.clear();
    // Clearing this list frees the sets it owns, which is why m_action_set is reset beforehand.
    m_actions.clear();
    m_skill_controllers.clear();
    m_animator_actions.clear();

    const std::string path = description_path();
    auto text = read_text_asset(path);
    if (!text) {
        engine::log::error("角色脚本错误" + path);
        return;
    }
    auto doc = std::make_unique<pugi::xml_document>();
    // load_buffer parses a copy of its own, so the text stays unchanged for the description_source
    // below.
    const auto parsed = doc->load_buffer(text->data(), text->size());
    const pugi::xml_node root = doc->child("unit");
    if (!parsed || !root) {
        engine::log::error("角色脚本错误" + path + ": " +
                           (parsed ? std::string("no <unit> root") : parsed.description()));
        return;
    }
    // Moving the pointer does not move the document, so the root node taken above stays valid.
    m_t_unit = std::move(doc);
    const description_source src{path, *text};
    try {
        // The default parts are taken only when the unit has none yet.
        const bool take_default_parts = m_default_parts.empty();
        apply_root_attributes(root, src);
        load_action(root, false, src, take_default_parts);
    } catch (const description_error& e) {
        engine::log::error(e.what());
        return;
    }
    const sys* r = sys::instance();
    common_effect* shared = r ? r->m_common_effect.get() : nullptr;
    if (!shared || !shared->load_xml()) return;
    const description_source shared_src{shared->m_xml_asset, shared->xml_text()};
    try {
        // An error here is logged, but what was read from the unit's own description stays in
        // place.
        load_action(shared->m_xml_root(), true, shared_src, false);
    } catch (const description_error& e) {
        engine::log::error(e.what());
    }
}

void unit_ex::apply_root_attributes(const pugi::xml_node& root, const description_source& src) {
    engine::object& marker = child_named(owner(), "name");
    marker.get_transform().set_local_position(glm::vec3(0.0f, 1.0f, 0.0f));
    m_name_height_obj = &marker;
    const engine::character_controller* cc = m_unit_controller.get();

    // The height is scaled: 2 with a scale of 1.5 gives 3, and the marker goes to (0, 3, 0).
    if (const std::optional<float> height = non_empty_float(root, "name_height", src)) {
        m_name_height = *height * m_scale;
        marker.get_transform().set_local_position(glm::vec3(0.0f, m_name_height, 0.0f));
    }
    if (root.attribute("name_height") && cc) marker.get_transform().set_local_position(cc->center());

    // There are three cases: a number is scaled, a missing attribute takes the controller's radius
    // or 0.5 without scaling, and an empty attribute leaves m_radius as it was.
    if (const std::optional<float> radius = non_empty_float(root, "radius", src))
        m_radius = *radius * m_scale;
    else if (!root.attribute("radius"))
        m_radius = cc ? cc->radius() : 0.5f;

    // A missing attribute falls back to the default bone and then to the unit's root. A named bone
    // has no such fallback, and an empty attribute sets null.
    const pugi::xml_attribute accept = root.attribute("accept");
    if (!accept) {
        engine::object* bone = get_bone(default_accept_bone);
        m_accept = bone ? bone : &owner();
    } else {
        m_accept = non_empty(accept) ? get_bone(accept.value()) : nullptr;
    }
}

void unit_ex::load_action(const pugi::xml_node& root, bool shared, const description_source& src,
                          bool take_default_parts) {
    description_parts parts;
    if (take_default_parts)
        parts.default_part = [this](const std::string& name) { m_default_parts.push_back(name); };
    parts.socket = [this](const std::string& name, glm::vec3 pos) {
        child_named(owner(), name).get_transform().set_local_position(pos);
    };
    parts.res = [this](const std::string& path) {
        engine::object* child = owner().find(path);
        if (!child) return;
        const engine::weak<engine::object> handle(child);
        // load_xml does not clear m_effect_objects, so without this test a reload would list the
        // same child twice.
        if (std::find(m_effect_objects.begin(), m_effect_objects.end(), handle) == m_effect_objects.end())
            m_effect_objects.push_back(handle);
    };
    parts.skill = [this](skill_controller c) { m_skill_controllers.push_back(std::move(c)); };
    // An entry for a state that is already present is replaced, so the last one read wins.
    parts.animator_action = [this](const std::string& state, s_animator_action a) {
        m_animator_actions[state] = std::move(a);
    };
    // Each set gets its own allocation, so its address stays the same while the vector grows.
    parts.action_set = [this](s_action_set set) {
        m_actions.push_back(std::make_unique<s_action_set>(std::move(set)));
    };
    read_description_parts(root, shared, src, parts);
}

}  // namespace game
