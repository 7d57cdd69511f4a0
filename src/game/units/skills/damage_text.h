#pragma once
// Numbers and tips over units, through the root's floating-text display; nothing shows without one.
#include <glm/vec3.hpp>
#include <string>

namespace engine {
class object;
}

namespace game {

// Where a text shows: an object it follows, else a fixed point.
struct text_anchor {
    glm::vec3 point{0.0f};
    engine::object* follow = nullptr;
};

class unit_ex;

// Over a unit's name: its name marker, followed, else its name point.
text_anchor name_marker(unit_ex& u);

void show_damage_text(std::string text, std::string color, const text_anchor& at);
// An amount as the numbers show it: a whole number, truncated.
std::string whole_number(float amount);

}  // namespace game
