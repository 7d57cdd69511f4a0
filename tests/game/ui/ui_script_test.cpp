// A scripted player on the first scene as the game boots it: the script's words reach a
// fixture screen (a toggle, a name field, a draggable icon: the screens holding them come
// later) through the mouse and the pointer dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/game_world.h"
#include "engine/input/input_script.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ui/ui_manager.h"

namespace {

// Does nothing itself; it gives the two listeners below a component to be registered under.
struct hearing : engine::component {};

// Makes a child with a rect and an image at a fixed place. With both anchors and the pivot at the
// parent's zero corner, the anchored position is the child's own corner and the size delta its
// full size: min {20, 20} with size {40, 40} covers 20 to 60 on both axes.
engine::object& placed(engine::object& parent, const char* name, glm::vec2 min, glm::vec2 size) {
    engine::object& o = parent.create_child(name);
    auto& r = o.add_component<engine::rect>();
    r.set_anchor_min({0, 0});
    r.set_anchor_max({0, 0});
    r.set_pivot({0, 0});
    r.set_anchored_position(min);
    r.set_size_delta(size);
    o.add_component<engine::image>();
    return o;
}

TEST(ui_script, a_script_toggles_types_and_drags_on_a_screen) {
    game::testing::game_world g;
    game::sys& root = g.start();
    game::ui_manager& ui = *root.m_ui_manager.get();
    engine::object& screen = placed(*root.m_ui_root.get(), "script_fixture", {0, 0}, {600, 400});
    auto& agree = placed(screen, "agree", {20, 20}, {40, 40}).add_component<engine::toggle>();
    auto& name = placed(screen, "name", {20, 100}, {200, 40}).add_component<engine::input_field>();
    // The field is built by hand, so the text object it works with has to be made and attached
    // here.
    name.m_text_component = &name.owner().create_child("text").add_component<engine::text>();
    engine::object& icon = placed(screen, "icon", {300, 100}, {60, 60});
    engine::object& tmpl = placed(screen, "icon_copy", {0, 0}, {40, 40});
    // Only the model for the dragged copy; left active it would lie on the fixture screen as a
    // widget of its own.
    tmpl.set_active(false);

    auto& owner = g.w.create_object("hearing").add_component<hearing>();
    std::vector<std::string> heard;
    agree.on_value_changed().add(owner, [&](bool on) { heard.push_back(on ? "on" : "off"); });
    name.on_end_edit().add(owner, [&](const std::string& s) { heard.push_back("named " + s); });
    glm::vec2 moved{0.0f};
    // The callbacks record the lift and the drop; the empty argument between them leaves one
    // callback unset. The move is read inside the drop callback, while the manager still has the
    // drag at hand.
    ui.AddDrag(
        icon, [&] { return &tmpl; }, [&] { heard.push_back("lifted"); }, {},
        [&] {
            heard.push_back("dropped");
            moved = ui.GetDragLocalMove();
        });

    std::string error;
    // A script that does not parse stops the test with the parser's message. Everything after the
    // path on the type line is the text, space included. The waits and the drag add up to 0.7
    // seconds, and the second press must turn the toggle back off.
    ASSERT_TRUE(g.w.service<engine::input_script>().load("press sys/ui_root/script_fixture/agree\n"
                                                         "type sys/ui_root/script_fixture/name Ayla Rune\n"
                                                         "wait 0.1\n"
                                                         "drag sys/ui_root/script_fixture/icon 80 40 0.5\n"
                                                         "wait 0.1\n"
                                                         "press sys/ui_root/script_fixture/agree\n",
                                                         error))
        << error;
    g.frames(60);
    EXPECT_TRUE(g.w.service<engine::input_script>().finished());
    // Order and count both matter: the edit ends before the drag begins, the icon is lifted and
    // dropped once each, and the toggle reports each press once.
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "named Ayla Rune", "lifted", "dropped", "off"}));
    EXPECT_EQ(name.get_text(), "Ayla Rune");
    // The move since the first drag event: the whole drag less the threshold's worth, in its direction.
    const glm::vec2 scale = ui.m_root->get_component<engine::rect>()->rect_in_parent().size / ui.m_ui_cam->pixel_size();
    // The move is in units of the UI root while the script drags in pointer pixels; scale is root
    // units per pixel. With a root twice as wide as the camera's pixels, a move of 160 would stand
    // for 80 pixels.
    const glm::vec2 in_pointer_pixels = moved / scale;
    // The drag of 80 by 40 is about 89.4 long, so losing one threshold along it costs about 0.89
    // of a threshold in x. The bounds of 0.5 and 2 leave room for how the script splits the drag
    // into steps.
    EXPECT_GT(in_pointer_pixels.x, 80.0f - 2.0f * engine::drag_threshold);
    EXPECT_LT(in_pointer_pixels.x, 80.0f - 0.5f * engine::drag_threshold);
    // The loss lies along the drag, so the slope of 40 to 80 must survive it.
    EXPECT_NEAR(in_pointer_pixels.y, in_pointer_pixels.x * 0.5f, 0.01f);
    EXPECT_EQ(ui.m_drag_obj.get(), nullptr);
}

}  // namespace
