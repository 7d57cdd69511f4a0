/*
 * Reports the first problem found in a part element, by its kind; an element of another kind
 * passes with an empty text.
 */
#include "game/units/core/part_rules.h"

#include <initializer_list>
#include <string_view>

namespace game {

std::string part_element_problem(const pugi::xml_node& element) {
    const std::string_view kind = element.name();
    const auto missing = [&element](std::initializer_list<const char*> names) -> std::string {
        for (const char* n : names)
            if (!element.attribute(n)) return "<" + std::string(element.name()) + "> has no '" + n + "'";
        return {};
    };
    std::string why;
    if (kind == "mesh")
        why = missing({"bone", "type", "pack"});
    else if (kind == "drape" || kind == "drape2")
        why = missing({"type"});
    else if (kind == "sub")
        return missing({"bone", "pack"});
    else
        return {};
    // Just mesh and the drape kinds get here; sub has returned already, as it needs no type.
    if (!why.empty()) return why;
    if (*element.attribute("type").value() == '\0') return "<" + std::string(kind) + "> has an empty 'type'";
    // An empty bone is accepted if the mesh has a part attribute; otherwise the missing 'part' is
    // reported.
    if (kind == "mesh" && *element.attribute("bone").value() == '\0') return missing({"part"});
    return {};
}

}  // namespace game
