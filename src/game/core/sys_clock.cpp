// The game clock, the calendar that rolls the game day over at UTC+8 midnight, and the network
// time that sets the clock whenever the game comes to the foreground.
#include <charconv>
#include <chrono>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "game/core/cmessage_center.h"
#include "game/core/game_calendar.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"

namespace game {

namespace {

// A whole number of milliseconds above zero from the settings; the default, logged, otherwise.
std::chrono::milliseconds setting_ms(const std::string& text, const char* name, int fallback) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc() && end == text.data() + text.size() && v > 0) return std::chrono::milliseconds(v);
    engine::log::error(std::string("setting '") + name + "' is not a time in milliseconds: '" + text +
                       "'; using " + std::to_string(fallback));
    return std::chrono::milliseconds(fallback);
}

// The configured sources that can be fetched, in order; others are logged and left out.
std::vector<std::string> time_sources(const std::string& setting) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= setting.size()) {
        const std::size_t bar = std::min(setting.find('|', from), setting.size());
        std::string source = setting.substr(from, bar - from);
        from = bar + 1;
        if (source.empty()) continue;
        if (engine::http_client::is_supported_address(source))
            out.push_back(std::move(source));
        else
            engine::log::error("time source '" + source + "' is not an http(s) address; left out");
    }
    return out;
}

}  // namespace

void sys::clock() { m_systime = m_systime.add_seconds(1); }

void sys::set_clock(date_time utc) {
    m_systime = utc;
    m_clock_set = true;
}

void sys::reset_timer() {
    if (!m_clock_set) return;
    const date_time now = m_systime.add_hours(8);
    const calendar_rollover r = calendar_step(m_login_time, now);
    if (!r.day) return;
    if (r.month) reset_month();
    if (r.week) reset_week();
    m_login_time = now;
    reset_day();
}

void sys::start_reset_timer() {
    cancel_invoke("reset_timer");
    reset_timer();
    invoke_repeating("reset_timer", 1.0f, 1.0f, [this] { reset_timer(); });
}

void sys::reset_day() {
    post_message("reset_player_day");
    post_message("refresh_shop_re");
}

void sys::reset_week() { post_message("reset_player_week"); }

void sys::reset_month() { post_message("reset_player_month"); }

date_time sys::FormattingGMT(const std::string& gmt) {
    std::string error;
    const date_time t = parse_date_header(gmt, error);
    if (t == date_time::min_value()) engine::log::error("FormattingGMT: " + error);
    return t;
}

std::string sys::m_resetday_countdown() const { return countdown_to_midnight(m_systime.add_hours(8)); }

std::string sys::get_time_text(std::int32_t time) { return minutes_seconds_text(time); }

void sys::check_datetime(std::function<void()> done) {
    std::vector<std::string> sources = time_sources(game_data::instance().time_sources);
    if (sources.empty()) {
        const auto now = get_world().service<engine::wall_clock>().now();
        set_clock(date_time::from_unix(
            std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count()));
        engine::log::info("clock set from the wall clock: " + m_systime.to_string() + " UTC");
        done();
        return;
    }
    show_net_error_panel(true);
    const std::uint64_t id = m_next_fetch++;
    m_time_fetches[id] = time_fetch{std::move(sources), 0, std::nullopt, std::move(done)};
    ask_time_source(id);
}

void sys::ask_time_source(std::uint64_t id) {
    const time_fetch& fetch = m_time_fetches.at(id);
    const game_data& data = game_data::instance();
    engine::http_request request;
    request.method = engine::http_method::head;
    request.url = fetch.sources[fetch.next];
    request.connect_timeout = request.total_timeout =
        setting_ms(data.time_source_timeout_ms, "time_source_timeout_ms", 5000);
    const engine::weak<sys> self(this);
    const std::string source = request.url;
    get_world().service<engine::http_client>().send(
        std::move(request), [self, id, source](const engine::http_reply& reply) {
            if (!self) return;
            const auto date = reply.header("date");
            if (reply.error != engine::http_error::none)
                engine::log::info("time source " + source + " failed: " + reply.error_text);
            self->time_source_replied(id, source, reply.error == engine::http_error::none && date.has_value(),
                                      date ? std::string(*date) : std::string());
        });
}

void sys::time_source_replied(std::uint64_t id, const std::string& source, bool ok, const std::string& date) {
    auto it = m_time_fetches.find(id);
    if (it == m_time_fetches.end()) return;
    // Only this reply's own date counts: an earlier source's would be stale by now.
    engine::log::info("time source " + source + " date: " + (date.empty() ? "(none)" : date));
    const date_time parsed = date.empty() ? date_time::min_value() : FormattingGMT(date);
    if (ok && parsed != date_time::min_value()) {
        set_clock(parsed);
        std::function<void()> done = std::move(it->second.done);
        m_time_fetches.erase(it);
        if (m_time_fetches.empty()) show_net_error_panel(false);
        if (done) done();
        return;
    }
    time_fetch& fetch = it->second;
    fetch.next = (fetch.next + 1) % fetch.sources.size();
    if (fetch.next != 0) {
        ask_time_source(id);
        return;
    }
    const auto pause = setting_ms(game_data::instance().time_source_retry_ms, "time_source_retry_ms", 2000);
    engine::log::warning("every time source failed; asking again in " + std::to_string(pause.count()) + " ms");
    fetch.retry_at = time().unscaled_time + static_cast<double>(pause.count()) / 1000.0;
}

void sys::step_time_fetches() {
    const double now = time().unscaled_time;
    std::vector<std::uint64_t> due;
    for (auto& [id, fetch] : m_time_fetches)
        if (fetch.retry_at && *fetch.retry_at <= now) {
            fetch.retry_at.reset();
            due.push_back(id);
        }
    for (std::uint64_t id : due) ask_time_source(id);
}

}  // namespace game
