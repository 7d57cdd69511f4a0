#include "game/world/time_events.h"

namespace game {

struct time_event_script {
    std::string m_name;
};

// The commands come with the script runner; until then a script keeps only its name.
std::shared_ptr<const time_event_script> read_time_ecents(const pugi::xml_node& node, std::string_view,
                                                          std::string_view, std::string&) {
    return std::make_shared<const time_event_script>(time_event_script{node.attribute("name").value()});
}

std::optional<std::vector<round_event>> read_rounds(const pugi::xml_node& node, std::string_view,
                                                    std::string_view, std::string&) {
    std::vector<round_event> rounds;
    for (const pugi::xml_node round : node.children("round"))
        rounds.push_back({round.attribute("name").value(), round.attribute("time").as_float()});
    return rounds;
}

}  // namespace game
