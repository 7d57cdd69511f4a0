#pragma once
// The content update: the archives are downloaded one after another into memory, queued and
// unpacked in download order, one at a time on the unpacker's worker, into a staging folder.
// When every archive is whole the staged files move into the downloaded packs, the version pack
// last; any failure leaves the installed content as it was. The login screen then goes on.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/archive_unpacker.h"
#include "engine/core/handle.h"
#include "game/online/retry_pacer.h"

namespace engine {
class world;
}

namespace game {

class ui_login;

class pack_update {
public:
    pack_update(engine::world& w, std::vector<std::string> url_ab, ui_login& screen);

    void start();
    // Each frame: reads the unpacker's result and starts what follows it.
    void update();
    // Whether the archive request running now has ended.
    bool request_done() const { return m_request_done; }
    // Whether everything is done, whole or failed (logged): the screen goes on.
    bool finished() const { return m_finished; }

private:
    void download();
    void downloaded(std::string bytes);
    void unpack_next();
    void finish();

    engine::world& m_world;
    std::vector<std::string> m_urls;
    engine::weak<ui_login> m_screen;
    std::size_t m_next = 0;
    std::deque<std::string> m_queue;
    int m_count = 0;
    bool m_request_done = false;
    bool m_downloads_done = false;
    bool m_failed = false;
    bool m_committing = false;
    bool m_finished = false;
    retry_pacer m_pacer;
    double m_retry_at = -1.0;  // unscaled time of the next download attempt; none when negative
    std::filesystem::path m_packs;
    std::filesystem::path m_staging;
    engine::unpack_limits m_limits;
    std::uint64_t m_archive_max_bytes;
    engine::archive_unpacker m_unpacker;
};

}  // namespace game
