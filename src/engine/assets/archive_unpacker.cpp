/*
 * Unpacks a zip archive held in memory into a folder, and moves an unpacked folder into its final
 * place, each as a job on a background thread. One job exists at a time: launch starts it, and
 * take_result must collect its result before another can start. An unpack checks the whole archive
 * against the limits before writing. A commit is bracketed by a marker file, so that recover can
 * tell at a later start that one was cut short.
 */
#include "engine/assets/archive_unpacker.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/assets/zip_entry_read.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t k_write_chunk = 1024;

struct entry_plan {
    std::uint64_t index;
    std::string name;
    bool folder;
    std::uint64_t size;
};

// The archive is only read, so it is discarded rather than closed, which would be the call that
// writes changes.
struct zip_closer {
    void operator()(zip* z) const { zip_discard(z); }
};
struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Links and devices have no place in content; an archive made elsewhere (no Unix mode) holds
// plain entries.
bool is_plain_entry(zip* archive, std::uint64_t index, bool folder) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return true;
    // For Unix archives the high 16 bits hold the file mode: 0x81A40000 gives 0x81A4, octal
    // 100644, a regular file. A mode without type bits counts as plain.
    const mode_t mode = attributes >> 16;
    if ((mode & S_IFMT) == 0) return true;
    return folder ? S_ISDIR(mode) : S_ISREG(mode);
}

}  // namespace

bool is_safe_entry_name(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // The explicit length of 3 keeps the zero character in the set; without it the view would end
    // before it.
    if (name.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
    if (name.back() == '/') name.remove_suffix(1);
    std::size_t from = 0;
    // Running while from equals the size lets an empty last part be seen. "a/b/" loses one slash
    // and passes, while "a//" becomes "a/", whose second part is empty, and is refused.
    while (from <= name.size()) {
        const std::size_t slash = std::min(name.find('/', from), name.size());
        const std::string_view part = name.substr(from, slash - from);
        if (part.empty() || part == "." || part == "..") return false;
        from = slash + 1;
    }
    return true;
}

// An unpack notices the flag between entries and chunks and ends early. A commit does not read it,
// so destruction waits until the commit has finished.
archive_unpacker::~archive_unpacker() {
    m_stopping = true;
    if (m_thread.joinable()) m_thread.join();
}

template <class Task>
bool archive_unpacker::launch(Task task) {
    // The thread stays joinable after its task ends, so this also refuses a new job while an old
    // result is uncollected.
    if (m_thread.joinable()) return false;
    m_done = false;
    m_thread = std::thread([this, task = std::move(task)]() mutable {
        unpack_result r = task();
        {
            std::lock_guard lock(m_mutex);
            m_result = std::move(r);
        }
        // Set only after the result is stored, since take_result treats it as the sign that the
        // result can be read.
        m_done = true;
    });
    return true;
}

bool archive_unpacker::start_unpack(std::string bytes, fs::path folder, unpack_limits limits) {
    return launch([this, bytes = std::move(bytes), folder = std::move(folder), limits] {
        return unpack(bytes, folder, limits);
    });
}

// Returns nothing both when no job was started and while one is still running. Joining makes the
// thread free for the next launch, so a result can be taken once.
std::optional<unpack_result> archive_unpacker::take_result() {
    if (!m_thread.joinable() || !m_done) return std::nullopt;
    m_thread.join();
    std::lock_guard lock(m_mutex);
    return std::move(m_result);
}

unpack_result archive_unpacker::unpack(const std::string& bytes, const fs::path& folder,
                                       const unpack_limits& limits) {
    auto fail = [](std::string cause) { return unpack_result{false, std::move(cause)}; };
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads straight from bytes, which must
    // outlive the archive. The job's own capture keeps it alive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        const std::string cause = zip_error_strerror(&error);
        zip_error_fini(&error);
        return fail(cause);
    }
    std::unique_ptr<zip, zip_closer> archive(
        zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // A successful open takes over the source; after a failed one it still belongs to this
        // function and has to be freed here.
        zip_source_free(source);
        const std::string cause = std::string("not a whole zip archive: ") + zip_error_strerror(&error);
        zip_error_fini(&error);
        return fail(cause);
    }
    zip_error_fini(&error);

    // Every entry is checked before the first byte is written.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.max_entries)
        return fail("holds " + std::to_string(count) + " entries, more than " +
                    std::to_string(limits.max_entries));
    std::vector<entry_plan> plan;
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint64_t>(i);
        zip_stat_t st;
        if (zip_stat_index(archive.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return fail("entry " + std::to_string(i) + ": " + zip_strerror(archive.get()));
        const std::string name = st.name;
        if (name.empty()) continue;
        const bool folder_entry = name.back() == '/';
        if (!is_safe_entry_name(name)) return fail("entry '" + name + "' names a place outside the folder");
        if (!is_plain_entry(archive.get(), index, folder_entry))
            return fail("entry '" + name + "' is a link or not a regular file");
        if (st.size > limits.max_entry_bytes)
            return fail("entry '" + name + "' declares " + std::to_string(st.size) + " bytes, more than " +
                        std::to_string(limits.max_entry_bytes));
        // Each size is capped before it is added and the sum is tested after every addition, so
        // the total passes its limit by at most one entry before the loop ends.
        total += st.size;
        if (total > limits.max_total_bytes)
            return fail("the entries declare more than " + std::to_string(limits.max_total_bytes) + " bytes");
        plan.push_back({index, name, folder_entry, st.size});
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail(folder.string() + ": " + ec.message());
    const fs::space_info space = fs::space(folder, ec);
    // The space check is skipped when the free space cannot be read; a full disk then shows up as
    // a failed write.
    if (!ec && space.available < total)
        return fail("needs " + std::to_string(total) + " bytes, " + std::to_string(space.available) +
                    " are free");

    for (const entry_plan& e : plan) {
        if (m_stopping) return fail("stopped");
        const fs::path path = folder / e.name;
        if (e.folder) {
            fs::create_directories(path, ec);
            if (ec) return fail(path.string() + ": " + ec.message());
            continue;
        }
        // An archive need not list its folders, so the parents of each file are created here as
        // well.
        fs::create_directories(path.parent_path(), ec);
        if (ec) return fail(path.string() + ": " + ec.message());
        std::unique_ptr<std::FILE, file_closer> out(std::fopen(path.c_str(), "wb"));
        if (!out) return fail(path.string() + ": cannot be created");
        std::string cause;
        const bool read = read_zip_entry(
            archive.get(), e.index, e.size, k_write_chunk,
            [&](std::string_view chunk) {
                if (m_stopping) {
                    cause = "stopped";
                    return false;
                }
                if (std::fwrite(chunk.data(), 1, chunk.size(), out.get()) != chunk.size()) {
                    cause = "a short write";
                    return false;
                }
                return true;
            },
            cause);
        // Closed by hand because the last buffered bytes may be written only now, and the deleter
        // would drop the error. Releasing the pointer first prevents a second close.
        const bool closed = std::fclose(out.release()) == 0;
        if (!read) return fail("entry '" + e.name + "': " + cause);
        if (!closed) return fail(path.string() + ": the write failed");
    }
    return {true, {}};
}

bool archive_unpacker::start_commit(fs::path staging, fs::path target, std::string last, fs::path marker) {
    return launch([staging = std::move(staging), target = std::move(target), last = std::move(last),
                   marker = std::move(marker)] {
        auto fail = [](std::string cause) { return unpack_result{false, std::move(cause)}; };
        std::error_code ec;
        {
            // The marker must exist before the first rename and go only after the last one. A
            // failure in between leaves it in place, which is what recover looks for. The inner
            // scope closes the file before any moves begin.
            std::unique_ptr<std::FILE, file_closer> mark(std::fopen(marker.c_str(), "wb"));
            if (!mark) return fail(marker.string() + ": cannot be created");
        }
        // The list is completed first, so the renames do not change the tree while it is being
        // walked.
        std::vector<fs::path> files;
        for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file()) files.push_back(fs::relative(it->path(), staging));
        if (ec) return fail(staging.string() + ": " + ec.message());
        // Puts the file named by last at the end, so its arrival in the target means the other
        // files have already been moved.
        std::stable_partition(files.begin(), files.end(), [&](const fs::path& p) { return p != last; });
        for (const fs::path& relative : files) {
            const fs::path to = target / relative;
            fs::create_directories(to.parent_path(), ec);
            // A rename leaves a pack that is open reading the file it opened.
            if (!ec) fs::rename(staging / relative, to, ec);
            if (ec) return fail(to.string() + ": " + ec.message());
        }
        fs::remove(marker, ec);
        if (ec) return fail(marker.string() + ": " + ec.message());
        fs::remove_all(staging, ec);
        return unpack_result{true, {}};
    });
}

// Appending to the name makes a sibling: "data/pack" gives "data/pack.staging". Staying beside the
// target normally keeps both on one file system, which rename needs.
fs::path archive_unpacker::staging_for(const fs::path& target) {
    return fs::path(target.string() + ".staging");
}
fs::path archive_unpacker::marker_for(const fs::path& target) {
    return fs::path(target.string() + ".update");
}

// Leftover staging is removed in any case. A marker means the target may hold a mix of old and new
// files, so the whole target goes, and the marker after it, so that an interrupted recovery is
// repeated. Call it only while no job is using these paths.
void archive_unpacker::recover(const fs::path& target) {
    std::error_code ec;
    fs::remove_all(staging_for(target), ec);
    if (fs::exists(marker_for(target), ec)) {
        fs::remove_all(target, ec);
        fs::remove(marker_for(target), ec);
    }
}

}  // namespace engine
