/*
 * Counts events against goals of (id, count) pairs and moves the counts in and out of XML
 * elements. The functions keep no state of their own; the caller owns the progress and passes it
 * in.
 */
#include "game/profile/goal_rules.h"

#include "game/core/cmessage_center.h"
#include "game/profile/xml_fields.h"

namespace game {

std::int32_t event_value(const std::vector<std::int32_t>& objs, std::size_t i) {
    return i < objs.size() ? objs[i] : 0;
}

bool count_pairs(std::map<std::int32_t, std::int32_t>& progress, const std::vector<std::int32_t>& objs,
                 const std::vector<std::int32_t>& pairs) {
    const std::int32_t key = event_value(objs, 0), n = event_value(objs, 1);
    bool met = true;
    // The loop runs on after an unmet pair, since the event's own id may come later. With pairs
    // 7,3,9,2 the event (7, 3) fills the first pair, but 9 has no entry and counts as 0, so the
    // goal is met only after (9, 2).
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == key) progress[key] += n;
        // A lookup by find adds no zero entries, so save_pairs writes only ids that an event has
        // touched.
        const auto it = progress.find(pairs[i]);
        if ((it == progress.end() ? 0 : it->second) < pairs[i + 1]) met = false;
    }
    return met;
}

void save_count(pugi::xml_node parent, const char* name, std::int32_t id, std::int32_t count) {
    pugi::xml_node e = parent.append_child(name);
    e.append_attribute("id") = id;
    e.append_attribute("count") = count;
}

void save_pairs(pugi::xml_node parent, const char* name, std::int32_t id,
                const std::map<std::int32_t, std::int32_t>& progress) {
    pugi::xml_node e = parent.append_child(name);
    e.append_attribute("id") = id;
    for (const auto& [unit, num] : progress) {
        pugi::xml_node o = e.append_child("objects");
        o.append_attribute("id") = unit;
        o.append_attribute("num") = num;
    }
}

void load_pairs(const pugi::xml_node& e, std::map<std::int32_t, std::int32_t>& progress, xml_fields& f) {
    for (const pugi::xml_node o : e.children("objects")) {
        std::int32_t id = 0, num = 0;
        f.read(o, "id", id, true);
        f.read(o, "num", num, true);
        // Entries read before the failure stay in progress, so the caller has to check the reader.
        if (f.failed()) return;
        progress[id] = num;
    }
}

}  // namespace game
