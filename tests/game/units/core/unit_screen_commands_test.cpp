/*
 * Runs one-line unit commands in a small world and checks what they do to the screens, the root,
 * the sound and the key-value store. The fixture fills the root's fields and the table data first;
 * a case then prepares its state, a unit runs the command, and a predicate reads the result back.
 * The parameterised test walks the table of lines. The separate tests cover an action built by
 * hand and the stored mark and queue behind show_story, where the order of runs and frames
 * matters.
 */
#include <gtest/gtest.h>

#include "game/ui/screen_tree.h"
#include "engine/audio/audio_source.h"
#include "engine/store/kv_store.h"
#include "engine/tween/tween_clock.h"
#include "game/ui/ui_guide.h"
#include "game/ui/ui_tips.h"
#include "game/world/scene_manager.h"
#include "game/units/unit_fixture.h"

namespace {

using ui_test::shown;

struct recording_tips : game::ui_tips {
    std::vector<std::string> texts;
    void show_text(const std::string& text) override { texts.push_back(text); }
};

struct recording_guide : game::ui_guide {
    std::vector<std::string> pages;
    void show(const std::string& name) override { pages.push_back(name); }
};

// A unit whose one-line commands reach a screen manager, the root's tips, guide and mask, and
// a map builder playing map "main_1", which has an entry story. Public: the case table reads it.
class screen_words : public unit_test::unit_world {
public:
    using unit_world::frame;
    using unit_world::log;
    using unit_world::logged;
    using unit_world::make_unit;
    using unit_world::root;
    using unit_world::w;

    screen_words() {
        root->m_ui_manager = &ui;
        root->m_taps = &w.create_object("tips").add_component<recording_tips>();
        root->m_guide = &w.create_object("guide").add_component<recording_guide>();
        engine::object& mask = w.create_object("mask");
        root->m_mask = &mask.add_component<game::ui_fade>();
        mask.set_active(false);
        auto& tiles = w.create_object("scene_manager").add_component<game::scene_manager>();
        tiles.m_t_map = &map;
        root->m_scene_tile = &tiles;
        map.m_map_id = "main_1";

        auto& data = game::game_data::instance();
        // The enter_main_chapter case expects this row's clip, so the path here and the one in the
        // case table must stay the same.
        data.m_sound.put("114", {"114", "enter chapter", "sound/ui/enter_chapter"});
        // Of the three texts, the show_tip case expects the second, "Full".
        data.m_languages_s["t_tip_1"] = {"t_tip_1", {"满", "Full", "滿"}};
        game::s_t_guidestory entry;
        entry.m_id = 1;
        entry.m_type = 2;  // entering a dungeon
        entry.m_value = "main_1";
        entry.m_script_name = "enter_main_1";
        data.m_guidestory.put(1, entry);
        // Off by default, so show_story queues no task guide unless a test turns this on.
        root->m_first_adventure = false;
        frame();
    }

    // Effects are the audio sources on the root's object other than the music source, so music
    // never counts in playing().
    std::vector<const engine::audio_source*> effects() const {
        std::vector<const engine::audio_source*> out;
        for (const auto* s : root->owner().get_components<engine::audio_source>())
            if (s != root->m_play_mus()) out.push_back(s);
        return out;
    }
    // Demands exactly one effect source, so a leftover or doubled sound fails too. The size test
    // comes first and keeps e[0] from being read on an empty list.
    bool playing(const std::string& clip, bool loop) const {
        const auto e = effects();
        return e.size() == 1 && e[0]->m_clip == clip && e[0]->m_loop == loop && e[0]->is_playing();
    }
    // The cast is unchecked and holds only while the root's fields point at the recorders the
    // constructor installed.
    const recording_tips& tips() const { return static_cast<const recording_tips&>(*root->m_taps.get()); }
    const recording_guide& guide() const { return static_cast<const recording_guide&>(*root->m_guide.get()); }
    float black_alpha() const {
        return w.find("ui_root/mask_black")->get_component<game::ui_fade>()->m_alpha;
    }
    bool shows(const char* path) const { return shown(w, path); }
    void seconds(float s) {
        // The extra frame makes up for truncation: 0.5 gives 30 + 1 = 31 frames, and 2.1f * 60
        // lands just under 126, is cut to 125 and becomes 126.
        for (int i = 0; i < static_cast<int>(s * 60.0f) + 1; ++i) frame();
    }
    // Makes a unit on each call. Its table id, 100, is what the show_talk case looks for in the
    // log.
    void run(const std::string& line) { make_unit("u", 100, "test_monster").action_update(line, 0, ""); }

    // These members are set up before the constructor body runs, so the body can pass on the
    // addresses of ui and map.
    game::ui_manager& ui = ui_test::make_screens(w);
    game::s_t_map map;
    engine::kv_store& store = w.service<engine::kv_store>();
};

struct word_case {
    const char* line;
    std::function<void(screen_words&)> before;  // may be empty
    // Called without a test for emptiness, so every row must supply it.
    std::function<bool(screen_words&)> holds;
};

const word_case word_cases[] = {
    {"show_ui,ui_win", {}, [](auto& f) { return f.shows("ui_win") && f.ui.is_open("ui_win"); }},
    {"show_ui", {}, [](auto& f) { return !f.log.contains("uiNameError"); }},
    {"hide_ui", [](auto& f) { f.ui.show("main_gui"); },
     [](auto& f) { return !f.shows("main_gui") && !f.ui.is_open("main_gui"); }},
    {"on_ui_mask", {}, [](auto& f) { return f.shows("mask_enabled"); }},
    {"off_ui_mask", [](auto& f) { f.ui.set_mask(true); }, [](auto& f) { return !f.shows("mask_enabled"); }},
    {"black_to",
     {},
     [](auto& f) {
         f.seconds(1.0f);
         return f.shows("mask_black") && f.black_alpha() == 1.0f;
     }},
    {"black_from",
     [](auto& f) {
         // Starts from a black screen, so the fade has something to clear.
         f.ui.black_to(0.0f);
         f.frame();
     },
     [](auto& f) {
         f.seconds(0.5f);
         // After 31 frames of a sixtieth, a linear one-second fade stands near 1 - 31/60 = 0.48,
         // inside the band. The next 31 frames carry it past its end, where the screen must be
         // hidden as well as clear.
         if (!f.shows("mask_black") || f.black_alpha() > 0.55f || f.black_alpha() < 0.45f) return false;
         f.seconds(0.5f);
         return !f.shows("mask_black") && f.black_alpha() == 0.0f;
     }},
    {"to_mask",
     {},
     [](auto& f) {
         f.seconds(0.5f);
         return f.root->m_mask->owner().active_self() && f.root->m_mask->m_alpha == 1.0f;
     }},
    {"out_mask", [](auto& f) { f.root->to_mask(); },
     [](auto& f) {
         // No frame was run after to_mask, so out_mask must also win over a fade that has only
         // just been asked for.
         f.seconds(1.0f);
         return !f.root->m_mask->owner().active_self();
     }},
    {"show_win_ui", {}, [](auto& f) { return f.shows("ui_win"); }},
    {"show_buy_card", {}, [](auto& f) { return f.shows("ui_others/ui_buy_card"); }},
    {"show_talk",
     {},
     [](auto& f) {
         // The unit's table id reaches the panel, which has no NPC row for it.
         return !f.shows("ui_others/ui_npc_talk") && f.logged("ui_npc_talk: no NPC row 100");
     }},
    {"enter_main_chapter",
     {},
     [](auto& f) { return f.ui.is_open("ui_main_chapter") && f.playing("sound/ui/enter_chapter", false); }},
    {"show_tip,t_tip_1",
     {},
     [](auto& f) {
         // Comparing the whole list also catches a tip shown twice.
         return f.tips().texts == std::vector<std::string>{"Full"} && f.playing("sound/ui/show_tip", false);
     }},
    {"show_tip", {}, [](auto& f) { return f.tips().texts.empty() && f.effects().empty(); }},
    {"sound,sound/ui/show_tip", {}, [](auto& f) { return f.playing("sound/ui/show_tip", false); }},
    {"play_music,sound/ui/enter_chapter,1",
     {},
     [](auto& f) {
         return f.root->m_mus_name == "sound/ui/enter_chapter" && f.root->m_loop_mus && f.root->m_stop_mus;
     }},
    {"play_music,sound/ui/enter_chapter,0", {}, [](auto& f) { return !f.root->m_loop_mus; }},
    // Played once, it is not kept as the music to come back to.
    {"play_music,sound/ui/enter_chapter",
     {},
     [](auto& f) { return f.root->m_mus_name != "sound/ui/enter_chapter"; }},
    {"stop_music",
     [](auto& f) {
         // Started on the source directly, so the case does not depend on play_music.
         f.root->m_play_mus()->m_clip = "sound/ui/show_tip";
         f.root->m_play_mus()->play();
     },
     [](auto& f) { return !f.root->m_play_mus()->is_playing(); }},
};

// A failing case prints its line, not the bytes of its functions.
void PrintTo(const word_case& c, std::ostream* out) { *out << '"' << c.line << '"'; }

class screen_word : public screen_words, public ::testing::WithParamInterface<word_case> {};

TEST_P(screen_word, reaches_the_screens_the_root_or_the_sound) {
    const word_case& c = GetParam();
    if (c.before) c.before(*this);
    run(c.line);
    EXPECT_TRUE(c.holds(*this));
}

INSTANTIATE_TEST_SUITE_P(one_line_commands, screen_word, ::testing::ValuesIn(word_cases),
                         [](const ::testing::TestParamInfo<word_case>& info) {
                             std::string name = std::to_string(info.index) + "_" + info.param.line;
                             // Test names may hold only letters, digits and underscores, so the
                             // first line becomes 0_show_ui_ui_win. The index in front keeps names
                             // unique even if two lines turn into the same text. The cast is
                             // needed because isalnum is undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(screen_words, sound_with_a_number_loops_for_that_many_seconds) {
    game::s_action a;
    a.m_type = "sound";
    a.m_string = {"sound/ui/show_tip"};
    a.m_floats = {2.0f};
    game::s_action_set set;
    make_unit("u", 100, "test_monster").action_update(a, set);
    EXPECT_TRUE(playing("sound/ui/show_tip", true));
    // 126 frames of a sixtieth are 2.1 seconds, just past the two asked for. The source must be
    // gone by then, not merely silent.
    seconds(2.1f);
    EXPECT_TRUE(effects().empty());
}

TEST_F(screen_words, show_story_holds_the_queue_on_the_first_entry_into_a_map_with_an_entry_story_only) {
    run("show_story");
    EXPECT_TRUE(ui.get_wait_ui());
    // The stored key marks the map as entered and keeps the second run from waiting again.
    EXPECT_TRUE(store.has_key("first_enter_main_1"));
    EXPECT_EQ(store.get_string("first_enter_main_1", "absent"), "");

    // Released by hand, so a true value after the next run could come only from that run.
    ui.set_wait_ui(false);
    run("show_story");  // the second entry
    EXPECT_FALSE(ui.get_wait_ui());

    // The scene manager points at this same map object, so changing the id is enough to switch
    // maps.
    map.m_map_id = "main_2";  // no entry story
    run("show_story");
    EXPECT_FALSE(ui.get_wait_ui());
    EXPECT_FALSE(store.has_key("first_enter_main_2"));
}

TEST_F(screen_words, show_story_queues_the_task_guide_once_on_the_first_adventure) {
    // Marks the map as already entered, so the story does not hold the queue and the guide is
    // tested alone.
    store.set_string("first_enter_main_1", "");
    root->m_first_adventure = true;
    run("show_story");
    frame();
    EXPECT_TRUE(guide().pages.empty());  // the queue runs on the HUD only
    ui.show("main_gui");
    frame();
    EXPECT_EQ(guide().pages, (std::vector<std::string>{"task"}));
    EXPECT_FALSE(root->m_first_adventure);
    EXPECT_EQ(store.get_string("first_adventure"), "0");
    // The flag is off by now, so this run queues nothing and the count stays at one.
    run("show_story");
    frame();
    EXPECT_EQ(guide().pages.size(), 1u);
}

TEST_F(screen_words, the_task_guide_waits_behind_the_entry_story) {
    root->m_first_adventure = true;
    // The HUD is already open, so what holds the guide back here is the wait set by show_story.
    ui.show("main_gui");
    run("show_story");
    frame();
    EXPECT_TRUE(guide().pages.empty());
    ui.set_wait_ui(false);  // the story scene ended
    frame();
    EXPECT_EQ(guide().pages, (std::vector<std::string>{"task"}));
}

}  // namespace
