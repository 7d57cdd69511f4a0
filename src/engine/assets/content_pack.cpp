#include "engine/assets/content_pack.h"

#include <zip.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

std::unique_ptr<content_pack> content_pack::open(const std::filesystem::path& file, std::string& error) {
    int code = 0;
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive == nullptr) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        error = file.string() + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return nullptr;
    }
    return std::unique_ptr<content_pack>(new content_pack(archive, file));
}

content_pack::content_pack(zip* archive, std::filesystem::path file)
    : m_archive(archive), m_file(std::move(file)) {
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(m_archive, static_cast<zip_uint64_t>(i), 0);
        if (name == nullptr) continue;
        const std::string_view entry_name(name);
        if (entry_name.empty() || entry_name.back() == '/') continue;
        const auto slash = entry_name.rfind('/');
        const auto file_name = slash == std::string_view::npos ? entry_name : entry_name.substr(slash + 1);
        m_entries.emplace(asset_key(file_name), entry{static_cast<std::uint64_t>(i), asset_kind(file_name)});
    }
}

content_pack::~content_pack() { zip_discard(m_archive); }

bool content_pack::contains(std::string_view name) const { return m_entries.count(std::string(name)) != 0; }

std::optional<asset> content_pack::load(std::string_view name) {
    const auto it = m_entries.find(std::string(name));
    if (it == m_entries.end()) return std::nullopt;
    zip_stat_t st;
    if (zip_stat_index(m_archive, it->second.index, 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0)
        return std::nullopt;
    zip_file_t* f = zip_fopen_index(m_archive, it->second.index, 0);
    if (f == nullptr) return std::nullopt;
    asset a{it->second.kind, std::string(static_cast<std::size_t>(st.size), '\0')};
    const zip_int64_t got = zip_fread(f, a.bytes.data(), st.size);
    zip_fclose(f);
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) return std::nullopt;
    return a;
}

bool write_content_pack(const std::filesystem::path& file, std::vector<pack_entry> entries,
                        std::string& error) {
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    const auto temporary = file.string() + ".part";
    int code = 0;
    zip* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        error = temporary + ": cannot be created";
        return false;
    }
    auto fail = [&](const std::string& cause) {
        error = file.string() + ": " + cause + ": " + zip_strerror(archive);
        zip_discard(archive);
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        return false;
    };
    constexpr zip_uint16_t k_dos_time = 0;                         // 00:00:00
    constexpr zip_uint16_t k_dos_date = (40 << 9) | (1 << 5) | 1;  // 2020-01-01
    for (const auto& e : entries) {
        zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
        if (source == nullptr) return fail("cannot add " + e.name);
        const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return fail("cannot add " + e.name);
        }
        const auto i = static_cast<zip_uint64_t>(index);
        if (zip_file_set_dostime(archive, i, k_dos_time, k_dos_date, 0) != 0 ||
            zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0)
            return fail("cannot set the entry fields of " + e.name);
    }
    if (zip_close(archive) != 0) return fail("cannot be written");
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool pack_manifest::parse(std::string_view json_text, pack_manifest& out, std::string& error) {
    const auto doc = nlohmann::json::parse(json_text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("packs") || !doc["packs"].is_object()) {
        error = "manifest is not a JSON object with \"packs\"";
        return false;
    }
    pack_manifest m;
    for (const auto& [pack, deps] : doc["packs"].items()) {
        if (!deps.is_array()) {
            error = "manifest: dependencies of " + pack + " are not a list";
            return false;
        }
        std::vector<std::string> names;
        for (const auto& d : deps) {
            if (!d.is_string()) {
                error = "manifest: a dependency of " + pack + " is not a name";
                return false;
            }
            names.push_back(d.get<std::string>());
        }
        m.m_packs.emplace(pack, std::move(names));
    }
    out = std::move(m);
    return true;
}

std::optional<std::vector<std::string>> pack_manifest::GetAllDependencies(const std::string& pack) const {
    if (m_packs.find(pack) == m_packs.end()) return std::nullopt;
    std::vector<std::string> out;
    std::set<std::string> seen{pack};
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        const auto it = m_packs.find(name);
        if (it == m_packs.end()) return;
        for (const auto& dep : it->second) {
            if (!seen.insert(dep).second) continue;
            visit(dep);
            out.push_back(dep);
        }
    };
    visit(pack);
    return out;
}

std::string pack_manifest::to_json() const {
    nlohmann::ordered_json packs = nlohmann::ordered_json::object();
    std::vector<std::string> names;
    for (const auto& [name, deps] : m_packs) names.push_back(name);
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        auto deps = m_packs.at(name);
        std::sort(deps.begin(), deps.end());
        packs[name] = deps;
    }
    nlohmann::ordered_json doc;
    doc["packs"] = packs;
    return doc.dump(2) + "\n";
}

}  // namespace engine
