// The announcement popup in each of its forms, and the icon it flies to the HUD on closing.
#include <gtest/gtest.h>

#include <functional>

#include "../../core/game_world.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/skill.h"
#include "game/data/game_data.h"
#include "game/data/tables/items.h"
#include "game/data/tables/shop.h"
#include "game/data/tables/units.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/screens/popups/ui_get_effect.h"
#include "game/screens/popups/ui_get_tip.h"

namespace {

// Opens the announcement popup through each kind of thing it can announce and compares its glow,
// title, icon, name and sound with the game's data tables. The popup's m_type is state that
// outlives one opening: it names where the icon flies on closing, and some forms leave it as they
// found it. The table-driven test therefore sets it before each opening and clears it before
// closing, while the other test lets the flight run and follows it frame by frame to the bag.
class get_tip : public ::testing::Test {
protected:
    engine::object& popup() { return root.m_get_tip->owner(); }
    std::string text(const char* path) {
        return popup().find(path)->get_component<engine::text>()->get_text();
    }
    std::string language(const std::string& key) { return game::game_data::instance().get_t_language(key); }
    // Clips started on the root's own sources (the music source aside).
    std::vector<std::string> clips() {
        std::vector<std::string> out;
        // The music source is left out, so a track starting or changing cannot be taken for the
        // popup's sound.
        for (const engine::audio_source* s : root.owner().get_components<engine::audio_source>())
            if (s != root.m_play_mus()) out.push_back(s->m_clip);
        return out;
    }
    void close() { ASSERT_TRUE(popup().find("button")->get_component<engine::button>()->click()); }

    // Members are built in this order: the capture is in place before the game starts, and the
    // root and data are taken from a game already running. Reordering them would break the
    // references below.
    engine::log::capture log;
    game::testing::game_world g;
    game::sys& root = g.start();
    game::game_data& data = game::game_data::instance();
};

TEST_F(get_tip, each_form_shows_its_glow_title_icon_and_sound_and_sets_where_the_icon_flies) {
    const game::s_t_item& iron = *data.get_t_item(2000100);
    const game::s_t_item& bread = *data.get_t_item(2100100);
    const game::s_t_gune& rune = data.m_gunes.front();
    const game::s_t_build& build = *data.m_builds.begin();
    const game::s_t_goblins& goblin = *data.get_t_goblins(1);
    const game::s_t_skill* skill_row = nullptr;
    // Takes the first skill that has an icon, since comparing an empty icon with an empty image
    // would prove nothing.
    for (const game::s_t_skill& s : data.m_skill)
        if (!s.m_icon.empty()) {
            skill_row = &s;
            break;
        }
    ASSERT_NE(skill_row, nullptr);
    auto strike = std::make_shared<game::skill>();
    // The id and level are all the skill is given; the icon and name expected below are those of
    // the row they were copied from.
    strike->m_id = skill_row->m_id;
    strike->m_skill_level = skill_row->m_level;
    // Builds an unlock row by hand. The type decides how the id is read: for 1 and 2 it is an
    // item, for 3 a goblin.
    auto unlock = [](std::int32_t type, std::int32_t id) {
        game::s_t_first_unlock u;
        u.m_type = type;
        u.m_item_id = id;
        return u;
    };
    struct form {
        const char* name;
        // The init overloads take different arguments, so each form wraps its own call and the
        // loop can open them all alike.
        std::function<void(game::ui_get_tip&)> open;
        bool glow;
        std::string title, icon, name_id, clip, type_after;
    };
    // Each form opens over a popup that left "res", so a form that keeps the type shows it.
    const std::vector<form> forms = {
        {"item", [&](auto& t) { t.init("T", root.m_item_manager->create_item(iron.m_id, 1, false), "bag"); },
         true, "T", iron.m_icon, iron.m_name, "sound/ui/get_item", "bag"},
        {"skill", [&](auto& t) { t.init("T", strike); }, false, "T", skill_row->m_icon, skill_row->m_name,
         "sound/ui/get_skill", "res"},
        {"rune", [&](auto& t) { t.init("T", rune); }, false, "T", rune.m_icon, rune.m_name,
         "sound/ui/get_rune", "res"},
        {"build", [&](auto& t) { t.init("T", build); }, false, "T", build.m_icon, build.m_name, "", "build"},
        {"forge", [&](auto& t) { t.init(unlock(1, bread.m_id)); }, true, language("t_localization_280"),
         bread.m_icon, bread.m_name, "sound/ui/get_item", ""},
        {"create", [&](auto& t) { t.init(unlock(2, bread.m_id)); }, true, language("t_localization_280"),
         bread.m_icon, bread.m_name, "sound/ui/get_item", ""},
        {"goblin", [&](auto& t) { t.init(unlock(3, 1)); }, true, language("t_localization_281"),
         goblin.m_icon_path, goblin.m_name, "sound/ui/get_item", ""},
        {"other unlock", [&](auto& t) { t.init(unlock(9, bread.m_id)); }, true, "", "", "",
         "sound/ui/get_item", ""},
    };
    for (const form& f : forms) {
        SCOPED_TRACE(f.name);
        game::ui_get_tip& tip = *root.m_get_tip;
        // A fresh "res" each time tells three results apart: the skill and rune leave it, the item
        // and build replace it, and the unlocks empty it.
        tip.m_type = "res";
        // Sources from earlier forms may still be listed, so the check is on growth: one more for
        // a form with a clip, none for the build.
        const std::size_t sounds = clips().size();
        f.open(tip);
        g.frames(1);  // as a player sees it, a frame before any press
        EXPECT_TRUE(popup().active_self());
        EXPECT_EQ(popup().find("shine_0")->active_self(), f.glow);
        EXPECT_EQ(text("image/title"), f.title);
        EXPECT_EQ(popup().find("icon")->get_component<engine::image>()->sprite(), f.icon);
        // An unlock of type 9 has no name to look up, so the label itself must be empty, and an
        // earlier form's name must not linger.
        EXPECT_EQ(text("name"), f.name_id.empty() ? "" : language(f.name_id));
        const std::vector<std::string> now = clips();
        if (f.clip.empty()) {
            EXPECT_EQ(now.size(), sounds) << "silent";
        } else {
            ASSERT_EQ(now.size(), sounds + 1);
            // The new source is expected at the end of the list, so back() is the clip this form
            // started.
            EXPECT_EQ(now.back(), f.clip);
        }
        EXPECT_EQ(tip.m_type, f.type_after);
        tip.m_type.clear();  // nothing flies when it closes here
        close();
        EXPECT_FALSE(popup().active_self());
    }
}

TEST_F(get_tip, closing_an_item_shown_for_the_bag_flies_its_icon_there_and_punches_the_bag_once) {
    engine::object& bag = *root.m_ui_root->find("main_gui/0/bag");
    // The last argument names the destination, and the popup keeps it until closing.
    root.show_get_tip("T", root.m_item_manager->create_item(2000100, 1, false), "bag");
    g.frames(1);
    close();
    engine::object& flights = root.m_get_effect->owner();
    ASSERT_EQ(flights.children().size(), 2u) << "the template and one flying copy";
    // A punch is the bag's scale leaving rest; it starts once and settles at (1, 1, 0).
    int punches = 0;
    bool moving = false;
    // Watches for 180 frames, well past the first punch, so that a second one would be counted
    // too.
    for (int frame = 0; frame < 3 * 60; ++frame) {
        g.frames(1);
        // Only x and y are compared with 1, because z rests at 0 and would make the bag look as if
        // it were moving all the time.
        const glm::vec3 scale = bag.get_transform().local_scale();
        const bool now = scale.x != 1.0f || scale.y != 1.0f;
        // Counts only the step from rest to moving: rest, moving, moving, rest is one punch, not
        // two.
        if (now && !moving) ++punches;
        moving = now;
    }
    EXPECT_EQ(punches, 1);
    EXPECT_EQ(bag.get_transform().local_scale(), glm::vec3(1.0f, 1.0f, 0.0f));
    // The template stays for the next flight; only the copy made from it is removed.
    EXPECT_EQ(flights.children().size(), 1u) << "the copy is gone";
}

}  // namespace
