/*
 * Works out which calendar periods have turned between two times, converts a date header to UTC
 * and formats the time left until midnight. The parser picks a numeric or a GMT zone reader from
 * the text; both share one strict left-to-right read through a cursor whose first failure sticks,
 * so the fields are judged once, after the zone. Range, weekday and lower bound are then checked
 * in that order, and a failure at any point fills the error text and yields the minimum date-time.
 */
#include "game/core/game_calendar.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

#include "game/data/number_format.h"

namespace game {

calendar_rollover calendar_step(date_time mark, date_time now_utc8) {
    calendar_rollover r;
    if (mark.day_number() == now_utc8.day_number()) return r;
    r.month = mark.month() != now_utc8.month();
    // Weekdays run from 1 for Monday to 7 for Sunday, so Saturday to the next Monday goes from 6
    // down to 1 and turns the week. Monday to the following Monday shows no drop, which is why the
    // distance in days is tested as well.
    r.week = now_utc8.day_number() - mark.day_number() >= 7 || now_utc8.weekday() < mark.weekday();
    r.day = true;
    return r;
}

namespace {

constexpr std::array<std::string_view, 7> day_names = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
constexpr std::array<std::string_view, 12> month_names = {"jan", "feb", "mar", "apr", "may", "jun",
                                                          "jul", "aug", "sep", "oct", "nov", "dec"};

// A tiny cursor over the header text; every read fails once one has failed.
class reader {
public:
    explicit reader(std::string_view text) : m_text(text) {}
    bool ok() const { return m_ok; }
    bool at_end() const { return m_ok && m_at == m_text.size(); }

    void expect(char c) {
        if (m_ok && m_at < m_text.size() && m_text[m_at] == c)
            ++m_at;
        else
            m_ok = false;
    }
    // Exactly `width` digits.
    int number(std::size_t width) {
        int v = 0;
        // The width is checked against the end of the text first, so the digit loop cannot read
        // past it.
        if (!m_ok || m_at + width > m_text.size()) return fail();
        for (std::size_t i = m_at; i < m_at + width; ++i)
            if (!std::isdigit(static_cast<unsigned char>(m_text[i]))) return fail();
        std::from_chars(m_text.data() + m_at, m_text.data() + m_at + width, v);
        m_at += width;
        return v;
    }
    // The index of a three-letter name in `names`, without regard to case.
    template <std::size_t N>
    int name(const std::array<std::string_view, N>& names) {
        if (!m_ok || m_at + 3 > m_text.size()) return fail();
        std::string word;
        for (std::size_t i = m_at; i < m_at + 3; ++i)
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(m_text[i])));
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == word) {
                m_at += 3;
                return static_cast<int>(i);
            }
        return fail();
    }
    std::string_view rest() const { return m_ok ? m_text.substr(m_at) : std::string_view{}; }
    // Does no bounds check: the caller must first have seen at least `n` characters in rest(),
    // which is empty after a failure.
    void skip(std::size_t n) { m_at += n; }

private:
    // The 0 returned here is also a valid reading, so a value may be trusted only after ok() has
    // been asked.
    int fail() {
        m_ok = false;
        return 0;
    }
    std::string_view m_text;
    std::size_t m_at = 0;
    bool m_ok = true;
};

// Counting from the first of one month to the first of the next takes care of leap years: 1
// February to 1 March 2024 is 29 days. December has to step into January of the next year.
int days_in(int year, int month) {
    const date_time first = date_time::from_civil(year, month, 1);
    const date_time next = month == 12 ? date_time::from_civil(year + 1, 1, 1) : date_time::from_civil(year, month + 1, 1);
    return static_cast<int>(next.day_number() - first.day_number());
}

// "ddd, dd MMM yyyy HH:mm:ss " and then the zone, which `zone` reads into an offset in seconds.
template <class Zone>
std::optional<date_time> parse_rfc1123(std::string_view text, Zone zone, std::string& error) {
    reader r(text);
    const int weekday = r.name(day_names) + 1;
    r.expect(',');
    r.expect(' ');
    const int day = r.number(2);
    r.expect(' ');
    const int month = r.name(month_names) + 1;
    r.expect(' ');
    const int year = r.number(4);
    r.expect(' ');
    const int hour = r.number(2);
    r.expect(':');
    const int minute = r.number(2);
    r.expect(':');
    const int second = r.number(2);
    r.expect(' ');
    std::int64_t offset = 0;
    // The zone reader runs only after a clean read, and at_end then rejects text left over behind
    // the zone.
    if (!r.ok() || !zone(r, offset) || !r.at_end()) {
        error = "'" + std::string(text) + "' is not a date header";
        return std::nullopt;
    }
    // The month needs no test, since its index in the name table already keeps it within 1 to 12.
    // Year 0 is stopped before days_in would be called with it.
    if (year < 1 || day < 1 || day > days_in(year, month) || hour > 23 || minute > 59 || second > 59) {
        error = "'" + std::string(text) + "' names no such time";
        return std::nullopt;
    }
    const date_time local = date_time::from_civil(year, month, day, hour, minute, second);
    if (local.weekday() != weekday) {
        error = "'" + std::string(text) + "' names the wrong weekday";
        return std::nullopt;
    }
    // A positive offset means local time is ahead of UTC, so it is taken off: 08:00:00 at +08:00,
    // 28800 seconds, becomes 00:00:00.
    const date_time utc = local.add_seconds(-offset);
    if (utc.m_seconds <= 0) {
        error = "'" + std::string(text) + "' lies before the first day";
        return std::nullopt;
    }
    return utc;
}

}  // namespace

date_time parse_date_header(std::string_view text, std::string& error) {
    std::string shortened(text);
    std::optional<date_time> parsed;
    if (shortened.find("+0") != std::string::npos) {
        // A tail of "08:00:00 GMT+08:00" becomes "08:00:00 +08:00", so the zone follows the space
        // directly, as the shared parse expects.
        for (std::size_t at; (at = shortened.find("GMT")) != std::string::npos;) shortened.erase(at, 3);
        // "+hh:mm" or "+hhmm" closes the text.
        parsed = parse_rfc1123(
            shortened,
            [](reader& r, std::int64_t& offset) {
                const std::string_view zone = r.rest();
                // Six characters are the form with a colon, five the one without; settling the
                // length here also makes the skip over the sign valid.
                if (zone.size() != 5 && zone.size() != 6) return false;
                r.skip(1);
                const int h = r.number(2);
                if (zone.size() == 6) r.expect(':');
                const int m = r.number(2);
                if (!r.ok() || h > 14 || m > 59) return false;
                offset = (zone[0] == '-' ? -1 : 1) * (h * 3600 + m * 60);
                return zone[0] == '+' || zone[0] == '-';
            },
            error);
    } else {
        std::string upper;
        for (char c : shortened) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper.find("GMT") != std::string::npos) {
            parsed = parse_rfc1123(
                shortened,
                [](reader& r, std::int64_t&) {
                    const std::string_view zone = r.rest();
                    // The length is tested first because the three characters are then read by
                    // index.
                    if (zone.size() != 3 || std::toupper(static_cast<unsigned char>(zone[0])) != 'G' ||
                        std::toupper(static_cast<unsigned char>(zone[1])) != 'M' ||
                        std::toupper(static_cast<unsigned char>(zone[2])) != 'T')
                        return false;
                    r.skip(3);
                    return true;
                },
                error);
        } else {
            // Only the header forms: a source has no business sending the stored form.
            error = "'" + shortened + "' is not a date header";
        }
    }
    // A successful parse leaves `error` as the caller passed it, so the minimum value is the sign
    // of failure, not the text.
    return parsed.value_or(date_time::min_value());
}

// At 23:59:30, second 86370 of the day, 30 seconds are left and the text is 00:00:30.
std::string countdown_to_midnight(date_time now_utc8) {
    // At midnight itself the next midnight is a whole day away, which reads as 00:00:00.
    return hours_minutes_seconds_text(86400 - now_utc8.seconds_of_day());
}

}  // namespace game
