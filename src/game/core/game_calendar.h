#pragma once
// The game calendar's rules as plain functions of times: the day roll-over, the date header's
// parse and the two duration texts the screens show.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/date_time.h"

namespace game {

// What one calendar step posts; nothing at all when `day` is false.
struct calendar_rollover {
    bool month = false;
    bool week = false;
    bool day = false;
    friend bool operator==(const calendar_rollover&, const calendar_rollover&) = default;
};

// The roll-over from the mark (the UTC+8 time of the last one) to `now_utc8`: none on the same
// date; otherwise the day, the month when the month number differs (the year is not compared)
// and the week when the dates are 7 or more days apart or the weekday went down.
calendar_rollover calendar_step(date_time mark, date_time now_utc8);

// A date header: the weekday, day, month name, year and time with "GMT" or a numeric offset
// ("+08:00" or "+0800", only when the text holds "+0"), converted to UTC; any other text in the
// stored form "yyyy-MM-dd HH:mm:ss". The minimum date-time, with `error` saying why, otherwise.
date_time parse_date_header(std::string_view text, std::string& error);

// "HH:mm:ss" from `now_utc8` to the next midnight.
std::string countdown_to_midnight(date_time now_utc8);

}  // namespace game
