// The play-time rule for minors on the store builds that need it: under 18, play only from
// 20:00 to 20:59 local time on Fridays, weekends and the holidays of the holiday table.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/local_clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/data/tables/world.h"

namespace game {

namespace {

constexpr int allowed_hour = 20;
constexpr unsigned allowed_weekdays = 0x61;  // bits by weekday, Sunday 0: Friday, Saturday, Sunday
constexpr std::int64_t adult_difference = 180000;
constexpr const char* notice_title = "防沉迷提醒";
constexpr const char* notice_text =
    "根据国家相关政策规定，未满18周岁玩家仅在每周五，周六，周日晚20:00至21:00可进行游戏。";
constexpr const char* weekday_names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};

struct local_reading {
    std::string date;  // "yyyyMMdd"
    unsigned weekday;  // Sunday 0
    int hour;
};

local_reading read_local(engine::world& w) {
    const auto now = w.service<engine::local_clock>().now();
    const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day ymd{day};
    const auto hour = std::chrono::duration_cast<std::chrono::hours>(now - day).count();
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02u%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return {date, std::chrono::weekday{day}.c_encoding(), static_cast<int>(hour)};
}

}  // namespace

// A birthday that does not read as yyyyMMdd digits counts as a minor's: the rule errs toward
// the protection it exists for.
bool sys::UnderAge() const {
    const std::string today = read_local(get_world()).date;
    std::int64_t birthday = 0, now = 0;
    const auto& b = m_player_birthday;
    const auto [end, ec] = std::from_chars(b.data(), b.data() + b.size(), birthday);
    if (b.size() != 8 || ec != std::errc() || end != b.data() + b.size()) return true;
    std::from_chars(today.data(), today.data() + today.size(), now);
    return now - birthday < adult_difference;
}

bool sys::TeenCanPlay() const {
    const local_reading local = read_local(get_world());
    engine::log::info(local.date + weekday_names[local.weekday]);
    if (local.hour != allowed_hour) return false;
    if (allowed_weekdays & (1u << local.weekday)) return true;
    for (const s_t_holiday& holiday : game_data::instance().m_holiday)
        if (holiday.date == local.date) return true;
    return false;
}

bool sys::check_play_time() {
    if (!UnderAge() || TeenCanPlay()) return false;
    quit_game(notice_title, notice_text);
    return true;
}

bool sys::may_enter_game() { return m_platform != e_platform::TapTap || !check_play_time(); }

}  // namespace game
