#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace {

struct listener : engine::component {};

TEST(toggle, listeners_hear_only_real_changes_and_the_graphic_follows_the_value) {
    struct toggle_case {
        const char* what;
        std::function<void(engine::toggle&)> act;
        std::vector<bool> heard;
        bool on;
    };
    const toggle_case cases[] = {
        {"set on from code", [](engine::toggle& t) { t.set_is_on(true); }, {true}, true},
        {"set to what it is", [](engine::toggle& t) { t.set_is_on(false); }, {}, false},
        {"on and off again", [](engine::toggle& t) { t.set_is_on(true), t.set_is_on(false); }, {true, false}, false},
        {"a click flips", [](engine::toggle& t) { EXPECT_TRUE(t.click()); }, {true}, true},
        {"the silent setter tells no one", [](engine::toggle& t) { t.set_is_on_without_notify(true); }, {}, true},
        {"a click when not interactable",
         [](engine::toggle& t) {
             t.set_interactable(false);
             EXPECT_FALSE(t.click());
         },
         {}, false},
        {"a click while hidden",
         [](engine::toggle& t) {
             t.owner().set_active(false);
             EXPECT_FALSE(t.click());
         },
         {}, false},
        {"code changes it while hidden", [](engine::toggle& t) {
             t.owner().set_active(false);
             t.set_is_on(true);
         },
         {true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::world w;
        engine::object& o = w.create_object("toggle");
        engine::object& check = w.create_object("check");
        auto& t = o.add_component<engine::toggle>();
        t.m_graphic = &check;
        t.set_is_on_without_notify(true);
        t.set_is_on_without_notify(false);
        std::vector<bool> heard;
        t.on_value_changed().add(w.create_object("l").add_component<listener>(), [&](bool on) { heard.push_back(on); });
        c.act(t);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(t.is_on(), c.on);
        EXPECT_EQ(check.active_self(), c.on);
    }
}

}  // namespace
