#pragma once
// Builds the shipped content packs from a content folder: every file goes into the pack named by
// its folder (the game's pack-name rule), and the manifest pack "StreamingAssets" lists each pack's
// dependencies as declared in the folder's "pack_dependencies.json" ({"packs": {"res_a": ["res_b"]}}).
#include <filesystem>
#include <string>

namespace game {

// Writes the packs and the manifest into `out_folder` (made when missing); pack files of an earlier
// build that no longer have content are removed. Same content, same bytes. False with the cause.
bool build_content_packs(const std::filesystem::path& content_folder, const std::filesystem::path& out_folder,
                         std::string& error);

// Name of the dependency declaration inside the content folder; it is not packed.
inline constexpr const char* k_pack_dependencies_file = "pack_dependencies.json";

}  // namespace game
