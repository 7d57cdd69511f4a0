/*
 * Reads assets as text and builds templates from that text in the current world; an empty or
 * unknown path gives no text, and the build then returns an error naming the path.
 */
#include "game/units/core/unit_assets.h"

#include "engine/assets/prefab.h"
#include "engine/core/world.h"
#include "game/data/game_data.h"

namespace game {

std::optional<std::string> read_text_asset(std::string_view path) {
    if (path.empty()) return std::nullopt;
    auto found = game_data::instance().get_asset_res(path);
    if (!found) return std::nullopt;
    return std::move(found->bytes);
}

engine::prefab_result instantiate_asset(std::string_view path) {
    auto text = read_text_asset(path);
    if (!text) return {{}, "no asset '" + std::string(path) + "'"};
    return engine::build_prefab(*engine::world::current(), *text, path);
}

}  // namespace game
