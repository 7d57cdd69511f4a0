// The root's dialog messages, scene-load request, platform services and utilities.
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/services/platform_services.h"
#include "game/core/cmessage_center.h"
#include "game_world.h"

namespace {

// Keeps a copy of each message it hears, unfiltered, so the tests see both the exact sequence and
// the contents.
struct recorder : game::IMessage {
    std::vector<game::s_message> heard;
    void message(game::s_message& msg) override { heard.push_back(msg); }
};

// A started game with a recorder on the bus. The recorder joins after the start-up's own message
// has gone by, so a test's list begins empty, and it leaves the bus before it is destroyed.
class root_services : public ::testing::Test {
protected:
    root_services() {
        root = &g.start();
        g.frames(1);  // the start-up's "return_game" goes by first
        game::cmessage_center::instance()->add_handle(&heard);
    }
    ~root_services() override {
        if (auto* bus = game::cmessage_center::instance()) bus->remove_handle(&heard);
    }
    std::vector<std::string> types() const {
        std::vector<std::string> t;
        for (const auto& m : heard.heard) t.push_back(m.m_type);
        return t;
    }
    // Throws if the value holds anything but a std::string, so a wrongly typed entry fails the
    // test.
    static std::string text(const std::any& a) { return std::any_cast<std::string>(a); }

    // Stands above the world so that it captures from the start-up on.
    engine::log::capture log;
    game::testing::game_world g;
    game::sys* root = nullptr;
    recorder heard;
};

TEST_F(root_services, positions_read_from_three_numbers_in_parentheses) {
    // Parentheses and spaces are optional, as the next line shows.
    EXPECT_EQ(game::sys::Parse("(1.5, 2, -3)"), glm::vec3(1.5f, 2.0f, -3.0f));
    EXPECT_EQ(game::sys::Parse("4,5,6"), glm::vec3(4.0f, 5.0f, 6.0f));
    // Too few numbers, a part that isn't a number and an empty text each give the zero vector; the
    // first is also looked for in the log.
    for (const char* bad : {"1,2", "(a, 2, 3)", ""}) EXPECT_EQ(game::sys::Parse(bad), glm::vec3(0.0f)) << bad;
    EXPECT_TRUE(log.contains("1,2"));
}

TEST_F(root_services, random_names_are_letters_then_digits_from_one_generator) {
    // A fixed seed makes the two names the same on each run, so the comparison below can't fail by
    // chance.
    engine::random::seed(11);
    const std::string a = root->CreateRandom(3, 4), b = root->CreateRandom(3, 4);
    EXPECT_TRUE(std::regex_match(a, std::regex("[a-z]{3}[0-9]{4}"))) << a;
    EXPECT_NE(a, b);  // drawn one after the other, never reseeded
    EXPECT_EQ(root->CreateRandom(0, 0), "");
}

TEST_F(root_services, remove_child_destroys_the_children_or_those_of_a_name_at_the_end_of_the_frame) {
    engine::object& parent = g.w.create_object("list");
    for (const char* name : {"a", "b", "a"}) g.w.create_object(name).set_parent(&parent);
    game::sys::remove_child(&parent, "b");
    // All three still hang there: the destruction waits for the end of the frame.
    EXPECT_EQ(parent.children().size(), 3u);
    g.frames(1);
    ASSERT_EQ(parent.children().size(), 2u);
    // Without a name both remaining children go, here through the overload that takes a transform.
    game::sys::remove_child(&parent.get_transform());
    g.frames(1);
    EXPECT_TRUE(parent.children().empty());
    // A null parent is accepted and does nothing; the cast picks the overload.
    game::sys::remove_child(static_cast<engine::object*>(nullptr));
}

TEST_F(root_services, shown_means_active_up_to_the_top) {
    engine::object& top = g.w.create_object("top");
    engine::object& child = g.w.create_object("child");
    child.set_parent(&top);
    EXPECT_TRUE(game::sys::is_show(&child));
    // The child's own flag stays on; it is hidden only through its parent.
    top.set_active(false);
    EXPECT_FALSE(game::sys::is_show(&child));
}

TEST_F(root_services, dialog_messages_are_posted_with_their_contents) {
    auto yes = std::make_shared<game::s_message>("yes");
    // Six texts go along: title, content, two button labels, "5" and "gem", so "5" sits at index
    // 4. The second button has no message, so only one object is attached.
    root->Select_dialog_box("T", "C", "ok", "no", yes, nullptr, "5", "gem", false);
    root->Select_dialog_box("T", "C", "ok", yes, 2);
    root->open_dialog_box("C", "ok", "no", yes, nullptr, "gem", "icon/gem", "5", true);
    // Three frames are 0.05 s, well short of the delay of 0.5 s, so the prompt is missing from the
    // first list. The 30 frames further down bring the total to 0.55 s.
    root->prompt_dialog_box("later", 0.5f);
    g.frames(3);
    ASSERT_EQ(types(),
              (std::vector<std::string>{"show_select_dialog", "show_select_dialog", "show_buy_dialog"}));
    const auto& select = heard.heard[0];
    ASSERT_EQ(select.m_string.size(), 6u);
    EXPECT_EQ(text(select.m_string[4]), "5");
    EXPECT_EQ(select.m_object.size(), 1u);
    EXPECT_EQ(heard.heard[1].m_ints, std::vector<std::int32_t>{2});
    const auto& buy = heard.heard[2];
    // The caller passes no title for this dialog; the message supplies it, and the texts passed in
    // follow.
    EXPECT_EQ(text(buy.m_string[0]), "Buy");
    EXPECT_EQ(text(buy.m_string[6]), "icon/gem");
    EXPECT_EQ(buy.m_bools, std::vector<bool>{true});
    g.frames(30);
    EXPECT_EQ(types().back(), "prompt_dialog_box");
}

TEST_F(root_services, a_scene_load_request_names_the_scene_or_releases_assets_for_the_standing_one) {
    root->load_scene("scene/room", false);
    g.frames(3);
    // The requested name is kept on the root as well as sent along with the second message.
    EXPECT_EQ(root->m_load_name, "scene/room");
    ASSERT_EQ(types(), (std::vector<std::string>{"load_scene", "set_map_seleted"}));
    EXPECT_EQ(text(heard.heard[1].m_string[0]), "scene/room");
    heard.heard.clear();
    // The scene already standing is not loaded again, so no load_scene or set_map_seleted appears,
    // only the release.
    root->load_scene("scene/main", false);
    g.frames(30);
    EXPECT_EQ(types(), std::vector<std::string>{"resources_release"});
}

TEST_F(root_services, platform_services_ask_the_engine) {
    auto& services = g.w.service<engine::platform_services>();
    services.set_machine_id("");
    // An empty machine id gives an empty device id, not the digest of an empty text.
    EXPECT_EQ(root->getDeviceID(), "");
    services.set_machine_id("machine-1");
    EXPECT_EQ(root->getDeviceID().size(), 64u);  // a digest, never the machine's own id
    // The store isn't installed yet, so this call opens the web address. The same call after the
    // installation asks for the store page instead, which is why each list ends with one entry.
    root->JumpMarketShop("com.delve", "com.store", "https://example.org/delve");
    services.set_installed_packages({"com.store"});
    EXPECT_TRUE(root->JudgeHaveApp("com.store"));
    root->JumpMarketShop("com.delve", "com.store", "https://example.org/delve");
    EXPECT_EQ(services.opened_urls(), std::vector<std::string>{"https://example.org/delve"});
    ASSERT_EQ(services.store_page_requests().size(), 1u);
    EXPECT_EQ(services.store_page_requests()[0].address, "market://details?id=com.delve");
    EXPECT_EQ(root->m_lang_path(), "en");
    EXPECT_TRUE(root->get_platform_path("/a.txt").starts_with("file://"));
    EXPECT_TRUE(root->get_platform_path("/a.txt").ends_with("/a.txt"));
}

TEST_F(root_services, one_touch_stands_for_the_mouse) {
    auto& in = g.w.service<engine::input>();
    in.set_mouse_position({5.0f, 6.0f});
    // Input is read after a frame has passed. With no touch the mouse's own position counts.
    g.frames(1);
    EXPECT_FALSE(root->get_mouse_button(0));
    EXPECT_EQ(root->get_mouse_position(), glm::vec2(5.0f, 6.0f));
    in.touch_down(1, {30.0f, 40.0f});
    g.frames(1);
    EXPECT_TRUE(root->get_mouse_button(0));
    // The touch now supplies both the button and the position, although the mouse hasn't moved
    // from (5, 6).
    EXPECT_EQ(root->get_mouse_position(), glm::vec2(30.0f, 40.0f));
}

}  // namespace
