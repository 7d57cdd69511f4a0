/*
 * Reads one zip entry through libzip chunk by chunk, passing the bytes to a sink while holding
 * their count against the declared size.
 */
#include "engine/assets/zip_entry_read.h"

#include <zip.h>

#include <vector>

namespace engine {

bool read_zip_entry(zip* archive, std::uint64_t index, std::uint64_t declared, std::size_t chunk_bytes,
                    const std::function<bool(std::string_view)>& sink, std::string& error) {
    zip_file_t* f = zip_fopen_index(archive, index, 0);
    if (f == nullptr) {
        error = zip_strerror(archive);
        return false;
    }
    std::vector<char> chunk(chunk_bytes);
    std::uint64_t total = 0;
    zip_int64_t got = 0;
    // At total == declared the loop reads once more, since only that read shows the end, surplus
    // bytes or a checksum error.
    bool ok = true;
    // One byte past the declared size is enough to know the entry lies about it.
    while (total <= declared && (got = zip_fread(f, chunk.data(), chunk.size())) > 0) {
        total += static_cast<std::uint64_t>(got);
        // The crossing chunk never reaches the sink: with 1000 bytes declared and chunks of 600, a
        // second full chunk makes 1200 and is dropped.
        if (total > declared) break;
        if (!sink(std::string_view(chunk.data(), static_cast<std::size_t>(got)))) {
            ok = false;
            break;
        }
    }
    if (ok && got < 0) {
        error = zip_file_strerror(f);
        ok = false;
    } else if (ok && total != declared) {
        error = "holds " + std::string(total > declared ? "more than " : "") + std::to_string(total) +
                " bytes where it declares " + std::to_string(declared);
        ok = false;
    }
    zip_fclose(f);
    return ok;
}

}  // namespace engine
