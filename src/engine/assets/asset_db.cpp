#include "engine/assets/asset_db.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace engine {

std::string asset_key(std::string_view path) {
    std::string key(path);
    for (char& c : key)
        if (c == '\\') c = '/';
    const auto slash = key.rfind('/');
    const auto dot = key.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) key.erase(dot);
    return key;
}

std::string asset_kind(std::string_view file_name) {
    const auto slash = file_name.find_last_of("/\\");
    const auto dot = file_name.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string kind(file_name.substr(dot + 1));
    for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return kind;
}

bool asset::is_texture() const { return kind == "png" || kind == "jpg" || kind == "jpeg" || kind == "tga"; }

std::optional<asset> asset_source::load(std::string_view path) {
    auto bytes = read(path);
    if (!bytes) return std::nullopt;
    return asset{{}, std::move(*bytes)};
}

folder_source::folder_source(std::filesystem::path root) : m_root(std::move(root)) {
    std::error_code ec;
    if (!std::filesystem::is_directory(m_root, ec)) return;
    for (auto it = std::filesystem::recursive_directory_iterator(m_root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const auto rel = std::filesystem::relative(it->path(), m_root).generic_string();
        m_index.emplace(asset_key(rel), it->path());
    }
}

std::filesystem::path folder_source::file_of(std::string_view path) const {
    auto it = m_index.find(asset_key(path));
    return it == m_index.end() ? std::filesystem::path{} : it->second;
}

std::vector<std::string> folder_source::paths_under(std::string_view folder) const {
    const std::string prefix = asset_key(folder) + "/";
    std::vector<std::string> out;
    for (const auto& [key, file] : m_index)
        if (key.starts_with(prefix)) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}

bool folder_source::contains(std::string_view path) { return !file_of(path).empty(); }

std::optional<std::string> folder_source::read(std::string_view path) {
    const auto file = file_of(path);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<asset> folder_source::load(std::string_view path) {
    auto bytes = read(path);
    if (!bytes) return std::nullopt;
    return asset{asset_kind(file_of(path).generic_string()), std::move(*bytes)};
}

void asset_db::set_builtin_root(const std::filesystem::path& root) {
    m_builtin_root = root;
    m_builtin = std::make_unique<folder_source>(root);
}

void asset_db::add_source(std::shared_ptr<asset_source> source) { m_sources.push_back(std::move(source)); }
void asset_db::clear_sources() { m_sources.clear(); }

std::optional<std::string> asset_db::read_text(std::string_view path) {
    for (auto& s : m_sources)
        if (auto text = s->read(path)) return text;
    return m_builtin ? m_builtin->read(path) : std::nullopt;
}

std::optional<asset> asset_db::load(std::string_view path) {
    for (auto& s : m_sources)
        if (auto a = s->load(path)) return a;
    return m_builtin ? m_builtin->load(path) : std::nullopt;
}

bool asset_db::exists(std::string_view path) {
    for (auto& s : m_sources)
        if (s->contains(path)) return true;
    return m_builtin && m_builtin->contains(path);
}

}  // namespace engine
