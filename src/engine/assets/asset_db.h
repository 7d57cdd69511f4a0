#pragma once
// Asset lookup by path without extension ("config/t_skill", "scene/main"). Sources are asked
// in order; the built-in resources folder is the last, the fallback.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A loaded asset: its bytes and its kind, the extension of the file it came from ("txt", "png").
struct asset {
    std::string kind;
    std::string bytes;
    bool is_texture() const;
};

class asset_source {
public:
    virtual ~asset_source() = default;
    // The asset's bytes, or nothing when this source does not hold it.
    virtual std::optional<std::string> read(std::string_view path) = 0;
    virtual bool contains(std::string_view path) = 0;
    // The asset with its kind; sources that do not know kinds give an empty one.
    virtual std::optional<asset> load(std::string_view path);
};

// The built-in resources: files under one folder, indexed once by path without extension. The
// index is built from the folder's paths as written (a linked file is found by its own path; a
// linked folder inside is not entered), so a lookup never touches the file system.
class folder_source : public asset_source {
public:
    explicit folder_source(std::filesystem::path root);
    std::optional<std::string> read(std::string_view path) override;
    bool contains(std::string_view path) override;
    std::optional<asset> load(std::string_view path) override;
    // The file behind a path, or empty.
    std::filesystem::path file_of(std::string_view path) const;
    // The paths of every file under a folder ("xml/unit"), at any depth, sorted.
    std::vector<std::string> paths_under(std::string_view folder) const;
    const std::filesystem::path& root() const { return m_root; }

private:
    struct indexed_file {
        std::string file;
        std::string kind;
    };
    const indexed_file* find(std::string_view path) const;

    std::filesystem::path m_root;
    std::unordered_map<std::string, indexed_file> m_index;
};

class asset_db {
public:
    // The built-in resources folder (replaces an earlier one).
    void set_builtin_root(const std::filesystem::path& root);
    const std::filesystem::path& builtin_root() const { return m_builtin_root; }
    // Sources asked before the built-in resources, first added first asked.
    void add_source(std::shared_ptr<asset_source> source);
    void clear_sources();

    std::optional<std::string> read_text(std::string_view path);
    // The asset from the first source that holds it, then from the built-in resources.
    std::optional<asset> load(std::string_view path);
    bool exists(std::string_view path);
    folder_source* builtin() { return m_builtin.get(); }

    // The T that `make(const asset&, std::string& error)` builds from the asset at `path`, made
    // once and shared: every caller asking for that path and type gets the same object until
    // unload_unused finds that only the cache still holds it. Null with the cause when the asset
    // is missing or `make` refuses it (a refusal is not cached). Changing the sources forgets the
    // cache; holders keep what they have.
    template <class T, class Make>
    std::shared_ptr<T> load_cached(std::string_view path, Make&& make, std::string& error) {
        const cache_key key{typeid(T), std::string(path)};
        if (auto it = m_cache.find(key); it != m_cache.end()) return std::static_pointer_cast<T>(it->second);
        const std::optional<asset> a = load(path);
        if (!a) {
            error = std::string(path) + ": no such asset";
            return nullptr;
        }
        std::shared_ptr<T> made = make(*a, error);
        if (made) m_cache.emplace(key, made);
        return made;
    }
    // Drops every cached object that nothing outside the cache holds; how many went.
    std::size_t unload_unused();

private:
    using cache_key = std::pair<std::type_index, std::string>;
    std::map<cache_key, std::shared_ptr<void>> m_cache;
    std::filesystem::path m_builtin_root;
    std::unique_ptr<folder_source> m_builtin;
    std::vector<std::shared_ptr<asset_source>> m_sources;
};

// Path without extension: "a/b.txt" -> "a/b"; separators normalised to '/'.
std::string asset_key(std::string_view path);
// The kind of a file name: its extension in lower case without the dot ("a/b.PNG" -> "png").
std::string asset_kind(std::string_view file_name);

}  // namespace engine
