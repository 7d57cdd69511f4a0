#pragma once
// The rules of the "part" elements of a unit description, shared by dressing and the content
// check.
#include <pugixml.hpp>
#include <string>

namespace game {

// What is wrong with one element of a part ("mesh", "drape", "drape2" or "sub"): a required
// attribute missing, or an empty slot type (it would match every name when undressed). Empty
// when sound.
std::string part_element_problem(const pugi::xml_node& element);

// Calls `report(element, problem)` for every unsound element of the parts under `root`.
template <class F>
void check_parts(const pugi::xml_node& root, F&& report) {
    for (const pugi::xml_node& part : root.children("part"))
        for (const pugi::xml_node& e : part.children()) {
            if (std::string why = part_element_problem(e); !why.empty()) report(e, why);
            for (const pugi::xml_node& sub : e.children("sub"))
                if (std::string why = part_element_problem(sub); !why.empty()) report(sub, why);
        }
}

}  // namespace game
