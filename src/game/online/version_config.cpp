/*
 * Turns the version list into a plan: the archive addresses to fetch, the newest version and the
 * kind of update. read_version_config() walks the list from the running version on, then
 * choose_update_path() compares the two version numbers.
 */
#include "game/online/version_config.h"

#include <pugixml.hpp>

#include "game/data/game_data.h"

namespace game {
namespace {

// Letters, digits, '.', '_' and '-', and not a folder step: it is joined into an address.
bool is_plain_archive_name(std::string_view name) {
    // Dots are allowed in names, so the two folder steps need their own test.
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// The first test that holds decides: 1.9.9 against 2.0.0 is large, 1.2.3 against 1.3.0 medium and
// 1.2.3 against 1.2.5 small.
update_path choose_update_path(const int (&current)[3], const int (&high)[3]) {
    if (current[0] < high[0]) return update_path::large;
    if (current[1] < high[1]) return update_path::medium;
    if (current[2] >= high[2]) return update_path::none;
    return update_path::small;
}

bool read_version_config(std::string_view text, const std::string& current, const std::string& asset_url,
                         version_plan& plan, std::string& error) {
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string("config.xml is not XML: ") + parsed.description();
        return false;
    }
    // pugixml returns a null node for a missing child and accepts calls on it, so one check covers
    // both levels.
    const pugi::xml_node list = doc.child("root").child("versionlist");
    if (!list) {
        error = "config.xml has no root/versionlist";
        return false;
    }
    // Starting `high` at the running version makes an unlisted version compare with itself and
    // give none. Later failures can leave the plan partly filled, so it is valid only after a true
    // return.
    plan = version_plan{current, {}, update_path::none};
    bool found = false;
    int index = 0;
    for (const pugi::xml_node v : list.children("version")) {
        ++index;
        if (!found) {
            const pugi::xml_attribute ver = v.attribute("ver");
            if (!ver) {
                error = "config.xml: version " + std::to_string(index) + " has no \"ver\"";
                return false;
            }
            // Once matched, `found` stays true, so the matching entry and all after it add an
            // archive. With 1.0, 1.1 and 1.2 listed and 1.1 running, two addresses result.
            found = current == ver.value();
            if (!found) continue;
        }
        const std::string name = v.attribute("ab_version").value();
        if (!is_plain_archive_name(name)) {
            error = "config.xml: version " + std::to_string(index) +
                    " has an \"ab_version\" that is not a plain name: '" + name + "'";
            return false;
        }
        // Overwritten on each pass, so the last entry's value stands.
        plan.high = v.attribute("high_ver").value();
        plan.urls.push_back(asset_url + name + ".zip");
    }
    int high[3];
    int running[3];
    if (!game_data::parse_version(plan.high, high) || !game_data::parse_version(current, running)) {
        error = "config.xml: a version without three numbers: '" + plan.high + "' against '" + current + "'";
        return false;
    }
    plan.path = choose_update_path(running, high);
    return true;
}

}  // namespace game
