#pragma once
// The shared effect library: effect templates any unit may use by name, and one description
// of action sets every unit reads after its own.
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class common_effect : public engine::component {
public:
    static void describe(engine::fields<common_effect>& f) {
        f("m_xml_asset", &common_effect::m_xml_asset)("m_effect_objects", &common_effect::m_effect_objects);
    }

    std::string m_xml_asset;  // asset path of the shared description
    std::vector<engine::weak<engine::object>> m_effect_objects;

    // Offers itself to the root object when the scene sets no library there.
    void awake() override;
    void start() override { load_xml(); }
    // Parses the shared description (once); false, logged, when it is missing or malformed.
    bool load_xml();
    // The "unit" element of the shared description, or an empty node.
    pugi::xml_node m_xml_root() const { return m_doc.child("unit"); }
    const std::string& xml_text() const { return m_text; }
    engine::object* get_effect_object(std::string_view name) const;

private:
    pugi::xml_document m_doc;
    std::string m_text;
    bool m_loaded = false;
};

}  // namespace game
