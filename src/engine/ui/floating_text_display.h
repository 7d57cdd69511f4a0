#pragma once
// Short-lived texts over the world (damage, heal and resource numbers), as state: each entry has
// its text, a colour name and a world point, or an object it follows. A renderer draws them later.
#include <deque>
#include <glm/vec3.hpp>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class object;

struct floating_text {
    std::string text;
    std::string color;      // a colour name: "white", "red", "green", "blue"
    glm::vec3 point{0.0f};  // where it shows; a followed object's last known position
    weak<object> follow;    // null for a text at a fixed point
    double born = 0.0;      // game time when shown
};

class floating_text_display : public component {
public:
    static void describe(fields<floating_text_display>& f);

    float m_lifetime = 1.0f;  // seconds an entry stays (editor field)

    void show(std::string text, std::string color, glm::vec3 point);
    // Follows the object while it lives; stays where it was last seen once it is gone.
    void show(std::string text, std::string color, object& follow);
    // The entries shown now, oldest first.
    const std::deque<floating_text>& entries() const { return m_entries; }

    void update() override;

private:
    std::deque<floating_text> m_entries;
    std::size_t m_following = 0;  // entries made to follow an object
};

}  // namespace engine
