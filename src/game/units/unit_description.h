#pragma once
// Reading the elements of a unit description ("xml/unit/..." and the shared effect
// description) into their records. A malformed element (a required attribute missing, a
// number that does not parse) throws description_error naming the file, line and attribute;
// the unit stops reading there and keeps what it read before.
#include <glm/glm.hpp>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/units/s_action.h"
#include "game/units/skill_controller.h"

namespace game {

class description_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a description came from, for error messages.
struct description_source {
    std::string name;       // the asset path
    std::string_view text;  // the parsed text, for line numbers
};

// An "actions" element: its timed and event commands, "action_wait" offsets applied.
s_action_set read_action_set(const pugi::xml_node& element, bool shared, const description_source& src);
// A "skill" element.
skill_controller read_skill_controller(const pugi::xml_node& element, const description_source& src);
// An "animator_actions" element (its name is read by the caller with required_text).
s_animator_action read_animator_action(const pugi::xml_node& element, const description_source& src);

// Attribute helpers shared by the unit's own reading of the root and of sockets.
std::string required_text(const pugi::xml_node& element, const char* attribute,
                          const description_source& src);
float required_float(const pugi::xml_node& element, const char* attribute, const description_source& src);
// "x,y,z".
glm::vec3 required_position(const pugi::xml_node& element, const char* attribute,
                            const description_source& src);
// An attribute that may be absent; a present one must parse.
bool optional_float(const pugi::xml_node& element, const char* attribute, const description_source& src,
                    float& out);

}  // namespace game
