#pragma once
// Unpacking downloaded zip archives on one worker thread, whole or not at all, and moving what was
// unpacked into place. The main thread starts a task and reads its result when it is done; it
// never waits on the worker. Ending the unpacker stops a task between chunks and joins it.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

struct unpack_limits {
    std::uint64_t max_entry_bytes = 64u << 20;
    std::uint64_t max_total_bytes = 1u << 30;
    std::uint64_t max_entries = 4096;
};

struct unpack_result {
    bool ok = false;
    std::string error;  // why not, for the log; empty on success
};

class archive_unpacker {
public:
    archive_unpacker() = default;
    ~archive_unpacker();
    archive_unpacker(const archive_unpacker&) = delete;
    archive_unpacker& operator=(const archive_unpacker&) = delete;

    // Unpacks the zip `bytes` into `folder` (created when missing) on the worker. Every entry is
    // checked before anything is written: a name that is absolute or holds "..", "\", ":", a zero
    // byte or an empty part (a folder's final "/" aside); a link or other non-regular entry; more
    // entries or bytes than the limits or the free space allow. While writing, an entry whose
    // bytes differ from what it declares or fail the checksum, or a failed or short write, ends
    // the task. Files are written in chunks of 1,024 bytes. False when a task is running.
    bool start_unpack(std::string bytes, std::filesystem::path folder, unpack_limits limits = {});
    // Moves every file under `staging` to the same place under `target` by rename, the file named
    // `last` (at the top) after all others, while the file `marker` exists; then removes the
    // marker and `staging`. False when a task is running.
    bool start_commit(std::filesystem::path staging, std::filesystem::path target, std::string last,
                      std::filesystem::path marker);
    // Whether a task was started and its result not yet taken.
    bool busy() const { return m_thread.joinable(); }
    // The result of the finished task (joining its thread), or nothing while it runs or none was
    // started.
    std::optional<unpack_result> take_result();

    // Where an update of `target` stages its files ("<target>.staging") and the marker of its
    // commit under way ("<target>.update").
    static std::filesystem::path staging_for(const std::filesystem::path& target);
    static std::filesystem::path marker_for(const std::filesystem::path& target);
    // What a start-up does after a run that may have ended inside an update of `target`: its
    // staging folder is dropped; a marker means a commit was cut short, so `target` is dropped too
    // (the shipped content stays whole) and then the marker.
    static void recover(const std::filesystem::path& target);

private:
    template <class Task>
    bool launch(Task task);
    unpack_result unpack(const std::string& bytes, const std::filesystem::path& folder,
                         const unpack_limits& limits);

    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_done{false};
    std::mutex m_mutex;
    unpack_result m_result;
};

// Whether `name` may be written under a folder: relative, every part a plain name.
bool is_safe_entry_name(std::string_view name);

}  // namespace engine
