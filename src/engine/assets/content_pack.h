#pragma once
// Content packs: one zip archive per pack, its entries addressed by file name without extension
// ("t_skill" for "t_skill.txt"). The manifest lists every pack's dependencies.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_db.h"

struct zip;

namespace engine {

class content_pack {
public:
    // Opens the archive at `file`; null (and the cause in `error`) when it is missing or not a
    // valid archive.
    static std::unique_ptr<content_pack> open(const std::filesystem::path& file, std::string& error);
    ~content_pack();
    content_pack(const content_pack&) = delete;
    content_pack& operator=(const content_pack&) = delete;

    bool contains(std::string_view name) const;
    // The entry `name` (without extension), or nothing. An entry that is held but cannot be read
    // whole (larger than k_max_entry_bytes, data that disagrees with its headers) sets `error` to
    // the cause: the archive is damaged. `error` stays empty when the pack does not hold the entry.
    std::optional<asset> load(std::string_view name, std::string* error = nullptr);
    // No asset of the game comes near this; a larger entry is a damaged or hostile archive.
    static constexpr std::uint64_t k_max_entry_bytes = 64u << 20;
    const std::filesystem::path& file() const { return m_file; }

private:
    content_pack(zip* archive, std::filesystem::path file);
    zip* m_archive;
    std::filesystem::path m_file;
    struct entry {
        std::uint64_t index;
        std::string kind;
    };
    std::unordered_map<std::string, entry> m_entries;  // by name without extension
};

// One file of a pack being written: its file name (with extension) and bytes.
struct pack_entry {
    std::string name;
    std::string bytes;
};
// Writes a pack archive with the entries in name order and fixed entry times, so the same entries
// always give the same bytes. False with the cause.
bool write_content_pack(const std::filesystem::path& file, std::vector<pack_entry> entries,
                        std::string& error);

// Whether `name` can name a pack file: a plain file name, not empty, "." or "..", without '/', '\\'
// or a zero byte, so it never reaches outside the folder it is looked up in.
bool is_pack_name(std::string_view name);

// Pack name -> the names of the packs it depends on.
class pack_manifest {
public:
    // Reads the JSON text {"packs": {"res_a": ["res_b", ...], ...}}; false with the cause. A name
    // that is not a pack name (is_pack_name) is skipped with a log line.
    static bool parse(std::string_view json_text, pack_manifest& out, std::string& error);
    // Every dependency of `pack` (dependencies of dependencies included, each once, deepest first);
    // nothing when the manifest does not list the pack.
    std::optional<std::vector<std::string>> GetAllDependencies(const std::string& pack) const;
    const std::unordered_map<std::string, std::vector<std::string>>& packs() const { return m_packs; }
    void set_dependencies(const std::string& pack, std::vector<std::string> dependencies) {
        m_packs[pack] = std::move(dependencies);
    }
    // The JSON text of the manifest with packs and dependencies in sorted order.
    std::string to_json() const;

private:
    std::unordered_map<std::string, std::vector<std::string>> m_packs;
};

}  // namespace engine
