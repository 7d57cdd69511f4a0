/*
 * Turns a content folder into pack files and a manifest pack. Files are first grouped in memory by
 * pack name, then the declared dependencies are checked against those groups, and only after that
 * is the output folder touched, so bad content leaves an earlier build as it was. The map of packs
 * links the steps: its keys decide which dependencies are valid and which old files stay.
 */
#include "game/data/content_pack_builder.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/assets/content_pack.h"
#include "game/data/game_data.h"

namespace game {
namespace {

// Binary mode keeps line endings as they are on disk. A file that opens but is empty gives true
// and an empty string.
bool read_file(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

bool build_content_packs(const std::filesystem::path& content_folder, const std::filesystem::path& out_folder,
                         std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(content_folder, ec)) {
        error = content_folder.string() + ": not a folder";
        return false;
    }
    std::map<std::string, std::vector<engine::pack_entry>> packs;
    std::map<std::string, std::string> owner_of_key;  // asset key -> file, to catch two files for one path
    for (auto it = std::filesystem::recursive_directory_iterator(content_folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string rel = std::filesystem::relative(it->path(), content_folder).generic_string();
        // The whole relative path is compared, so only the declaration at the top of the folder is
        // left out.
        if (rel == k_pack_dependencies_file) continue;
        const std::string key = engine::asset_key(rel);
        if (auto [at, added] = owner_of_key.emplace(key, rel); !added) {
            error = "two files for the asset " + key + ": " + at->second + " and " + rel;
            return false;
        }
        engine::pack_entry entry{it->path().filename().string(), {}};
        if (!read_file(it->path(), entry.bytes)) {
            error = rel + ": cannot be read";
            return false;
        }
        packs[game_data::get_bundle_name(key)].push_back(std::move(entry));
    }
    // An error while walking also ends the loop, so it is tested here before a partial set of
    // files can be packed.
    if (ec) {
        error = content_folder.string() + ": " + ec.message();
        return false;
    }

    engine::pack_manifest declared;
    std::string declared_text;
    // A declaration file that cannot be opened counts as declaring nothing; one that opens but
    // does not parse fails the build.
    if (read_file(content_folder / k_pack_dependencies_file, declared_text) &&
        !engine::pack_manifest::parse(declared_text, declared, error)) {
        error = std::string(k_pack_dependencies_file) + ": " + error;
        return false;
    }
    engine::pack_manifest manifest;
    // Each pack first gets an empty entry, so packs the declaration does not mention are still in
    // the manifest.
    for (const auto& [name, entries] : packs) manifest.set_dependencies(name, {});
    for (const auto& [name, dependencies] : declared.packs()) {
        for (const auto& pack : dependencies) {
            if (packs.count(pack) == 0 || packs.count(name) == 0) {
                error = std::string(k_pack_dependencies_file) + ": " + name + " -> " + pack +
                        " names a pack without content";
                return false;
            }
        }
        manifest.set_dependencies(name, dependencies);
    }

    std::filesystem::create_directories(out_folder, ec);
    if (ec) {
        error = out_folder.string() + ": " + ec.message();
        return false;
    }
    // Moving the entries out leaves the keys in the map, and the removal of old packs below still
    // needs them.
    for (auto& [name, entries] : packs)
        if (!engine::write_content_pack(out_folder / name, std::move(entries), error)) return false;
    if (!engine::write_content_pack(out_folder / "StreamingAssets",
                                    {{"AssetBundleManifest.json", manifest.to_json()}}, error))
        return false;

    for (const auto& entry : std::filesystem::directory_iterator(out_folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Files whose names do not follow the pack-name rule are left alone, and the manifest pack
        // is excepted because it has no key in the map.
        if (game_data::is_pack_file_name(name) && name != "StreamingAssets" && packs.count(name) == 0)
            std::filesystem::remove(entry.path(), ec);
    }
    return true;
}

}  // namespace game
