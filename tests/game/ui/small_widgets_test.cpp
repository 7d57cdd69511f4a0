// The small widgets screens carry in their layouts: a language label, a popup's pop-in, a camera
// confined to a panel, material values, scroll hints and the colliders handed to a cloth.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/game_world.h"
#include "engine/assets/asset_db.h"
#include "engine/cloth/cloth.h"
#include "engine/cloth/cloth_collider.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/text/content_fitter.h"
#include "engine/text/text_rasterer.h"
#include "engine/tween/tween_clock.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/data/game_data.h"
#include "game/ui/add_all_cloth_collide.h"
#include "game/ui/hide_on_scroll.h"
#include "game/ui/set_camera_rect.h"
#include "game/ui/ui_language.h"
#include "game/ui/ui_show_effect.h"
#include "game/ui/ui_sprite_shader.h"

namespace {

using game::e_language;

// A world of its own with a 1280 x 720 canvas, for the widgets that need no game.
struct canvas_world {
    // The resolution and the content folder are set before the canvas is made, so everything a
    // test then creates finds a 1280 x 720 screen and the game's real assets. The canvas carries a
    // rect for the widgets placed on it to be laid out in.
    canvas_world() {
        w.service<engine::application>().set_resolution(1280, 720, false);
        w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
        canvas = &w.create_object("canvas");
        canvas->add_component<engine::rect>();
    }
    void frame() { w.step(1.0f / 60.0f); }

    // Declared before the world, so the world is destroyed first and the capture covers its whole
    // life.
    engine::log::capture log;
    engine::world w;
    engine::object* canvas = nullptr;
};

TEST(ui_language, a_label_shows_its_id_in_the_current_language_when_it_starts) {
    struct language_case {
        const char* what;
        const char* id;
        e_language language;
        bool fitted;  // the label sizes itself to its text
        const char* shown;
    };
    // The fitted English case expects a no-break space between its two words, so a table text with
    // a plain space there would not match.
    const language_case cases[] = {
        {"an empty id keeps the layout's text", "", e_language::English, false, "Set in the layout"},
        {"English", "t_win_title", e_language::English, false, "Victory"},
        {"Simplified Chinese", "t_win_title", e_language::Simplified, false, "胜利"},
        {"Traditional Chinese", "t_win_title", e_language::Tranditional, false, "勝利"},
        {"an unknown id shows the id", "t_no_such_text", e_language::English, false, "t_no_such_text"},
        {"a fitted label takes its new text's size at once", "t_setup_fps", e_language::English, true,
         "Frame\u00a0rate"},
        {"a fitted label with an empty id keeps its text and is fitted to it", "", e_language::English, true,
         "Set in the layout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::log::capture log;
        game::testing::game_world g;
        g.start();
        // The label chooses its text when it starts, in the single frame run below, so the
        // language and the id both have to be set before that frame.
        game::game_data::instance().m_language = c.language;
        engine::object& canvas = g.w.create_object("canvas");
        canvas.add_component<engine::rect>();
        engine::object& label = ui_layout::place(canvas, "label", {10, 10}, {300, 20});
        auto& text = label.add_component<engine::text>();
        // Every label begins with this text; the cases with an empty id expect to find it
        // unchanged, the others expect it replaced.
        text.set_text("Set in the layout");
        text.set_font_size(24);
        if (c.fitted) label.add_component<engine::content_fitter>();
        label.add_component<game::ui_language>().m_id = c.id;
        g.frames(1);
        EXPECT_EQ(text.get_text(), c.shown);
        const glm::vec2 size = label.get_component<engine::rect>()->rect_in_parent().size;
        // The fitted size is measured with the world's own rasterizer from the label's style after
        // the change, so no font measurement is written into the test. It has to match after the
        // same single frame that changed the text; a label that is not fitted keeps the 300 x 20
        // it was placed with.
        if (c.fitted)
            EXPECT_EQ(size, glm::vec2(g.w.service<engine::text_rasterer>().measure(
                                engine::text_style::of(text, glm::ivec2(0), false))));
        else
            EXPECT_EQ(size, glm::vec2(300, 20));
    }
}

// The popups' fixed labels come from the language tables when the popup first shows.
TEST(ui_language, the_popups_labels_are_in_the_players_language) {
    // The label's path starts at its screen, and the screen's path starts at the UI root.
    struct label_case {
        const char* screen;
        const char* label;
        const char* id;
    };
    const label_case cases[] = {
        {"ui_defeated", "title", "t_defeated_title"},
        {"ui_defeated", "button_root/revive/text", "t_defeated_revive"},
        {"ui_defeated", "button_root/continue/text", "t_defeated_continue"},
        {"ui_defeated", "button_root/home/text", "t_popup_home"},
        {"ui_win", "title", "t_win_title"},
        {"ui_win", "button/text", "t_popup_home"},
        {"ui_others/ui_warning", "enemy", "t_warning_enemy"},
        {"ui_others/ui_warning", "boss", "t_warning_boss"},
        {"ui_others/ui_accelerate", "frame/ok/free", "t_accelerate_free"},
    };
    // Every pair of language and label starts its own game, 3 x 9 or 27 in all, so each popup is
    // shown for the first time in the language under test.
    for (const e_language language : {e_language::Simplified, e_language::English, e_language::Tranditional})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.screen << "/" << c.label << " in " << static_cast<int>(language));
            engine::log::capture log;
            game::testing::game_world g;
            game::sys& root = g.start();
            auto& data = game::game_data::instance();
            // Set before the popup is first shown, because that is when its labels take their
            // text.
            data.m_language = language;
            engine::object* screen = root.m_ui_root->find(c.screen);
            ASSERT_TRUE(screen);
            engine::object* label = screen->find(c.label);
            ASSERT_TRUE(label);
            // Shown with its screen, or (buttons a screen hides at first) when the screen shows them.
            for (int shown = 0; shown < 2; ++shown) {
                // Switches on the label and each object above it up to and including the screen,
                // stopping at the screen's parent: for "button/text" in "ui_win" that is text,
                // button, ui_win. An object counts as shown only when everything above it is on.
                // The second round switches on again what the screen hid during its first frame.
                for (engine::object* o = label; o != screen->parent(); o = o->parent()) o->set_active(true);
                g.frames(1);
            }
            EXPECT_EQ(label->get_component<engine::text>()->get_text(), data.get_t_language(c.id));
        }
}

// One showing, hiding or stretch of tween time.
struct pop_step {
    enum { show, hide, run } what;
    // Only a run step uses this; showing and hiding take no time.
    float seconds = 0.0f;
};

TEST(ui_show_effect, each_showing_fades_in_and_grows_from_nine_tenths_of_the_resting_scale) {
    struct pop_case {
        const char* what;
        glm::vec3 layout_scale;  // the object's scale before its first showing
        glm::vec3 m_scale;       // set in the layout; zero: recorded
        std::vector<pop_step> steps;
        float grown;  // the scale after the steps, as a share of the resting one
        float alpha;
        // The scale the popup settles at: the object's own scale, or the one set in the layout
        // when that is not zero.
        glm::vec3 rest;
    };
    const glm::vec3 one(1.0f), none(0.0f);
    // Both tweens run evenly over 0.2 s, from 0.9 to 1 of the resting scale and from 0 to 1 in
    // alpha, so after 0.1 s the share is 0.95 and the alpha 0.5. The cases that show the popup
    // again expect these numbers counted from the latest showing, whatever the earlier one had
    // reached.
    const pop_case cases[] = {
        {"shown: small and clear", one, none, {{pop_step::show}}, 0.9f, 0.0f, one},
        {"halfway", one, none, {{pop_step::show}, {pop_step::run, 0.1f}}, 0.95f, 0.5f, one},
        {"done after 0.2 s", one, none, {{pop_step::show}, {pop_step::run, 0.2f}}, 1.0f, 1.0f, one},
        {"shown twice pops in twice",
         one, none, {{pop_step::show}, {pop_step::run, 0.3f}, {pop_step::hide}, {pop_step::show}}, 0.9f, 0.0f, one},
        {"the second pop-in runs its whole time",
         one, none,
         {{pop_step::show}, {pop_step::run, 0.3f}, {pop_step::hide}, {pop_step::show}, {pop_step::run, 0.2f}},
         1.0f, 1.0f, one},
        {"shown again mid-pop starts from nine tenths of the resting scale, not of where it was",
         one, none, {{pop_step::show}, {pop_step::run, 0.1f}, {pop_step::hide}, {pop_step::show}}, 0.9f, 0.0f, one},
        {"the first pop-in stops when it is shown again",
         one, none,
         {{pop_step::show}, {pop_step::run, 0.1f}, {pop_step::hide}, {pop_step::show}, {pop_step::run, 0.1f}},
         0.95f, 0.5f, one},
        {"the object's own scale is the resting one", {2.0f, 2.0f, 1.0f}, none,
         {{pop_step::show}, {pop_step::run, 0.1f}}, 0.95f, 0.5f, {2.0f, 2.0f, 1.0f}},
        {"a resting scale set in the layout wins", one, {1.5f, 1.5f, 1.5f}, {{pop_step::show}}, 0.9f, 0.0f,
         {1.5f, 1.5f, 1.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas_world s;
        engine::object& popup = s.canvas->create_child("popup");
        // Switched off before the component is added, so the first show step really is the first
        // showing. Both scales are set while it is off, because the resting scale has to be known
        // when the popup shrinks to nine tenths of it.
        popup.set_active(false);
        popup.get_transform().set_local_scale(c.layout_scale);
        popup.add_component<game::ui_show_effect>().m_scale = c.m_scale;
        // The clock is stepped by hand and the world runs no frames, so the tweens move by exactly
        // the time each step names.
        auto& clock = s.w.service<engine::tween_clock>();
        for (const pop_step& step : c.steps) {
            if (step.what == pop_step::run)
                clock.step(step.seconds, step.seconds);
            else
                popup.set_active(step.what == pop_step::show);
        }
        const glm::vec3 scale = popup.get_transform().local_scale();
        // Checked on each axis against its own resting scale: a rest of 2, 2, 1 halfway through
        // expects 1.9, 1.9, 0.95.
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(scale[axis], c.rest[axis] * c.grown, 1e-4f) << axis;
        ASSERT_EQ(popup.get_components<engine::canvas_group>().size(), 1u) << "one canvas group, added once";
        EXPECT_NEAR(popup.get_component<engine::canvas_group>()->alpha(), c.alpha, 1e-4f);
        clock.step(0.0f, 0.0f);
        // An upper limit, because a finished pop-in may have left nothing running. Had the first
        // pop-in gone on beside the second, there would be four.
        EXPECT_LE(clock.active_count(), 2u) << "one pop-in runs at a time: its fade and its growth";
    }
}

TEST(SetCameraRect, the_camera_draws_only_between_the_two_markers) {
    struct viewport_case {
        const char* what;
        glm::vec2 top_left, bottom_right;  // the markers' pivots on the 1280 x 720 canvas
        glm::vec2 ui_pixels;               // the UI camera's screen
        bool markers;
        glm::vec4 viewport;
    };
    // The viewport is left, bottom, width and height as shares of the screen, with y counted
    // upwards. For the middle quarter, left is 320 / 1280 = 0.25, bottom 180 / 720 = 0.25, width
    // (960 - 320) / 1280 = 0.5 and height (540 - 180) / 720 = 0.5. A screen twice the canvas must
    // give the same shares.
    const viewport_case cases[] = {
        {"the middle quarter", {320, 540}, {960, 180}, {1280, 720}, true, {0.25f, 0.25f, 0.5f, 0.5f}},
        {"on a screen twice the canvas", {320, 540}, {960, 180}, {2560, 1440}, true, {0.25f, 0.25f, 0.5f, 0.5f}},
        {"the whole screen", {0, 720}, {1280, 0}, {1280, 720}, true, {0, 0, 1, 1}},
        {"a hero preview on the left", {64, 648}, {448, 72}, {1280, 720}, true, {0.05f, 0.1f, 0.3f, 0.8f}},
        {"without its markers the camera keeps its viewport", {0, 0}, {0, 0}, {1280, 720}, false,
         {0.1f, 0.1f, 0.8f, 0.8f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas_world s;
        auto& preview = s.w.create_object("preview_camera").add_component<engine::camera>();
        // Differs from the viewport expected in every case with markers, so a camera that was
        // never written fails there; the case without markers expects exactly this value back.
        preview.m_viewport = {0.1f, 0.1f, 0.8f, 0.8f};
        auto& ui_camera = s.w.create_object("ui_camera").add_component<engine::camera>();
        ui_camera.set_pixel_size(c.ui_pixels);
        // The panel covers the whole canvas, so a position given to a marker inside it is also its
        // position on the canvas.
        engine::object& panel = ui_layout::stretch(*s.canvas, "panel");
        auto& confine = panel.add_component<game::SetCameraRect>();
        confine._Camera = &preview;
        confine._CameraUI = &ui_camera;
        if (c.markers) {
            // The markers have no size, so each is a single point and its corners cannot shift the
            // result.
            confine.topLeft = &ui_layout::place(panel, "top_left", c.top_left, {0, 0});
            confine.bottomRight = &ui_layout::place(panel, "bottom_right", c.bottom_right, {0, 0});
        }
        s.frame();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(preview.m_viewport[i], c.viewport[i], 1e-5f) << i;
        // The complaint has to appear when the markers are missing and must stay away otherwise,
        // so it is compared with the case and not just looked for.
        EXPECT_EQ(s.log.contains("a camera or marker is missing"), !c.markers);
    }
}

TEST(ui_sprite_shader, two_images_on_one_material_keep_their_own_values) {
    struct shader_case {
        const char* what;
        // Called once before the first frame, with the component sitting on the first image; it
        // fills only the slots the case is about.
        std::function<void(game::ui_sprite_shader&, engine::image& own, engine::image& other)> set;
        std::vector<std::pair<const char*, float>> first_floats;  // on the first image's material
        bool other_written;  // the second image has a material of its own
    };
    // A name and a value belong together by their number, and a slot without a name is skipped: in
    // the second case the 9.0 in slot 1 has no name, so only the floats of slots 0 and 3 may
    // arrive. In the last case the component writes to the second image, so the first must get no
    // copy although the component sits on it.
    const shader_case cases[] = {
        {"a named pair sets its float on the first image only",
         [](game::ui_sprite_shader& s, engine::image&, engine::image&) {
             s.m_float_name_0 = "_glow";
             s.m_float_value_0 = 0.5f;
         },
         {{"_glow", 0.5f}}, false},
        {"every named pair, the unnamed ones skipped",
         [](game::ui_sprite_shader& s, engine::image&, engine::image&) {
             s.m_float_name_0 = "_glow";
             s.m_float_value_0 = 0.25f;
             s.m_float_value_1 = 9.0f;
             s.m_float_name_3 = "_wave";
             s.m_float_value_3 = 2.0f;
         },
         {{"_glow", 0.25f}, {"_wave", 2.0f}}, false},
        {"nothing named: no copy is made", [](game::ui_sprite_shader&, engine::image&, engine::image&) {}, {}, false},
        {"an image set in the layout is the one written",
         [](game::ui_sprite_shader& s, engine::image&, engine::image& other) {
             s.m_image = &other;
             s.m_float_name_2 = "_glow";
             s.m_float_value_2 = 1.0f;
         },
         {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas_world s;
        auto& first = ui_layout::place(*s.canvas, "first", {0, 0}, {10, 10}).add_component<engine::image>();
        auto& second = ui_layout::place(*s.canvas, "second", {20, 0}, {10, 10}).add_component<engine::image>();
        // Both images name the same material, so a value written to the shared one would show on
        // both.
        first.set_material("material/ui_grey");
        second.set_material("material/ui_grey");
        auto& shader = first.owner().add_component<game::ui_sprite_shader>();
        c.set(shader, first, second);
        // Two frames are run because the component goes on writing values after its first frame,
        // and the later pass must also leave the shared material alone.
        s.frame();
        s.frame();
        const engine::material& shared = *s.w.service<engine::material_library>().shared("material/ui_grey");
        EXPECT_TRUE(shared.floats().empty()) << "the shared material is never written";
        // Null as long as the image has no copy of its own, so looking does not create the copy
        // whose absence is being checked.
        const engine::material* own = first.own_material_if_made();
        if (c.first_floats.empty()) {
            EXPECT_EQ(own, nullptr);
        } else {
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(own->m_shader, "ui_grey") << "a copy of the shared material";
            // The count is compared first, so a float that no case expects, such as one from an
            // unnamed slot, fails even when every expected value is right.
            ASSERT_EQ(own->floats().size(), c.first_floats.size());
            for (const auto& [name, value] : c.first_floats) EXPECT_FLOAT_EQ(own->get_float(name), value) << name;
        }
        EXPECT_EQ(second.own_material_if_made() != nullptr, c.other_written);
    }
}

TEST(ui_sprite_shader, a_value_changed_later_is_written_the_next_frame) {
    canvas_world s;
    auto& img = ui_layout::place(*s.canvas, "glow", {0, 0}, {10, 10}).add_component<engine::image>();
    auto& shader = img.owner().add_component<game::ui_sprite_shader>();
    shader.m_float_name_1 = "_glow";
    shader.m_float_value_1 = 0.1f;
    // This frame writes 0.1, so the 0.7 read at the end can only come from a second write; without
    // it the test would prove no more than the first one.
    s.frame();
    shader.m_float_value_1 = 0.7f;
    s.frame();
    EXPECT_FLOAT_EQ(img.own_material().get_float("_glow"), 0.7f);
}

TEST(hide_on_scroll, a_hint_shows_while_its_view_can_still_scroll_towards_its_side) {
    using position = game::hide_on_scroll::position;
    struct hint_case {
        position side;
        bool vertical;  // the view scrolls vertically only, else horizontally only
        // One digit for each position, 1 for a visible hint: "110" means shown at 0 and 0.5 and
        // hidden at 1.
        const char* shown_at;  // at normalized positions 0, 0.5 and 1 on the view's axis
    };
    // Position 0 is the bottom or left end and 1 the top or right end, so a top hint is "110": it
    // goes once the view has reached the top. A hint for the axis that the view does not scroll on
    // is "000", hidden at every position.
    const hint_case cases[] = {
        {position::top, true, "110"},     {position::top, false, "000"},
        {position::bottom, true, "011"},  {position::bottom, false, "000"},
        {position::left, false, "011"},   {position::left, true, "000"},
        {position::right, false, "110"},  {position::right, true, "000"},
    };
    const float at[] = {0.0f, 0.5f, 1.0f};
    for (const auto& c : cases)
        for (int i = 0; i < 3; ++i)
            for (bool moved_after_start : {false, true}) {
                SCOPED_TRACE(testing::Message() << "side " << static_cast<int>(c.side) << (c.vertical ? " vertical" : " horizontal")
                                                << " at " << at[i] << (moved_after_start ? " moved" : " from the start"));
                canvas_world s;
                engine::object& frame = ui_layout::place(*s.canvas, "list", {0, 0}, {100, 100});
                auto& view = frame.add_component<engine::scroll_view>();
                view.m_vertical = c.vertical;
                view.m_horizontal = !c.vertical;
                // The content is 400 wide and high in a frame of 100, so there is something left
                // to scroll on both axes. A hint on the other axis must therefore hide because
                // scrolling is off there, not because the content fits.
                view.m_content = ui_layout::place(frame, "content", {0, 0}, {400, 400}).get_component<engine::rect>();
                engine::object& hint = ui_layout::place(*s.canvas, "hint", {0, 0}, {10, 10});
                auto& hide = hint.add_component<game::hide_on_scroll>();
                hide.m_scroll = &view;
                hide.m_position = c.side;
                // Moves the view along the one axis the case scrolls on, so the same positions
                // serve vertical and horizontal views.
                const auto scroll_to = [&](float p) {
                    if (c.vertical)
                        view.set_vertical_normalized_position(p);
                    else
                        view.set_horizontal_normalized_position(p);
                };
                // Moved after the start from the other end, so the hint was last set the other way.
                scroll_to(moved_after_start ? 1.0f - at[i] : at[i]);
                s.frame();
                // The first frame has set the hint for the other end, so this part needs the hint
                // to follow the view after its start. A top hint that begins at 1 is hidden and
                // has to come back at 0, although the object it switched off is its own.
                if (moved_after_start) {
                    scroll_to(at[i]);
                    s.frame();
                }
                EXPECT_EQ(hint.active_self(), c.shown_at[i] == '1');
            }
}

TEST(add_all_cloth_collide, each_active_collider_of_the_avatar_joins_the_cloth_once) {
    struct collide_case {
        const char* what;
        int hooks;        // add_all_cloth_collide components on the cloth's object
        bool pre_listed;  // the chest collider already listed in the cloth's layout
        // Chest, arm and hand make 3 in every case; a fourth would be the hidden collider or one
        // listed twice.
        std::size_t listed;
    };
    const collide_case cases[] = {
        {"every active collider at any depth", 1, false, 3},
        {"one already listed is not listed again", 1, true, 3},
        {"two hooks on one cloth list each once", 2, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas_world s;
        engine::object& avatar = s.w.create_object("avatar");
        auto& chest = avatar.create_child("chest").add_component<engine::cloth_collider>();
        engine::object& arm = avatar.create_child("arm");
        arm.add_component<engine::cloth_collider>();
        // The hand hangs below the arm, two levels under the avatar, so a search of the direct
        // children alone would find only 2.
        arm.create_child("hand").add_component<engine::cloth_collider>();
        engine::object& hidden = avatar.create_child("cape_hook");
        hidden.add_component<engine::cloth_collider>();
        // Its collider is there but its object is off, so it must be left out of the list.
        hidden.set_active(false);
        engine::object& cape = s.w.create_object("cape");
        auto& cloth = cape.add_component<engine::cloth>();
        // Listed before any hook runs, so the hook meets the chest again on its search and may add
        // only the arm and the hand: 1 + 2 = 3, not 4.
        if (c.pre_listed) cloth.add_collider(&chest);
        // All hooks share one cloth and one avatar and run in the same frame, so the second finds
        // the whole list already there: 3 colliders, not 6. The cloth and the avatar are set
        // before that frame because the hook does its work then.
        for (int i = 0; i < c.hooks; ++i) {
            auto& hook = cape.add_component<game::add_all_cloth_collide>();
            hook.m_cloth = &cloth;
            hook.m_targetAvatar = &avatar;
        }
        s.frame();
        EXPECT_EQ(cloth.colliders().size(), c.listed);
        // The number alone would not show a hook that complained although it had all it needs.
        EXPECT_FALSE(s.log.contains("no cloth"));
    }
}

TEST(add_all_cloth_collide, without_a_cloth_or_an_avatar_it_is_logged_and_lists_nothing) {
    canvas_world s;
    // Neither the cloth nor the avatar is set. One message covers both and names the object, so
    // the layout that needs them can be found from the log.
    s.w.create_object("cape").add_component<game::add_all_cloth_collide>();
    s.frame();
    EXPECT_TRUE(s.log.contains("add_all_cloth_collide on cape: no cloth or no avatar"));
}

}  // namespace
