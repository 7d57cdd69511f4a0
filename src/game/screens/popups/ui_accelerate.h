#pragma once
// The speed-up dialog ("ui_others/ui_accelerate"): a use with a daily count, paid or free, and a
// countdown to the next free one. The caller's check decides and pays; its ok performs the use.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/data/date_time.h"

namespace game {

class item;

class ui_accelerate : public engine::component {
public:
    void start() override;
    void on_disable() override;

    void show(const std::string& title, const std::string& des, date_time reset_time, std::int32_t remaining_times,
              std::shared_ptr<item> exchange, std::function<bool()> check, std::function<void()> ok);
    // Switches off with sound 2.
    void close();
    // Price or free marker, and the time left, against the game clock.
    void count_down();

    date_time reset_time;  // when the next free use comes

private:
    bool m_bound = false;
};

}  // namespace game
