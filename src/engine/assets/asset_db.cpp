/*
 * Finds assets by path without extension. Building a folder_source walks its root once and files
 * each entry under its asset_key; lookups put the caller's path through the same function, so both
 * sides must keep normalising alike. asset_db asks its added sources in order, then the built-in
 * folder, and the first that answers wins. Changing either clears the cache that load_cached
 * fills, since a path may now lead to another file.
 */
#include "engine/assets/asset_db.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace engine {

std::string asset_key(std::string_view path) {
    std::string key(path);
    for (char& c : key)
        if (c == '\\') c = '/';
    // Only a dot after the last slash starts an extension: "a.b/c" stays whole, while "a/b.tar.gz"
    // becomes "a/b.tar".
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

namespace {

// The type of a directory entry, following a link to a file; a linked folder reads as neither, so
// it is not entered.
bool entry_is(const dirent& e, const std::string& full, bool& is_file, bool& is_folder) {
    unsigned char type = e.d_type;
    struct stat st;
    // Some file systems leave d_type unknown. lstat, unlike stat, reports the link itself, so a
    // link still reaches the step below.
    if (type == DT_UNKNOWN && ::lstat(full.c_str(), &st) == 0)
        type = S_ISLNK(st.st_mode)   ? DT_LNK
               : S_ISDIR(st.st_mode) ? DT_DIR
               : S_ISREG(st.st_mode) ? DT_REG
                                     : DT_UNKNOWN;
    // A link to a folder ends up unknown here, which keeps the walk from circling through links
    // that point back up.
    if (type == DT_LNK) type = ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    is_file = type == DT_REG;
    is_folder = type == DT_DIR;
    return is_file || is_folder;
}

}  // namespace

// Walked with plain system calls and keyed by the paths as written: std::filesystem's path objects
// and link resolution cost more than the files themselves at start-up.
folder_source::folder_source(std::filesystem::path root) : m_root(std::move(root)) {
    std::string base = m_root.native();
    if (base.empty()) return;
    if (base.back() != '/') base.push_back('/');
    // A stack instead of recursion; each entry but the root ends in '/', so "xml/" plus "unit.txt"
    // gives "xml/unit.txt", keyed "xml/unit".
    std::vector<std::string> pending{""};  // folders still to read, relative to the root
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        DIR* dir = ::opendir((base + folder).c_str());
        // A missing or unreadable folder adds nothing; for the root that means an empty index, not
        // an error.
        if (dir == nullptr) continue;
        while (const dirent* e = ::readdir(dir)) {
            const std::string_view name = e->d_name;
            if (name == "." || name == "..") continue;
            std::string rel = folder + std::string(name);
            std::string full = base + rel;
            bool is_file = false, is_folder = false;
            if (!entry_is(*e, full, is_file, is_folder)) continue;
            // emplace keeps an entry already present, so of files that differ only in extension
            // the first one readdir returns stays.
            if (is_folder)
                pending.push_back(std::move(rel) + '/');
            else
                m_index.emplace(asset_key(rel), indexed_file{std::move(full), asset_kind(name)});
        }
        ::closedir(dir);
    }
}

// The pointer stays valid as long as the source, because the index is not changed after the
// constructor.
const folder_source::indexed_file* folder_source::find(std::string_view path) const {
    const auto it = m_index.find(asset_key(path));
    return it == m_index.end() ? nullptr : &it->second;
}

std::vector<std::string> folder_source::paths_under(std::string_view folder) const {
    // The added slash keeps "xml/unit" from matching "xml/units/a".
    const std::string prefix = asset_key(folder) + "/";
    std::vector<std::string> out;
    for (const auto& [key, file] : m_index)
        if (key.starts_with(prefix)) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}

std::filesystem::path folder_source::file_of(std::string_view path) const {
    const indexed_file* f = find(path);
    return f ? std::filesystem::path(f->file) : std::filesystem::path{};
}

bool folder_source::contains(std::string_view path) { return find(path) != nullptr; }

std::optional<std::string> folder_source::read(std::string_view path) {
    auto a = load(path);
    return a ? std::optional<std::string>(std::move(a->bytes)) : std::nullopt;
}

std::optional<asset> folder_source::load(std::string_view path) {
    const indexed_file* f = find(path);
    if (f == nullptr) return std::nullopt;
    // Plain system calls: start-up reads every table through here.
    const int fd = ::open(f->file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st;
    asset a{f->kind, {}};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) a.bytes.resize(static_cast<std::size_t>(st.st_size));
    for (std::size_t done = 0; ok && done < a.bytes.size();) {
        // read may deliver less than asked, so done advances until the size from fstat is reached.
        // Zero before that means the file ended early, and the load fails instead of returning a
        // zero-filled tail. An empty file skips the loop and succeeds.
        const ssize_t got = ::read(fd, a.bytes.data() + done, a.bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        ok = got > 0;
        done += ok ? static_cast<std::size_t>(got) : 0;
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return a;
}

void asset_db::set_builtin_root(const std::filesystem::path& root) {
    m_cache.clear();
    m_builtin_root = root;
    m_builtin = std::make_unique<folder_source>(root);
}

void asset_db::add_source(std::shared_ptr<asset_source> source) {
    m_cache.clear();
    m_sources.push_back(std::move(source));
}

void asset_db::clear_sources() {
    m_cache.clear();
    m_sources.clear();
}

std::size_t asset_db::unload_unused() {
    // A count of one is the cache's own reference. An object held only by another cached object
    // may need a second call, if the walk passed it before its holder went.
    return std::erase_if(m_cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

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
