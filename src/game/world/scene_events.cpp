#include "game/world/scene_events.h"

namespace game {

struct scene_event {
    std::string m_id;
};

// The words come with the interaction runner; until then an event keeps only its id.
std::shared_ptr<const scene_event> read_scene_event(const pugi::xml_node& node, std::string_view,
                                                    std::string_view, std::string&) {
    return std::make_shared<const scene_event>(scene_event{node.attribute("id").value()});
}

}  // namespace game
