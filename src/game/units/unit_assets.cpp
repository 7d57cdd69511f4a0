/*
 * Reads a text asset through the current world's asset_db service; an empty path yields nothing
 * without a lookup.
 */
#include "game/units/unit_assets.h"

#include "engine/assets/asset_db.h"
#include "engine/core/world.h"

namespace game {

std::optional<std::string> read_text_asset(std::string_view path) {
    if (path.empty()) return std::nullopt;
    return engine::world::current()->service<engine::asset_db>().read_text(path);
}

}  // namespace game
