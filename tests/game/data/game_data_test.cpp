/*
 * Checks the run-wide state that game_data holds: service settings, start values, what the root
 * object passes on, and the analytics events sent through it. A test makes a world first, either
 * bare or through pack_folders, because game_data::instance() is reached without naming one. Where
 * a test supplies settings files, it writes them before its first call to the instance, since the
 * settings are read at that point. Events are then read back from the same world's analytics
 * service.
 */
#include "game/data/game_data.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "game/core/sys.h"
#include "pack_fixture.h"

namespace {

using game::game_data;

// Two layers are read: the built-in file is the base, and the file in the data folder replaces
// single settings by name. m_down_url and appid stand only in the first file and survive; clientID
// is empty there and takes its value from the second.
TEST(game_data, settings_come_from_the_build_file_and_the_data_folder_overrides_by_name) {
    pack_folders f;
    f.w.service<engine::application>().set_streaming_assets_path("");
    f.write_builtin(
        "settings/services.xml",
        R"(<services><setting name="m_down_url" value="http://cdn.example/g/"/>)"
        R"(<setting name="appid" value="sample"/><setting name="clientID" value=""/></services>)");
    pack_folders::write_file(f.data_folder / "services.xml",
                             R"(<services><setting name="clientID" value="SECRET-ID-123"/>)"
                             R"(<setting name="bogus" value="SECRET-BOGUS"/></services>)");
    // The capture must exist before the first data() call, because the unknown name is logged
    // while the settings are read.
    engine::log::capture logs;
    auto& data = f.data();
    EXPECT_EQ(data.m_down_url, "http://cdn.example/g/");
    // Neither file names these three. They are built by appending to m_down_url, so that setting
    // has to end in a slash: "g/" plus "notice.xml" gives "g/notice.xml".
    EXPECT_EQ(data.m_notice_url, "http://cdn.example/g/notice.xml");
    EXPECT_EQ(data.m_config_url, "http://cdn.example/g/config.xml");
    EXPECT_EQ(data.m_asset_url, "http://cdn.example/g/assetbundle/");
    EXPECT_EQ(data.appid, "sample");
    EXPECT_EQ(data.clientID, "SECRET-ID-123");
    // Named in neither file, so the built-in default stays, as do the two empty values below.
    EXPECT_EQ(data.channelid, "taptap");
    EXPECT_EQ(data.ClientToken, "");
    EXPECT_EQ(data.KestrelDevkey, "");
    EXPECT_TRUE(logs.contains("services.xml in the data folder: unknown service setting 'bogus'"));
    // Log lines may name a setting but not show its value, whether the name is known or not. Both
    // values in the data folder's file share one prefix so that a single search covers them.
    for (const auto& line : logs.lines()) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

// Runs on the real content folder instead of a fixture, so a value entered in the sample's own
// settings file fails here.
TEST(game_data, sample_build_settings_hold_no_secrets) {
    engine::world w;
    w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
    auto& data = game_data::instance();
    // No content server: the sample plays its installed content.
    EXPECT_TRUE(data.m_down_url.empty());
    for (const std::string* secret :
         {&data.clientID, &data.ClientToken, &data.KestrelDevkey, &data.identity_sign_key})
        EXPECT_TRUE(secret->empty());
}

// The tag is never closed, so no setting can be taken from the file. The failure is logged and
// reading the settings goes on with the defaults.
TEST(game_data, broken_settings_file_keeps_the_defaults_and_logs) {
    pack_folders f;
    pack_folders::write_file(f.data_folder / "services.xml", "<services");
    engine::log::capture logs;
    EXPECT_EQ(f.data().channelid, "taptap");
    EXPECT_TRUE(logs.contains("services.xml in the data folder: not a <services> settings document"))
        << ::testing::PrintToString(logs.lines());
}

TEST(game_data, run_wide_values_start_as_built) {
    engine::world w;
    auto& data = game_data::instance();
    EXPECT_EQ(&data, &game_data::instance());
    EXPECT_EQ(data.get_local_ver(), 270);
    EXPECT_EQ(data.m_link_times, 0);
    EXPECT_TRUE(data.uid.empty());
    // The count and both ends are pinned, so adding an elite or changing the first or last one
    // needs a change here too.
    ASSERT_EQ(data.m_elites.size(), 20u);
    EXPECT_EQ(data.m_elites.front(), 100103201);
    EXPECT_EQ(data.m_elites.back(), 200301401);
}

TEST(game_data, the_root_hands_over_its_platform_and_asset_test_flag_when_it_wakes) {
    engine::world w;
    auto& data = game_data::instance();
    // m_save_id() works out its answer at each call: the same call gives "save2" once the root has
    // handed over its values.
    EXPECT_EQ(data.m_save_id(), "save1");  // no root object yet
    EXPECT_FALSE(data.m_asset_test);
    auto& o = w.create_object("sys");
    {
        // Awake waits until this scope closes, hence the inner braces: the checks after them need
        // the handover done.
        const engine::world::construction_scope scene(w);  // fields set before awake, as a scene does
        auto& root = o.add_component<game::sys>();
        root.m_platform = game::e_platform::TapTap;
        root.m_asset_test = true;
    }
    EXPECT_EQ(data.m_platform, game::e_platform::TapTap);
    EXPECT_TRUE(data.m_asset_test);
    EXPECT_EQ(data.m_save_id(), "save2");
}

// Names and values are split at "_" and paired by position. "item__count_extra" gives item, an
// empty name, count and extra; "7_x_2" gives 7, x and 2. The empty name is dropped together with
// its x, and extra, having no partner, gets an empty value.
TEST(game_data, custom_events_carry_the_platform_and_paired_parameters) {
    engine::world w;
    auto& sent = w.service<engine::analytics>();
    auto& data = game_data::instance();
    // An empty parameter list must give no values at all, not one pair with an empty name.
    data.custon_event("win_main_chapter", "", "");
    data.m_platform = game::e_platform::TapTap;
    data.custon_event("shop", "item__count_extra", "7_x_2");
    ASSERT_EQ(sent.events().size(), 2u);
    EXPECT_EQ(sent.events()[0].name, "Google_win_main_chapter");
    EXPECT_TRUE(sent.events()[0].values.empty());
    EXPECT_EQ(sent.events()[1].name, "TapTap_shop");
    EXPECT_EQ(sent.events()[1].values,
              (std::map<std::string, std::string>{{"item", "7"}, {"count", "2"}, {"extra", ""}}));
}

// The expected map is the complete one, so the name passed in is not among the values. The amount
// is sent as text without needless decimals, 6.0f as "6"; widened to double, 0.1f would print as
// 0.10000000149011612.
TEST(game_data, income_event_is_the_standard_purchase_in_yuan) {
    engine::world w;
    game_data::instance().income_event("gift_pack", 6.0f);
    game_data::instance().income_event("gift_pack", 0.5f);
    game_data::instance().income_event("gift_pack", 9.99f);
    game_data::instance().income_event("gift_pack", 0.1f);
    const auto& events = w.service<engine::analytics>().events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, engine::analytics::purchase_event);
    EXPECT_EQ(events[0].values,
              (std::map<std::string, std::string>{{"currency", "CNY"}, {"revenue", "6"}, {"quantity", "1"}}));
    EXPECT_EQ(events[1].values.at("revenue"), "0.5");
    EXPECT_EQ(events[2].values.at("revenue"), "9.99");  // the float's own digits, not a widened double's
    EXPECT_EQ(events[3].values.at("revenue"), "0.1");
}

}  // namespace
