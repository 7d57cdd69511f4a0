/*
 * Checks that local time is the world's wall clock shifted by a UTC offset, which is either set by
 * the caller or, until then, taken from the system time zone. The tests fix the wall clock of a
 * fresh world at a known instant, read the local clock and split the result into date, weekday and
 * hour. Both services come from the same world, so a change to the wall clock shows in the next
 * local reading.
 */
#include "engine/core/local_clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>

#include "engine/core/world.h"

namespace {

using namespace std::chrono_literals;
using namespace std::chrono;

struct reading {
    year_month_day date;
    weekday day;
    hours hour;
};

// Floor rounds toward the past, so the remainder after the whole days is never negative and gives
// the hour directly.
reading read(system_clock::time_point t) {
    const auto day = floor<days>(t);
    return {year_month_day{day}, weekday{day}, floor<hours>(t - day)};
}

TEST(local_clock, reads_the_wall_clock_moved_by_the_set_offset) {
    engine::world w;
    // Thursday 2026-12-31 13:30 UTC.
    w.service<engine::wall_clock>().set(sys_days{2026y / 12 / 31} + 13h + 30min);
    auto& local = w.service<engine::local_clock>();
    const struct {
        seconds offset;
        year_month_day date;
        weekday day;
        hours hour;
    } cases[] = {
        {0s, 2026y / 12 / 31, Thursday, 13h},    {8h, 2026y / 12 / 31, Thursday, 21h},
        {11h, 2027y / 1 / 1, Friday, 0h},  // past midnight: the next day, the next year
        {-14h, 2026y / 12 / 30, Wednesday, 23h}, {5h + 30min, 2026y / 12 / 31, Thursday, 19h},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset.count());
        ASSERT_TRUE(local.set_utc_offset(c.offset));
        EXPECT_EQ(local.utc_offset(), c.offset);
        const reading r = read(local.now());
        EXPECT_EQ(r.date, c.date);
        EXPECT_EQ(r.day, c.day);
        EXPECT_EQ(r.hour, c.hour);
    }
}

TEST(local_clock, follows_the_wall_clock_when_it_moves) {
    engine::world w;
    auto& wall = w.service<engine::wall_clock>();
    auto& local = w.service<engine::local_clock>();
    ASSERT_TRUE(local.set_utc_offset(8h));
    wall.set(sys_days{2026y / 6 / 5} + 11h + 59min);
    EXPECT_EQ(read(local.now()).hour, 19h);
    wall.set(sys_days{2026y / 6 / 5} + 12h);
    EXPECT_EQ(read(local.now()).hour, 20h);
}

TEST(local_clock, an_offset_past_any_time_zone_is_refused) {
    engine::world w;
    auto& local = w.service<engine::local_clock>();
    ASSERT_TRUE(local.set_utc_offset(-3h));
    // One second past 18 hours is refused, and a refused call leaves the earlier -3h in place;
    // +18h and -18h themselves are accepted.
    EXPECT_FALSE(local.set_utc_offset(18h + 1s));
    EXPECT_FALSE(local.set_utc_offset(-19h));
    EXPECT_EQ(local.utc_offset(), -3h);
    EXPECT_TRUE(local.set_utc_offset(18h));
    EXPECT_TRUE(local.set_utc_offset(-18h));
}

TEST(local_clock, without_a_set_offset_uses_the_system_time_zone) {
    const char* saved = getenv("TZ");
    // Copied, because the setenv below may overwrite the storage getenv points to.
    const std::string previous = saved ? saved : "";
    // POSIX counts hours west of UTC as positive, so -3 means UTC+3, and 22:00 on 1 March reads as
    // 01:00 on 2 March.
    setenv("TZ", "XYZ-3", 1);  // three hours east of UTC, all year
    tzset();
    engine::world w;
    w.service<engine::wall_clock>().set(sys_days{2026y / 3 / 1} + 22h);
    auto& local = w.service<engine::local_clock>();
    EXPECT_EQ(local.utc_offset(), 3h);
    EXPECT_EQ(read(local.now()).date, 2026y / 3 / 2);
    // The environment belongs to the whole process, so later tests would see this zone if it
    // stayed.
    if (saved)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
