/*
 * Runs a clip as a timer: play loads the length on first use and resets the position, update
 * advances it each frame and calls m_on_end when the length is reached.
 */
#include "engine/audio/video_player.h"

#include <pugixml.hpp>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

static const register_component<video_player> registration{"video_player"};

bool video_player::load_clip() {
    // The first outcome is kept, good or bad.
    if (m_loaded) return !m_bad;
    m_loaded = true;
    const auto text = get_world().service<asset_db>().read_text(m_clip);
    pugi::xml_document doc;
    // Missing text, a parse failure and an absent attribute all end up as 0.
    const double seconds = text && doc.load_buffer(text->data(), text->size())
                               ? doc.child("clip").attribute("seconds").as_double()
                               : 0.0;
    if (seconds <= 0.0) {
        log::error("video clip '" + m_clip + "' is missing or has no length: it does not play");
        m_bad = true;
        return false;
    }
    m_length = seconds;
    return true;
}

void video_player::play() {
    if (!load_clip()) return;
    m_position = 0.0;
    m_playing = true;
}

void video_player::stop() { m_playing = false; }

void video_player::update() {
    if (!m_playing) return;
    m_position += get_world().time().unscaled_delta_time;
    if (m_position < m_length) return;
    // Cleared before the callback, so that a callback calling play() again leaves the player
    // playing.
    m_playing = false;
    if (m_on_end) m_on_end();
}

}  // namespace engine
