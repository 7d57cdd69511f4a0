#pragma once
// Reading the elements of a unit description ("xml/unit/..." and the shared effect
// description) into their records. A malformed element (a required attribute missing, a
// number that does not parse or is out of range for its field) throws description_error naming
// the file, line and attribute; the unit stops reading there and keeps what it read before. A
// command word no family registered is reported the same way but does not stop the reading: the
// command stays and does nothing when run.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/units/core/s_action.h"
#include "game/units/core/skill_controller.h"

namespace game {

class description_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a description came from, for error messages.
struct description_source {
    std::string name;       // the asset path
    std::string_view text;  // the parsed text, for line numbers
    // Receives the problems that do not stop the reading; without it they are logged as errors.
    std::vector<std::string>* problems = nullptr;
};

// The parts of a description a unit takes, in reading order; a part without a handler is read
// and checked only.
struct description_parts {
    std::function<void(const std::string& name)> default_part;  // the unit's own description only
    std::function<void(const std::string& name, glm::vec3 position)> socket;
    std::function<void(const std::string& path)> res;
    std::function<void(skill_controller)> skill;
    std::function<void(const std::string& state, s_animator_action)> animator_action;
    std::function<void(s_action_set)> action_set;
};
// Reads the sockets, effect objects, skill choices, state commands and action sets of a
// description's root element.
void read_description_parts(const pugi::xml_node& root, bool shared, const description_source& src,
                            const description_parts& parts);

// A one-line command "word,v0,v1,...": split at every comma, the fields after the word both the
// values and the names; resolved against the words.
s_action read_line_command(std::string_view line);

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
// An attribute that may be absent or empty (nothing); a non-empty one must parse.
std::optional<float> non_empty_float(const pugi::xml_node& element, const char* attribute,
                                     const description_source& src);

}  // namespace game
