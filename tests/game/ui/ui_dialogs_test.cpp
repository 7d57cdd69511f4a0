// The first scene's confirm dialog, review advice, story panel and network-error panel.
#include <gtest/gtest.h>

#include <functional>

#include "../core/game_world.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/services/platform_services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/data/tables/items.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/ui/ui_manager.h"

namespace {

// Starts the first scene for each test and reaches the dialog by paths under the UI root. The
// helpers use what they find without a null check, so a path has to name an existing object that
// carries the component asked for.
class dialogs : public ::testing::Test {
public:
    game::ui_manager& ui() { return *root.m_ui_manager; }
    engine::object& panel(const char* path) { return *root.m_ui_root->find(path); }
    engine::object& dialog() { return panel("ui_double_select"); }
    std::string text(const char* path) { return dialog().find(path)->get_component<engine::text>()->get_text(); }
    bool shown(const char* path) { return dialog().find(path)->active_self(); }
    // An empty path presses the dialog object itself, which is the backdrop. The click must be
    // accepted, so pressing a button that is switched off fails here. The assertion leaves only
    // this helper, and the calling test goes on.
    void press(const char* path) {
        engine::object* o = *path ? dialog().find(path) : &dialog();
        ASSERT_TRUE(o->get_component<engine::button>()->click()) << path;
    }
    // Clips started on the root's own sources (the music source aside).
    int played(const std::string& clip) {
        int n = 0;
        for (const engine::audio_source* s : root.owner().get_components<engine::audio_source>())
            if (s != root.m_play_mus() && s->m_clip == clip) ++n;
        return n;
    }
    std::string language(const char* key) { return game::game_data::instance().get_t_language(key); }

    engine::log::capture log;
    game::testing::game_world g;
    // Members are built in order, so the game is started here before the item manager is used for
    // the next one.
    game::sys& root = g.start();
    // The stack of 30 serves as a price, and the dialog is expected to show that count with the
    // item's icon.
    std::shared_ptr<game::item> diamonds = root.m_item_manager->create_item(2000400, 30, false);
};

// Sound 1 of the sound table.
constexpr const char* sound_1 = "sound/ui/open";

TEST_F(dialogs, every_form_shows_its_texts_and_its_label_or_price) {
    struct form_case {
        const char* label;
        std::function<void()> open;
        const char* title;
        const char* ok_label;  // null: a price shows instead
        const char* close_label;
    };
    // Does nothing, because this test only looks at the open dialog and never presses ok.
    const auto ok = [] {};
    // The cases share one dialog that is not closed in between, so each form has to overwrite
    // everything the one before it left. The price form comes last and must hide a label that was
    // showing.
    const form_case cases[] = {
        {"text only", [&] { ui().show_confirm_normal("Text", ok); }, "", "t_back_button_02",
         "t_back_button_01"},
        {"fixed, default labels", [&] { ui().show_confirm_normal("Title", "Text", ok, "", ""); },
         "Title", "t_back_button_02", "t_back_button_01"},
        {"fixed, own labels", [&] { ui().show_confirm_normal("Title", "Text", ok, "Yes", "No"); },
         "Title", "Yes", "No"},
        {"live, labels",
         [&] {
             ui().show_confirm_normal([] { return std::string("Title"); }, [] { return std::string("Text"); }, ok,
                                        "Go", "");
         },
         "Title", "Go", "t_back_button_01"},
        {"live, price",
         [&] {
             ui().show_confirm_normal([] { return std::string("Title"); }, [] { return std::string("Text"); }, ok,
                                        diamonds, "Stop");
         },
         "Title", nullptr, "Stop"},
    };
    for (const form_case& c : cases) {
        SCOPED_TRACE(c.label);
        c.open();
        EXPECT_TRUE(dialog().active_self());
        EXPECT_EQ(text("frame/title/name"), c.title);
        EXPECT_EQ(text("frame/des"), "Text");
        // A label that starts with "t_" is a language key and is looked up first, while one such
        // as "Stop" is compared as it stands. Empty labels passed to the dialog come out as the
        // two default keys.
        const std::string close_label = std::string(c.close_label).starts_with("t_") ? language(c.close_label) : c.close_label;
        EXPECT_EQ(text("frame/close/text"), close_label);
        // Exactly one of the two is on: the label when there is one, otherwise the price.
        EXPECT_EQ(shown("frame/ok/text"), c.ok_label != nullptr);
        EXPECT_EQ(shown("frame/ok/num"), c.ok_label == nullptr);
        if (c.ok_label) {
            const std::string ok_label = std::string(c.ok_label).starts_with("t_") ? language(c.ok_label) : c.ok_label;
            EXPECT_EQ(text("frame/ok/text"), ok_label);
        } else {
            EXPECT_EQ(text("frame/ok/num"), "30");
            EXPECT_EQ(dialog().find("frame/ok/num/icon")->get_component<engine::image>()->sprite(),
                      diamonds->m_t_item->m_icon);
        }
    }
}

TEST_F(dialogs, backdrop_and_close_switch_off_with_sound_1_and_never_run_ok) {
    // The empty path stands for the backdrop, so both ways of closing go through the same checks.
    for (const char* closer : {"", "frame/close"}) {
        SCOPED_TRACE(*closer ? closer : "backdrop");
        int ran = 0;
        ui().show_confirm_normal("Title", "Text", [&] { ++ran; }, "", "");
        g.frames(1);
        // The sound of the first pass may still have its source on the root, so the check asks for
        // one more than before and not for exactly one.
        const int before = played(sound_1);
        press(closer);
        EXPECT_FALSE(dialog().active_self());
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(played(sound_1), before + 1);
    }
}

TEST_F(dialogs, ok_runs_the_latest_action_once_and_then_plays_sound_1) {
    // Starts at -1, so an action that never ran cannot be mistaken for one that ran and found 0
    // sounds.
    int first = 0, second = 0, sound_during_ok = -1;
    ui().show_confirm_normal("A", [&] { ++first; });
    // Shown over the open dialog, this replaces the first action and does not queue behind it, so
    // only the second counter may rise.
    ui().show_confirm_normal("B", [&] {
        ++second;
        sound_during_ok = played(sound_1);
    });
    press("frame/ok");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(sound_during_ok, 0) << "the sound comes after the action";
    EXPECT_EQ(played(sound_1), 1);
    EXPECT_FALSE(dialog().active_self());
    EXPECT_FALSE(dialog().find("frame/ok")->get_component<engine::button>()->click()) << "off: no second run";
    EXPECT_EQ(second, 1);
}

TEST_F(dialogs, live_texts_are_read_every_frame_until_a_fixed_show) {
    // The title is the number of times it has been read, so the text itself tells how often the
    // dialog asked: once on opening, then once per frame.
    int calls = 0;
    ui().show_confirm_normal([&] { return std::to_string(++calls); }, [] { return std::string("D"); }, [] {}, "", "");
    EXPECT_EQ(text("frame/title/name"), "1") << "read as it opens";
    g.frames(1);
    EXPECT_EQ(text("frame/title/name"), "2");
    g.frames(1);
    EXPECT_EQ(text("frame/title/name"), "3");
    ui().show_confirm_normal("Fixed", "Text", [] {}, "", "");
    // Had the old function stayed attached, the three frames below would raise the count by three
    // and overwrite the fixed title.
    const int after = calls;
    g.frames(3);
    EXPECT_EQ(calls, after);
    EXPECT_EQ(text("frame/title/name"), "Fixed");
}

TEST_F(dialogs, the_advice_opens_the_store_page_of_the_platform) {
    struct advise_case {
        const char* label;
        game::e_platform platform;
        bool settings;
        bool store_app;
        std::vector<std::string> urls;
        std::size_t store_pages;
        bool logged;
    };
    // On Google an installed store app gets a page request, and without one the web address opens.
    // TapTap opens its own address. The platform value 2 opens nothing and logs nothing, while
    // Google without settings opens nothing but does log.
    const advise_case cases[] = {
        {"Google with the store app", game::e_platform::Google, true, true, {}, 1, false},
        {"Google without it", game::e_platform::Google, true, false, {"https://store.example/delve"}, 0, false},
        {"TapTap", game::e_platform::TapTap, true, false, {"https://tap.example/delve"}, 0, false},
        {"another platform", static_cast<game::e_platform>(2), true, true, {}, 0, false},
        {"no settings", game::e_platform::Google, false, true, {}, 0, true},
    };
    for (const advise_case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::log::capture seen;
        // The services collect the requests they receive, so a new world per case keeps those of
        // one case out of the next.
        game::testing::game_world fresh;
        game::sys& r = fresh.start();
        auto& data = game::game_data::instance();
        // The game data is one shared instance, so all three settings are written in every case,
        // or values from the case before would remain.
        data.store_page_url = c.settings ? "https://tap.example/delve" : "";
        data.app_package_id = c.settings ? "org.delve" : "";
        data.store_web_url = c.settings ? "https://store.example/delve" : "";
        r.m_platform = c.platform;
        auto& services = fresh.w.service<engine::platform_services>();
        // The list of installed packages is what makes the store app count as present.
        if (c.store_app) services.set_installed_packages({"com.android.vending"});
        r.m_ui_manager->show_advise();
        engine::object* d = r.m_ui_root->find("ui_double_select");
        // The advice appears in the same confirm dialog, so its ok button is the one that opens
        // the store.
        EXPECT_EQ(d->find("frame/des")->get_component<engine::text>()->get_text(),
                  data.get_t_language("t_localization_257"));
        ASSERT_TRUE(d->find("frame/ok")->get_component<engine::button>()->click());
        EXPECT_EQ(services.opened_urls(), c.urls);
        // Has to hold before the first request is read below, as indexing an empty list is
        // undefined.
        ASSERT_EQ(services.store_page_requests().size(), c.store_pages);
        if (c.store_pages) {
            // The package id from the settings is put into the address: org.delve ends up after
            // "id=".
            EXPECT_EQ(services.store_page_requests()[0].address, "market://details?id=org.delve");
            EXPECT_EQ(services.store_page_requests()[0].store_package, "com.android.vending");
        }
        EXPECT_EQ(seen.contains("show_advise: no store address"), c.logged);
    }
}

TEST_F(dialogs, the_story_and_network_panels_show_and_hide) {
    // Both panels are checked after each call, so neither the show nor the hide can pass on the
    // state the scene began with.
    ui().show_story(true);
    EXPECT_TRUE(panel("ui_others/ui_story").active_self());
    ui().show_story(false);
    EXPECT_FALSE(panel("ui_others/ui_story").active_self());
    ui().show_net_error();
    EXPECT_TRUE(panel("ui_net_error").active_self());
    ui().hide_net_error();
    EXPECT_FALSE(panel("ui_net_error").active_self());
}

}  // namespace
