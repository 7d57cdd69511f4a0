#pragma once
// Assets that records name by path (icons, models), looked up through the game's asset lookup.
#include <optional>
#include <string_view>

#include "engine/assets/asset_db.h"

namespace game {

// The texture at `path`; nothing when it is absent or not a texture.
std::optional<engine::asset> record_texture(std::string_view path);
// The model (a prefab document) at `path`; nothing when it is absent or not a prefab.
std::optional<engine::asset> record_model(std::string_view path);

}  // namespace game
