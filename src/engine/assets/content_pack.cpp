/*
 * Reads and writes zip packs and the JSON manifest that links them. Opening a pack indexes its
 * entries once by asset key, and lookups go through that index; an entry's bytes are read in load.
 * Writing goes to a temporary file beside the target, which takes the target's name once the
 * archive is complete. The manifest code filters names while parsing, walks dependencies with its
 * own stack and prints itself in sorted order.
 */
#include "engine/assets/content_pack.h"

#include <zip.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/zip_entry_read.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<content_pack> content_pack::open(const std::filesystem::path& file, std::string& error) {
    int code = 0;
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    // A failed zip_open leaves a bare code and no archive to ask, so a short-lived zip_error_t
    // turns the code into text.
    if (archive == nullptr) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        error = file.string() + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here on the pack owns
    // the archive handle.
    return std::unique_ptr<content_pack>(new content_pack(archive, file));
}

// Folders in the archive play no part in the key: "ui/t_skill.txt" is filed by "t_skill.txt", and
// names ending in '/' are folder records without data. When two entries give the same key, emplace
// keeps the first.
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

// `error` is not touched when the name is absent, so a caller must pass it in empty to tell an
// absent entry from a damaged one.
std::optional<asset> content_pack::load(std::string_view name, std::string* error) {
    const auto it = m_entries.find(std::string(name));
    if (it == m_entries.end()) return std::nullopt;
    auto damaged = [&](const std::string& cause) {
        if (error) *error = m_file.string() + ": " + cause;
        return std::nullopt;
    };
    zip_stat_t st;
    // libzip flags in `valid` which members it filled in; without the ZIP_STAT_SIZE bit st.size
    // means nothing, so that counts as damage too.
    if (zip_stat_index(m_archive, it->second.index, 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0)
        return damaged(std::string(name) + ": " + zip_strerror(m_archive));
    const std::string entry_name = st.valid & ZIP_STAT_NAME ? st.name : std::string(name);
    // The limit is 64 << 20 = 67108864 bytes; an entry of exactly that size still passes.
    if (st.size > k_max_entry_bytes)
        return damaged(entry_name + ": declares " + std::to_string(st.size) +
                       " bytes, more than a pack entry may hold (" + std::to_string(k_max_entry_bytes) + ")");
    // Read in chunks, so memory follows the data actually in the archive, not the size it claims.
    asset a{it->second.kind, {}};
    std::string cause;
    if (!read_zip_entry(
            m_archive, it->second.index, st.size, 64 * 1024,
            [&](std::string_view chunk) {
                a.bytes.append(chunk);
                return true;
            },
            cause))
        return damaged(entry_name + ": " + cause);
    return a;
}

bool write_content_pack(const std::filesystem::path& file, std::vector<pack_entry> entries,
                        std::string& error) {
    // `entries` is this function's own copy, so sorting it leaves the caller's list alone.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    const auto temporary = file.string() + ".part";
    int code = 0;
    // ZIP_TRUNCATE discards what an earlier run may have left under the temporary name.
    zip* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        error = temporary + ": cannot be created";
        return false;
    }
    // The message is built before zip_discard, because zip_strerror reads from the archive that
    // zip_discard frees.
    auto fail = [&](const std::string& cause) {
        error = file.string() + ": " + cause + ": " + zip_strerror(archive);
        zip_discard(archive);
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        return false;
    };
    constexpr zip_uint16_t k_dos_time = 0;                         // 00:00:00
    // A DOS date holds the years since 1980 in the bits from 9 up, the month from bit 5 and the
    // day below: 40 gives 2020.
    constexpr zip_uint16_t k_dos_date = (40 << 9) | (1 << 5) | 1;  // 2020-01-01
    for (const auto& e : entries) {
        // The last argument 0 leaves the bytes owned by `entries`. libzip reads them as late as
        // zip_close, so the vector must not change or go away before that.
        zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
        if (source == nullptr) return fail("cannot add " + e.name);
        const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes over the source when it succeeds; after a failure it is still
            // ours to free.
            zip_source_free(source);
            return fail("cannot add " + e.name);
        }
        const auto i = static_cast<zip_uint64_t>(index);
        // Time, compression level and Unix mode (0100644, a regular file, in the upper 16 bits)
        // are set explicitly, so they do not vary with the clock or the machine.
        if (zip_file_set_dostime(archive, i, k_dos_time, k_dos_date, 0) != 0 ||
            zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0)
            return fail("cannot set the entry fields of " + e.name);
    }
    // The archive is written here. A failed zip_close keeps the handle alive for fail; a
    // successful one frees it, so the rename error below must not go through fail.
    if (zip_close(archive) != 0) return fail("cannot be written");
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool is_pack_name(std::string_view name) {
    // The explicit length 3 keeps the zero byte in the set; built from the bare literal, the view
    // would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool pack_manifest::parse(std::string_view json_text, pack_manifest& out, std::string& error) {
    const auto doc = nlohmann::json::parse(json_text, nullptr, false);
    // The order matters: operator[] on a const JSON object requires the key to exist, so contains
    // is asked first.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("packs") || !doc["packs"].is_object()) {
        error = "manifest is not a JSON object with \"packs\"";
        return false;
    }
    // Names become file names: one that could leave the pack folders is never used.
    auto usable = [](const std::string& name) {
        if (is_pack_name(name)) return true;
        log::warning("manifest: '" + name + "' is not a pack name, skipped");
        return false;
    };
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
            if (usable(d.get<std::string>())) names.push_back(d.get<std::string>());
        }
        if (usable(pack)) m.m_packs.emplace(pack, std::move(names));
    }
    // The result is built in `m` and moved at the end, so a failed parse leaves `out` as it was.
    out = std::move(m);
    return true;
}

// Depth first without recursion: a chain as long as the manifest is cannot exhaust the stack.
std::optional<std::vector<std::string>> pack_manifest::GetAllDependencies(const std::string& pack) const {
    const auto top = m_packs.find(pack);
    if (top == m_packs.end()) return std::nullopt;
    struct frame {
        const std::string* name;
        const std::vector<std::string>* dependencies;
        std::size_t next;
    };
    static const std::vector<std::string> k_none;
    std::vector<std::string> out;
    // The starting pack counts as seen, so a cycle back to it ends there: with a -> b -> a, the
    // answer for a is just b.
    std::set<std::string_view> seen{pack};
    std::vector<frame> stack{{&top->first, &top->second, 0}};
    while (!stack.empty()) {
        frame& f = stack.back();
        // A pack is written out after its dependencies are finished. With a -> [b, c] and b ->
        // [c], the order is c, b; the bottom frame is the pack asked about and is left out.
        if (f.next == f.dependencies->size()) {
            if (stack.size() > 1) out.push_back(*f.name);
            stack.pop_back();
            continue;
        }
        // `next` is advanced before the push, since push_back may move the frames and leave `f`
        // dangling. `dependency` refers into the manifest, not the stack, so it stays valid.
        const std::string& dependency = (*f.dependencies)[f.next++];
        if (!seen.insert(dependency).second) continue;
        const auto it = m_packs.find(dependency);
        // A dependency the manifest does not list is still returned, as a pack without
        // dependencies.
        stack.push_back({&dependency, it == m_packs.end() ? &k_none : &it->second, 0});
    }
    return out;
}

std::string pack_manifest::to_json() const {
    // ordered_json keeps insertion order, so inserting the names sorted fixes the output whatever
    // order the hash map has.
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
