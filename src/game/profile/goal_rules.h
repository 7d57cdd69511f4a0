#pragma once
// The counting shared by missions and costume unlocks: a target value, a running count and
// (id, count) pairs, and their progress elements in the profile document.
#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <vector>

#include "game/core/cmessage_center.h"

namespace game {

class xml_fields;

// The event's value at `i`; 0 when the event carries fewer.
std::int32_t event_value(const std::vector<std::int32_t>& objs, std::size_t i);

// Adds the event's count (value 1) to the entry of its id (value 0) when a pair names that id;
// true when every pair (id, count) of `pairs` is reached. A trailing id without its count is left
// out; no pairs at all are reached at once.
bool count_pairs(std::map<std::int32_t, std::int32_t>& progress, const std::vector<std::int32_t>& objs,
                 const std::vector<std::int32_t>& pairs);

// A goal reached: its id into `done`, out of `open` (the goal object goes with it; the caller
// touches none of its members afterwards), then `message` on the bus.
template <class Open>
void finish_goal(std::vector<std::int32_t>& done, Open& open, std::int32_t id, const char* message) {
    done.push_back(id);
    open.erase(id);
    post_message(message);
}

// <name id=".." count=".."/> under `parent`.
void save_count(pugi::xml_node parent, const char* name, std::int32_t id, std::int32_t count);
// <name id=".."> with one <objects id=".." num=".."/> per entry.
void save_pairs(pugi::xml_node parent, const char* name, std::int32_t id,
                const std::map<std::int32_t, std::int32_t>& progress);
// Each "objects" child sets its id's count; both numbers are required.
void load_pairs(const pugi::xml_node& e, std::map<std::int32_t, std::int32_t>& progress, xml_fields& f);

}  // namespace game
