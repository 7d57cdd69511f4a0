#pragma once
// A profile world with a hero whose first calendar roll-over has been delivered, the clock set
// to a fixed time and the calendar mark on that day, and a record of the bus's messages.
#include <string>
#include <vector>

#include "game/core/cmessage_center.h"
#include "game/ui/ui_tips.h"
#include "profile_world.h"

namespace profile_test {

struct bus_record : game::IMessage {
    std::vector<std::string> types;
    void message(game::s_message& msg) override { types.push_back(msg.m_type); }
    long count(const std::string& type) const { return std::count(types.begin(), types.end(), type); }
};

struct recording_tips : game::ui_tips {
    std::vector<std::string> shown;
    void show_text(const std::string& text) override { shown.push_back(text); }
    bool showed(const std::string& text) const { return std::find(shown.begin(), shown.end(), text) != shown.end(); }
};

struct progress_world {
    profile_world w;
    bus_record bus;
    recording_tips* tips = nullptr;
    const game::date_time now = game::date_time::from_civil(2026, 3, 1, 10, 0, 0);  // UTC

    explicit progress_world(const std::string& document = "") : w(document) {
        tips = &w.g.w.create_object("tips").add_component<recording_tips>();
        w.root->m_taps = tips;
        w.root->set_clock(now);
        w.root->m_login_time = now.add_hours(8);
        w.make_hero();
        game::cmessage_center::instance()->add_handle(&bus);
        deliver();
    }
    ~progress_world() {
        if (auto* c = game::cmessage_center::instance()) c->remove_handle(&bus);
    }
    game::player& p() { return *w.profile; }
    // Delivers what is pending and forgets it.
    void deliver() {
        w.g.frames(2);
        bus.types.clear();
    }
};

}  // namespace profile_test
