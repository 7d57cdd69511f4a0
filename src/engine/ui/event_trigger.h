#pragma once
// Pointer events of an object, handed to the entries added for them (the pointer dispatch
// sends them): down and up, a click (up over the object after a down on it, without a drag),
// and a drag's begin, each move and end. Up and the drag's end come also when the pointer has
// left the object. Each event carries the pointer's position, its move since the last event
// and where the press began, in the root rect's pixels.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/ui/listeners.h"

namespace engine {

enum class event_trigger_type { pointer_down, pointer_up, pointer_click, begin_drag, drag, end_drag };

struct pointer_event_data {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 press_position{0.0f};
};

class event_trigger : public component {
public:
    struct entry {
        event_trigger_type event_id;
        listeners<const pointer_event_data&> callback;
        bool cleared = false;  // removed by `clear`, dropped once no event is being sent
    };
    // A new entry for that event; the caller adds its listeners to the callback.
    entry& add_entry(event_trigger_type type);
    const std::vector<std::unique_ptr<entry>>& triggers() const { return m_triggers; }
    bool handles(event_trigger_type type) const;
    // Whether any entry is for a drag's begin, moves or end (such a trigger takes drags).
    bool handles_drag() const;

    // Removes every entry (the object goes back to a pool, its next user adds its own); safe from
    // inside an entry's callback: entries added after it stay.
    void clear();

    // Calls the entries of that event in the order added, while the trigger is shown.
    void send(event_trigger_type type, const pointer_event_data& data);

private:
    void drop_cleared();

    std::vector<std::unique_ptr<entry>> m_triggers;
    int m_sending = 0;  // nested sends under way
};

}  // namespace engine
