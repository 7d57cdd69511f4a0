// Content packs: which pack holds an asset, opening packs with their dependencies, and the version
// check that decides whether downloaded packs are still valid.
#include <charconv>
#include <pugixml.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/data/game_data.h"

namespace game {

// The packs as a source of the asset lookup, in front of the built-in resources.
class content_pack_source : public engine::asset_source {
public:
    explicit content_pack_source(game_data& owner) : m_owner(&owner) {}
    void detach() { m_owner = nullptr; }

    std::optional<engine::asset> load(std::string_view path) override {
        return m_owner != nullptr ? m_owner->read_from_packs(path) : std::nullopt;
    }
    std::optional<std::string> read(std::string_view path) override {
        auto a = load(path);
        return a ? std::optional<std::string>(std::move(a->bytes)) : std::nullopt;
    }
    bool contains(std::string_view path) override { return m_owner != nullptr && m_owner->packs_hold(path); }

private:
    game_data* m_owner;
};

namespace {

const std::string k_manifest_pack = "StreamingAssets";
const std::string k_version_pack = "res_version";

std::string slashes_forward(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string file_name_of(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The "ver" of a version file, or nothing (with the cause) when the text is not one.
std::optional<std::string> read_version_file(const std::string& xml_text, std::string& error) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml_text.data(), xml_text.size())) {
        error = "version/version is not XML";
        return std::nullopt;
    }
    const auto ver = doc.child("root").child("version").attribute("ver");
    if (!ver) {
        error = "version/version has no <root><version ver=\"...\"/></root>";
        return std::nullopt;
    }
    int parts[3];
    if (!game_data::parse_version(ver.as_string(), parts)) {
        error = std::string("version '") + ver.as_string() + "' is not major.minor.patch";
        return std::nullopt;
    }
    return std::string(ver.as_string());
}

// The version inside a version pack file, or nothing (with the cause).
std::optional<std::string> version_in_pack(const std::filesystem::path& file, std::string& error) {
    auto pack = engine::content_pack::open(file, error);
    if (!pack) return std::nullopt;
    std::string damage;
    auto text = pack->load("version", &damage);
    if (!text) {
        error = damage.empty() ? file.string() + ": holds no version file" : damage;
        return std::nullopt;
    }
    return read_version_file(text->bytes, error);
}

}  // namespace

void game_data::install_pack_source() {
    m_pack_source = std::make_shared<content_pack_source>(*this);
    m_world.service<engine::asset_db>().add_source(m_pack_source);
}

void game_data::uninstall_pack_source() { m_pack_source->detach(); }

bool game_data::uses_packs() const {
    return !m_world.service<engine::application>().streaming_assets_path().empty() || m_asset_test;
}

std::filesystem::path game_data::downloaded_folder() const {
    const std::filesystem::path data = m_world.service<engine::application>().data_path();
    return data.empty() ? data : data / "packs";
}

bool game_data::is_pack_file_name(std::string_view name) {
    return name == "res" || name.starts_with("res_") || name == k_manifest_pack;
}

std::filesystem::path game_data::shipped_folder() const {
    return m_world.service<engine::application>().streaming_assets_path();
}

std::string game_data::get_bundle_name(std::string_view path) {
    std::string p = slashes_forward(path);
    const auto slash = p.rfind('/');
    if (slash == std::string::npos) return "res";
    std::string folder = p.substr(0, slash);
    for (char& c : folder)
        if (c == '/') c = '_';
    return "res_" + folder;
}

std::optional<engine::asset> game_data::get_asset_res(std::string_view name) {
    return m_world.service<engine::asset_db>().load(slashes_forward(name));
}

engine::content_pack* game_data::pack_of(std::string_view path, std::string& entry_name) {
    if (!uses_packs()) return nullptr;
    const std::string p = slashes_forward(path);
    entry_name = engine::asset_key(file_name_of(p));
    return get_AssetBundle(get_bundle_name(p));
}

std::optional<engine::asset> game_data::read_from_packs(std::string_view path) {
    std::string entry;
    // A damaged pack file is set aside for the run and the lookup goes on as if it were missing:
    // the shipped copy after a downloaded one, then the built-in resources.
    while (engine::content_pack* pack = pack_of(path, entry)) {
        std::string damage;
        auto a = pack->load(entry, &damage);
        if (a || damage.empty()) return a;
        engine::log::error("content pack damaged, treated as missing: " + damage);
        m_damaged_packs.insert(pack->file());
        m_assets.erase(get_bundle_name(path));
    }
    return std::nullopt;
}

bool game_data::packs_hold(std::string_view path) {
    std::string entry;
    engine::content_pack* pack = pack_of(path, entry);
    return pack != nullptr && pack->contains(entry);
}

engine::content_pack* game_data::get_AssetBundle(const std::string& name) {
    auto it = m_assets.find(name);
    if (it != m_assets.end() && it->second) return it->second.get();
    get_AssetBundleDependence(name);
    return open_pack_file(name);
}

engine::content_pack* game_data::open_pack_file(const std::string& name) {
    std::unique_ptr<engine::content_pack> pack;
    for (const auto& folder : {downloaded_folder(), shipped_folder()}) {
        if (folder.empty()) continue;
        const auto file = folder / name;
        std::error_code ec;
        if (m_damaged_packs.count(file) != 0 || !std::filesystem::is_regular_file(file, ec)) continue;
        std::string error;
        pack = engine::content_pack::open(file, error);
        if (pack) break;
        engine::log::warning("content pack not usable, trying the next: " + error);
    }
    auto& slot = m_assets[name];
    slot = std::move(pack);
    return slot.get();
}

// The manifest lists every dependency deepest first, so opening them in that order opens each
// one's own dependencies before it, without recursion however long the chain.
void game_data::get_AssetBundleDependence(const std::string& assetbundle_name) {
    if (!m_manifest) return;
    const auto dependencies = m_manifest->GetAllDependencies(assetbundle_name);
    if (!dependencies) {
        engine::log::warning("manifest不正确");
        return;
    }
    for (const auto& dependency : *dependencies) {
        const auto it = m_assets.find(dependency);
        // A dependency that failed to open before is tried again, so dependants load complete.
        if (it == m_assets.end() || !it->second) open_pack_file(dependency);
    }
}

bool game_data::parse_version(std::string_view text, int (&parts)[3]) {
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const auto dot = text.find('.', start);
        if (i < 2 && dot == std::string_view::npos) return false;
        const auto part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return false;
        start = dot == std::string_view::npos ? text.size() : dot + 1;
    }
    return true;
}

bool game_data::newverison_apk(std::string_view stream_version, std::string_view persistent_version) {
    int shipped[3], downloaded[3];
    if (!parse_version(stream_version, shipped) || !parse_version(persistent_version, downloaded))
        return true;
    if (shipped[0] != downloaded[0] || shipped[1] != downloaded[1]) return true;
    return shipped[2] >= downloaded[2];
}

void game_data::discard_downloaded_packs() {
    const auto folder = downloaded_folder();
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::filesystem::directory_entry> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) entries.push_back(entry);
    engine::log::info("persistent data entries: " + std::to_string(entries.size()));
    // Only pack files: a folder, a link or a file of the player's that merely has a pack's name
    // ("res_notes.txt") is left alone; a pack is a file that opens as one.
    for (const auto& entry : entries) {
        std::string not_a_pack;
        if (!is_pack_file_name(entry.path().filename().string()) || !entry.is_regular_file(ec) ||
            entry.is_symlink(ec) || !engine::content_pack::open(entry.path(), not_a_pack))
            continue;
        std::filesystem::remove(entry.path(), ec);
        if (ec)
            engine::log::error("cannot delete stale content pack " + entry.path().string() + ": " +
                               ec.message());
        else
            engine::log::info("deleted stale content pack " + entry.path().string());
    }
    // Packs opened earlier may be the deleted copies.
    m_assets.clear();
    m_manifest.reset();
}

bool game_data::check_version(std::string& error) {
    if (!uses_packs()) {
        auto* builtin = m_world.service<engine::asset_db>().builtin();
        auto text = builtin != nullptr ? builtin->read("version/version") : std::nullopt;
        if (!text) {
            error = "the built-in version file version/version is missing";
            return false;
        }
        auto ver = read_version_file(*text, error);
        if (!ver) return false;
        version = *ver;
        engine::log::info("version: " + version);
        return true;
    }
    std::string cause;
    auto shipped = version_in_pack(shipped_folder() / k_version_pack, cause);
    if (!shipped) {
        error = "shipped version: " + cause;
        return false;
    }
    version = *shipped;

    std::optional<std::string> downloaded;
    const auto downloaded_file =
        downloaded_folder().empty() ? std::filesystem::path{} : downloaded_folder() / k_version_pack;
    std::error_code ec;
    if (!downloaded_file.empty() && std::filesystem::is_regular_file(downloaded_file, ec)) {
        downloaded = version_in_pack(downloaded_file, cause);
        if (!downloaded)
            engine::log::warning("downloaded version not usable, discarding downloads: " + cause);
    }
    // Without a readable downloaded version the downloads cannot be trusted with these packs.
    if (!downloaded || newverison_apk(*shipped, *downloaded))
        discard_downloaded_packs();
    else
        version = *downloaded;
    engine::log::info("version: " + version);
    return true;
}

}  // namespace game
