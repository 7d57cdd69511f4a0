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
#include "game/core/network_time_window.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"

namespace game {

namespace {

// The configured sources that can be fetched, in order; others are logged and left out.
std::vector<std::string> time_sources(const std::string& setting) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= setting.size()) {
        const std::size_t bar = std::min(setting.find('|', from), setting.size());
        std::string source = setting.substr(from, bar - from);
        from = bar + 1;
        if (source.empty()) continue;
        // The clock decides every daily reward: plain http would let anyone on the way set it.
        if (engine::http_client::is_https_or_loopback_address(source))
            out.push_back(std::move(source));
        else
            engine::log::error("time source '" + source + "' is not an https address; left out");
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
    // Before the first fetch this compares against the year-1 clock and rolls over; the fetch's
    // time then rolls it over once more.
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
    // One fetch at a time: a notice while one runs waits for that one's answer.
    if (m_time_fetch) {
        m_time_fetch->done.push_back(std::move(done));
        return;
    }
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
    m_time_fetch = time_fetch{std::move(sources), 0, std::nullopt, std::nullopt, {}};
    m_time_fetch->done.push_back(std::move(done));
    ask_time_source();
}

void sys::ask_time_source() {
    const game_data& data = game_data::instance();
    engine::http_request request;
    request.method = engine::http_method::head;
    request.url = m_time_fetch->sources[m_time_fetch->next];
    request.connect_timeout = request.total_timeout =
        game_data::setting_ms(data.time_source_timeout_ms, "time_source_timeout_ms", 5000);
    const engine::weak<sys> self(this);
    const std::string source = request.url;
    get_world().service<engine::http_client>().send(
        std::move(request), [self, source](const engine::http_reply& reply) {
            if (!self) return;
            if (reply.error != engine::http_error::none)
                engine::log::info("time source " + source + " failed: " + reply.error_text);
            const auto date = reply.header("date");
            self->time_source_replied(source, reply.error == engine::http_error::none,
                                      date ? std::optional<std::string>(*date) : std::nullopt);
        });
}

void sys::time_source_replied(const std::string& source, bool ok, const std::optional<std::string>& date) {
    if (!m_time_fetch) return;
    time_fetch& fetch = *m_time_fetch;
    // A reply without a date keeps the one an earlier attempt of this fetch read.
    if (date) fetch.date = *date;
    engine::log::info("time source " + source + " date: " + fetch.date.value_or("(none)"));
    const date_time parsed = fetch.date ? FormattingGMT(*fetch.date) : date_time::min_value();
    const network_time_window window = plausible_network_time();
    const bool plausible = parsed == date_time::min_value() || window.holds(parsed);
    if (!plausible)
        engine::log::warning("time source " + source + " date " + parsed.to_string() + " UTC lies outside " +
                             window.earliest.to_string() + " to " + window.latest.to_string() +
                             "; asking the next source");
    if (ok && plausible && parsed != date_time::min_value()) {
        set_clock(parsed);
        std::vector<std::function<void()>> done = std::move(fetch.done);
        m_time_fetch.reset();
        show_net_error_panel(false);
        for (auto& d : done)
            if (d) d();
        return;
    }
    fetch.next = (fetch.next + 1) % fetch.sources.size();
    if (fetch.next != 0) {
        ask_time_source();
        return;
    }
    // A pause before the next round, where asking again at once would spin on a dead network.
    const auto pause =
        game_data::setting_ms(game_data::instance().time_source_retry_ms, "time_source_retry_ms", 2000);
    engine::log::warning("every time source failed; asking again in " + std::to_string(pause.count()) +
                         " ms");
    fetch.retry_at = time().unscaled_time + static_cast<double>(pause.count()) / 1000.0;
}

void sys::step_time_fetches() {
    if (!m_time_fetch || !m_time_fetch->retry_at || *m_time_fetch->retry_at > time().unscaled_time) return;
    m_time_fetch->retry_at.reset();
    ask_time_source();
}

}  // namespace game
