/*
 * Drives the content update from two sides: HTTP callbacks chain the downloads, and update() polls
 * the unpacker. A whole archive goes into m_queue and the next request is sent at once, so
 * downloading and unpacking overlap. A failed download only sets m_retry_at, which update() acts
 * on. Once the downloads are done, the queue is empty and the worker is idle, update() either
 * commits the staging folder or deletes it, and then finishes.
 */
#include "game/online/pack_update.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "game/data/game_data.h"
#include "game/online/ui_login.h"

namespace game {
namespace fs = std::filesystem;

namespace {

constexpr const char* k_version_pack = "res_version";

// A zip ends with its central directory's end record within the last 64 KiB and 22 bytes; a body
// cut short without a length reads as a success and lacks it.
bool ends_like_a_zip(const std::string& bytes) {
    if (bytes.size() < 22) return false;
    // The longest zip comment is 65535 bytes, plus the 22-byte record gives 65557. For a
    // 100000-byte body the record must start at offset 34443 or later.
    const std::size_t from = bytes.size() > 65557 ? bytes.size() - 65557 : 0;
    return bytes.rfind(std::string("PK\x05\x06", 4)) != std::string::npos &&
           bytes.rfind(std::string("PK\x05\x06", 4)) >= from;
}

}  // namespace

pack_update::pack_update(engine::world& w, std::vector<std::string> url_ab, ui_login& screen)
    : m_world(w),
      m_urls(std::move(url_ab)),
      m_screen(&screen),
      m_pacer(game_data::setting_ms(game_data::instance().net_retry_ms, "net_retry_ms", 1000),
              game_data::setting_ms(game_data::instance().net_retry_max_ms, "net_retry_max_ms", 30000)),
      m_packs(game_data::instance().downloaded_folder()),
      m_archive_max_bytes(static_cast<std::uint64_t>(game_data::positive_setting(
          game_data::instance().archive_max_bytes, "archive_max_bytes", 256 << 20, "a number of bytes"))) {
    m_limits.max_entry_bytes = engine::content_pack::k_max_entry_bytes;
    // With no downloaded folder m_staging stays empty, which the other methods test as "nowhere to
    // unpack".
    if (!m_packs.empty()) m_staging = engine::archive_unpacker::staging_for(m_packs);
}

void pack_update::start() {
    if (m_staging.empty()) {
        engine::log::error("文件不存在");
        // m_failed is never cleared, so one failure anywhere makes update() discard the staged
        // files instead of committing them.
        m_failed = true;
    } else {
        // A staging folder left from before holds nothing of this update.
        std::error_code ec;
        fs::remove_all(m_staging, ec);
    }
    download();
}

void pack_update::download() {
    // Reached after the last archive, or on the first call when the list is empty. Archives may
    // still be waiting in m_queue, so this alone does not end the update.
    if (m_next >= m_urls.size()) {
        engine::log::info("下载完成");
        m_downloads_done = true;
        return;
    }
    engine::http_request request;
    request.url = m_urls[m_next];
    request.connect_timeout = std::chrono::milliseconds(10000);
    // Large archives take long; a transfer that stops moving is what fails.
    request.total_timeout = std::chrono::hours(24);
    request.stall_timeout = std::chrono::milliseconds(20000);
    request.max_body_bytes = static_cast<std::size_t>(m_archive_max_bytes);
    m_request_done = false;
    auto& client = m_world.service<engine::http_client>();
    const engine::weak<ui_login> screen = m_screen;
    const std::uint64_t id = client.send(std::move(request), [this, screen](const engine::http_reply& r) {
        if (!screen) return;  // the screen, and this update with it, is gone
        m_request_done = true;
        // A transfer without an error is not enough; the body must also end like a zip, or it is
        // fetched again.
        const bool whole = r.error == engine::http_error::none && ends_like_a_zip(r.body);
        if (!whole) {
            engine::log::info("GetToken Server.error: " + (r.error == engine::http_error::none
                                                               ? std::string("not a whole zip archive")
                                                               : r.error_text));
            ++game_data::instance().m_link_times;
            // m_next has not moved, so the retry asks for the same archive from its beginning.
            // With the default settings the waits are 1, 2, 4, 8, 16 and then 30 seconds. Unscaled
            // time keeps them independent of the game's time scale.
            m_retry_at =
                m_world.time().unscaled_time + std::chrono::duration<double>(m_pacer.next_delay()).count();
            return;
        }
        m_pacer.reset();
        screen->neterror(false);
        downloaded(r.body);
    });
    if (ui_login* s = m_screen.get()) s->m_update_version = id;
}

void pack_update::downloaded(std::string bytes) {
    m_queue.push_back(std::move(bytes));
    // When the unpacker is busy the archive stays queued until update() sees the worker idle.
    if (!m_unpacker.busy()) unpack_next();
    ++m_next;
    download();
}

void pack_update::unpack_next() {
    if (m_queue.empty()) return;
    ++m_count;
    engine::log::info("正在解压第" + std::to_string(m_count) + "个");
    std::string bytes = std::move(m_queue.front());
    m_queue.pop_front();
    // The entry has already left the queue, so a failure here does not block the archives behind
    // it.
    if (bytes.empty() || m_staging.empty()) {
        engine::log::error("文件不存在");
        m_failed = true;
        return;
    }
    m_unpacker.start_unpack(std::move(bytes), m_staging, m_limits);
}

void pack_update::update() {
    if (m_finished) return;
    if (m_retry_at >= 0.0 && m_world.time().unscaled_time >= m_retry_at) {
        // Cleared before the request so that a single due time starts a single download.
        m_retry_at = -1.0;
        download();
    }
    if (const auto result = m_unpacker.take_result()) {
        // Unpacking and committing report through the same take_result(), and m_committing tells
        // which one this is. A commit error is logged and still ends the update.
        if (m_committing) {
            if (!result->ok) engine::log::error("the update could not be moved into place: " + result->error);
            finish();
            return;
        }
        // Every result counts, also of archives whose successors were already waiting.
        if (result->ok) {
            engine::log::info("解压成功");
        } else {
            engine::log::error("[ZipUtility.UnzipFile]: " + result->error);
            // The remaining archives are still downloaded and unpacked; the set is judged once at
            // the end.
            m_failed = true;
        }
    }
    // Past this point no request is outstanding and the worker is idle, so the next archive, the
    // clean-up or the commit can start.
    if (!m_downloads_done || m_unpacker.busy()) return;
    if (!m_queue.empty()) {
        unpack_next();
        return;
    }
    engine::log::info("解压完成");
    if (m_failed) {
        engine::log::error("the update failed: playing with the installed content");
        std::error_code ec;
        if (!m_staging.empty()) fs::remove_all(m_staging, ec);
        finish();
        return;
    }
    // Set along with the commit so that the next result is read as the commit's and not as an
    // archive's.
    m_committing = true;
    m_unpacker.start_commit(m_staging, m_packs, k_version_pack,
                            engine::archive_unpacker::marker_for(m_packs));
}

// From here on update() returns at once, and finished() tells the screen to go on.
void pack_update::finish() { m_finished = true; }

}  // namespace game
