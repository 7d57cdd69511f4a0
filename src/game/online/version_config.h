#pragma once
// The content server's "config.xml": which archives lead from the running version to the newest,
// and which update path that newest version asks for.
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class update_path { none, small, medium, large };

struct version_plan {
    std::string high;               // the newest version; the running one when none is listed
    std::vector<std::string> urls;  // archive addresses from the running version on, in file order
    update_path path = update_path::none;
};

// Reads `text` against the running version `current`; archive addresses are `asset_url` +
// "ab_version" + ".zip". False with the cause for text that is not the expected XML, a "version"
// before the running one without "ver", an "ab_version" that is not a plain name (it becomes part
// of an address) or a version without three numbers.
bool read_version_config(std::string_view text, const std::string& current, const std::string& asset_url,
                         version_plan& plan, std::string& error);

// The path the versions ask for, tested part by part in this order: a lower major is large, a
// lower minor medium, a patch at least the newest none, anything else small.
update_path choose_update_path(const int (&current)[3], const int (&high)[3]);

}  // namespace game
