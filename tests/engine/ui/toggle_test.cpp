/*
 * Checks toggles alone and in groups: each case acts on a freshly built world, then compares the
 * final values with what the listeners heard. A toggle alone also has to keep its graphic's active
 * state equal to its value. In a group, turning one member on has to turn off the one that was on,
 * with the same notice or silence as the change that caused it.
 */
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/toggle_group.h"

namespace {

// Carries no behaviour; it is the owner that add() asks for with a callback.
struct listener : engine::component {};

TEST(toggle, listeners_hear_only_real_changes_and_the_graphic_follows_the_value) {
    struct toggle_case {
        const char* what;
        std::function<void(engine::toggle&)> act;
        std::vector<bool> heard;
        bool on;
    };
    // Clicks and code differ: a click is refused, and returns false, when the toggle is not
    // interactable or its object is hidden, while set_is_on still works on a hidden toggle and is
    // heard.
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
        // Going on and then off brings the graphic in step with the value before the case runs.
        // The case that sets the value it already has changes nothing, so it relies on this to
        // find the graphic hidden.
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

TEST(toggle_group, one_member_is_on_and_the_others_hear_that_they_went_off) {
    struct group_case {
        const char* what;
        // Declared as an array but passed as a pointer to the first of three toggles, of which
        // t[0] is on.
        std::function<void(engine::toggle* [3])> act;
        std::vector<bool> on;                // the three members afterwards
        std::vector<std::vector<bool>> heard;  // what each member's listener heard
    };
    // A click cannot leave the group with no member on, yet it still returns true on the member
    // that is on; set_is_on(false) can.
    const group_case cases[] = {
        {"a click on another member moves the choice", [](engine::toggle* t[3]) { EXPECT_TRUE(t[1]->click()); },
         {false, true, false}, {{false}, {true}, {}}},
        {"a click on the member that is on keeps it on", [](engine::toggle* t[3]) { EXPECT_TRUE(t[0]->click()); },
         {true, false, false}, {{}, {}, {}}},
        {"code turning one on turns the one that was on off", [](engine::toggle* t[3]) { t[2]->set_is_on(true); },
         {false, false, true}, {{false}, {}, {true}}},
        {"a silent change is silent for the others too",
         [](engine::toggle* t[3]) { t[1]->set_is_on_without_notify(true); }, {false, true, false}, {{}, {}, {}}},
        {"code may still turn the member that is on off", [](engine::toggle* t[3]) { t[0]->set_is_on(false); },
         {false, false, false}, {{false}, {}, {}}},
        {"a member leaving the group is no longer switched off",
         [](engine::toggle* t[3]) {
             // Once outside the group t[0] keeps its value, so two toggles end up on.
             t[0]->set_group(nullptr);
             t[1]->set_is_on(true);
         },
         {true, true, false}, {{}, {true}, {}}},
        {"a destroyed member is passed over",
         [](engine::toggle* t[3]) {
             t[0]->get_world().destroy(t[2]->owner());
             // A step of zero seconds lets the world process the destruction without time passing.
             // After it t[2] must not be touched, which is why this case lists two results instead
             // of three.
             t[0]->get_world().step(0.0f);
             t[1]->set_is_on(true);
         },
         {false, true}, {{false}, {true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::world w;
        auto& group = w.create_object("group").add_component<engine::toggle_group>();
        auto& l = w.create_object("l").add_component<listener>();
        engine::toggle* t[3];
        std::vector<std::vector<bool>> heard(3);
        for (int i = 0; i < 3; ++i) {
            t[i] = &w.create_object("t" + std::to_string(i)).add_component<engine::toggle>();
            // Set before joining and before the listener is added, so the setup leaves nothing in
            // heard.
            t[i]->set_is_on_without_notify(i == 0);
            t[i]->set_group(&group);
            // The index is captured by value because the callback outlives the loop variable.
            t[i]->on_value_changed().add(l, [&heard, i](bool on) { heard[static_cast<std::size_t>(i)].push_back(on); });
        }
        c.act(t);
        for (std::size_t i = 0; i < 3; ++i) {
            // Must come before t[i] is read, since the pointer no longer leads to a live toggle.
            if (c.on.size() <= i) continue;  // destroyed by the case
            EXPECT_EQ(t[i]->is_on(), c.on[i]) << "member " << i;
            EXPECT_EQ(heard[i], c.heard[i]) << "member " << i;
        }
    }
}

TEST(toggle_group, joining_with_a_toggle_on_switches_the_member_that_was_on_off) {
    engine::world w;
    auto& group = w.create_object("group").add_component<engine::toggle_group>();
    auto& a = w.create_object("a").add_component<engine::toggle>();
    auto& b = w.create_object("b").add_component<engine::toggle>();
    a.set_is_on(true);
    a.set_group(&group);
    // b is not in the group yet, so a stays on until the next line; the newcomer that is on then
    // wins over the older member.
    b.set_is_on(true);
    b.set_group(&group);
    EXPECT_FALSE(a.is_on());
    EXPECT_TRUE(b.is_on());
}

}  // namespace
