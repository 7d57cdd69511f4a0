/*
 * Checks which clicks a button takes and which of its listeners hear them, above all when a
 * listener changes the list or destroys something mid-click. Listeners append their names to a
 * shared list, so both the calls and their order can be compared. Destroying is deferred to the
 * end of a world step, so cases call step() when they need an object really gone.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

// An empty component: a listener is added with an owner, and this is the least that can be one.
struct listener : engine::component {};

class button_test : public ::testing::Test {
protected:
    button_test() { ok = &w.create_object("ok").add_component<engine::button>(); }
    listener& make_listener(const char* name) { return w.create_object(name).add_component<listener>(); }
    // A listener that records its name.
    engine::listeners<>::id hear(listener& owner, std::string name) {
        return ok->on_click().add(owner, [this, name] { heard.push_back(name); });
    }

    engine::world w;
    engine::button* ok = nullptr;
    std::vector<std::string> heard;
};

TEST_F(button_test, a_click_reaches_the_listeners_only_while_the_button_is_shown_and_interactable) {
    struct state_case {
        const char* what;
        bool object_active, enabled, interactable, destroying, taken;
    };
    const state_case cases[] = {
        {"shown and interactable", true, true, true, false, true},
        {"object inactive", false, true, true, false, false},
        {"button disabled", true, false, true, false, false},
        {"not interactable", true, true, false, false, false},
        {"being destroyed", true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A world for each case, so the state set below cannot leak into the next.
        engine::world cw;
        engine::object& o = cw.create_object("ok");
        auto& b = o.add_component<engine::button>();
        int clicks = 0;
        b.on_click().add(cw.create_object("screen").add_component<listener>(), [&clicks] { ++clicks; });
        o.set_active(c.object_active);
        b.set_enabled(c.enabled);
        b.set_interactable(c.interactable);
        // No step follows, so the object still exists when clicked; being marked for destruction
        // is enough to refuse the click.
        if (c.destroying) cw.destroy(o);
        EXPECT_EQ(b.click(), c.taken);
        EXPECT_EQ(clicks, c.taken ? 1 : 0);
    }
}

TEST_F(button_test, a_listener_removing_itself_or_adding_another_mid_click_changes_only_later_clicks) {
    listener& screen = make_listener("screen");
    // Declared ahead of the lambda, which needs its own id to remove itself and can only read it
    // once add() has returned.
    engine::listeners<>::id once = 0;
    once = ok->on_click().add(screen, [&] {
        heard.push_back("once");
        ok->on_click().remove(once);
        hear(screen, "added");
    });
    hear(screen, "always");
    ok->click();
    // Removing the running listener must not skip the next one, and the one added mid-click waits
    // for the next click.
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "always"}));
    heard.clear();
    ok->click();
    EXPECT_EQ(heard, (std::vector<std::string>{"always", "added"}));
}

TEST_F(button_test, a_listener_removed_or_cleared_by_an_earlier_one_is_not_called_in_the_same_click) {
    listener& screen = make_listener("screen");
    engine::listeners<>::id later = 0;
    // Captured by reference, as the id is only known after the next line.
    ok->on_click().add(screen, [&] { ok->on_click().remove(later); });
    later = hear(screen, "later");
    ok->click();
    EXPECT_TRUE(heard.empty());

    ok->on_click().add(screen, [&] { ok->on_click().clear(); });
    hear(screen, "after clear");
    // The first of these clicks clears the list before "after clear" has its turn; the second
    // finds nobody left.
    ok->click();
    ok->click();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(ok->on_click().size(), 0u);
}

TEST_F(button_test, a_listeners_owner_destroyed_before_or_during_a_click_is_never_called) {
    listener& first = make_listener("first");
    listener& second = make_listener("second");
    listener& gone = make_listener("gone");
    // Weak, since this listener runs again in the second click, when the object it points to is
    // gone.
    const engine::weak<engine::object> second_object(&second.owner());
    ok->on_click().add(first, [&, second_object] {
        heard.push_back("first");
        // Deferred to the end of the frame, yet its listener must not run after this.
        if (engine::object* o = second_object.get()) w.destroy(*o);
    });
    hear(second, "second");
    hear(gone, "gone");
    w.destroy(gone);
    w.step(0.02f);  // `gone` is destroyed now
    // The destroyed owner's listener has left the list without being removed by hand.
    EXPECT_EQ(ok->on_click().size(), 2u);

    ok->click();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    w.step(0.02f);
    heard.clear();
    ok->click();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    // Only "first" remains once the second owner is really destroyed.
    EXPECT_EQ(ok->on_click().size(), 1u);
}

TEST_F(button_test, a_click_that_destroys_the_button_itself_finishes_its_listeners) {
    listener& screen = make_listener("screen");
    ok->on_click().add(screen, [&] { w.destroy(ok->owner()); });
    hear(screen, "after");
    // The click was accepted before the destroy, so it reports true and carries on to "after".
    EXPECT_TRUE(ok->click());
    EXPECT_EQ(heard, (std::vector<std::string>{"after"}));
    w.step(0.02f);
    EXPECT_EQ(w.find("ok"), nullptr);
}

}  // namespace
