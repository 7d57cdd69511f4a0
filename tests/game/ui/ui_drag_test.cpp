// Drag and drop of the screen manager on the first scene as the game boots it, driven by the
// mouse through the pointer dispatch. The icon and its template are fixtures: the screens that
// drag (quick bar, bag, gems) come later.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/game_world.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/rect.h"
#include "game/ui/ui_manager.h"

namespace {

// A plain struct and not a test fixture, so the fault cases can build a new one each. The member
// order matters: the world comes first, starting it gives the root, and the later references are
// taken from those two.
struct dragging {
    engine::log::capture log;
    game::testing::game_world g;
    game::sys& root = g.start();
    game::ui_manager& ui = *root.m_ui_manager.get();
    engine::input& in = g.w.service<engine::input>();
    engine::object* icon = nullptr;
    engine::object* tmpl = nullptr;
    std::vector<std::string> heard;
    // The end handler overwrites this. A drag that never ends leaves -1 on both axes, which is not
    // the move the test expects.
    glm::vec2 move_at_end{-1.0f};
    bool copy_at_end = false;

    dragging() {
        g.w.service<engine::pointer_dispatch>();
        engine::object& ui_root = *root.m_ui_root.get();
        // Over every screen: the last child of the root draws on top.
        icon = &ui_root.create_child("drag_icon");
        auto& r = icon->add_component<engine::rect>();
        // With anchors and pivot at zero, the position is the icon's lower corner: it covers 100
        // to 160 on both axes of the root.
        r.set_anchor_min({0, 0});
        r.set_anchor_max({0, 0});
        r.set_pivot({0, 0});
        r.set_anchored_position({100, 100});
        r.set_size_delta({60, 60});
        icon->add_component<engine::image>();
        tmpl = &ui_root.create_child("drag_template");
        tmpl->add_component<engine::rect>().set_size_delta({40, 40});
        tmpl->add_component<engine::image>();
        // The template is off, so the copy has to be switched on separately to be seen.
        tmpl->set_active(false);
    }
    // The given function names the object to copy, or null for nothing to drag. The handlers note
    // their order, and the end handler also reads the move and the copy, as neither can be counted
    // on once the drag is over.
    void add_drag(std::function<engine::object*()> clone) {
        ui.AddDrag(
            *icon, std::move(clone), [this] { heard.push_back("begin"); }, [this] { heard.push_back("drag"); },
            [this] {
                heard.push_back("end");
                move_at_end = ui.GetDragLocalMove();
                copy_at_end = ui.m_drag_obj.get() != nullptr;
            });
    }
    // One frame of mouse input: +1 presses, -1 releases and 0 leaves the button as it is. The
    // position is set first, so a press or release happens at the new point.
    void mouse(glm::vec2 at, int button_change = 0) {
        in.set_mouse_position(at);
        if (button_change > 0) in.press(engine::mouse_button::left);
        if (button_change < 0) in.release(engine::mouse_button::left);
        g.frames(1);
    }
    // Root pixels per pointer pixel, as the manager turns one into the other.
    glm::vec2 scale() const {
        // For example, a root 1920 wide on a camera 960 pixels wide gives 2, so 10 pointer pixels
        // move the copy by 20.
        return ui.m_root->get_component<engine::rect>()->rect_in_parent().size / ui.m_ui_cam->pixel_size();
    }
};

const glm::vec2 on_icon{130, 130};

TEST(ui_drag, the_end_reads_the_move_since_the_first_drag_event_and_the_copy_goes) {
    dragging d;
    d.add_drag([&d] { return d.tmpl; });
    d.mouse(on_icon, +1);
    d.mouse(on_icon + glm::vec2(5, 0));  // under the threshold: no drag yet
    EXPECT_TRUE(d.heard.empty());
    // Crossing the threshold delivers the begin and the first drag in the same frame.
    d.mouse(on_icon + glm::vec2(30, 0));
    EXPECT_EQ(d.heard, (std::vector<std::string>{"begin", "drag"}));
    engine::object* copy = d.ui.m_drag_obj.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->active_self());
    EXPECT_EQ(copy->parent(), d.ui.m_root.get());
    const glm::vec2 first = d.ui.GetDragLocalPos();
    // The start is taken at the first drag event and not at the press, and the flag that asks for
    // it is then cleared.
    EXPECT_EQ(d.ui.m_drag_start_pos, first);
    EXPECT_FALSE(d.ui.m_drag_start);
    // The copy sits under the pointer: its offset from the root's centre.
    const auto* root_rect = d.ui.m_root->get_component<engine::rect>();
    // The pointer counts from the root's corner and the copy from its centre, so half the root's
    // size is taken off. At scale 1 on a root of 1000 by 600, the pointer at (160, 130) gives
    // (-340, -170).
    EXPECT_NEAR(glm::length(first - ((on_icon + glm::vec2(30, 0)) * d.scale() - root_rect->rect_in_parent().size * 0.5f)),
                0.0f, 1e-3f);
    d.mouse(on_icon + glm::vec2(50, 10));
    // Released without moving, so an end follows but no further drag.
    d.mouse(on_icon + glm::vec2(50, 10), -1);
    EXPECT_EQ(d.heard, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_TRUE(d.copy_at_end);
    // Not the 50 since the press.
    EXPECT_NEAR(glm::length(d.move_at_end - glm::vec2(20, 10) * d.scale()), 0.0f, 1e-3f);
    d.g.frames(1);
    EXPECT_EQ(d.ui.m_drag_obj.get(), nullptr);
    int copies = 0;
    // Counted by name among the root's children, so a copy left behind under the template's name
    // would make it 2.
    for (const auto& child : d.ui.m_root->children()) copies += child->name() == "drag_template" ? 1 : 0;
    EXPECT_EQ(copies, 1);  // the template alone
}

TEST(ui_drag, faults_of_a_drag) {
    struct fault_case {
        const char* what;
        std::function<void(dragging&)> run;
    };
    const fault_case cases[] = {
        {"without a template: logged, and the drag does nothing",
         [](dragging& d) {
             d.add_drag([] { return nullptr; });
             d.mouse(on_icon, +1);
             d.mouse(on_icon + glm::vec2(40, 0));
             d.mouse(on_icon + glm::vec2(40, 0), -1);
             EXPECT_TRUE(d.log.contains("drag: nothing to drag"));
             // Not even the end is heard, because a drag that found no template never began.
             EXPECT_TRUE(d.heard.empty());
             EXPECT_EQ(d.ui.m_drag_obj.get(), nullptr);
         }},
        {"a second begin destroys the first copy",
         [](dragging& d) {
             d.add_drag([&d] { return d.tmpl; });
             d.mouse(on_icon, +1);
             d.mouse(on_icon + glm::vec2(40, 0));
             // A weak reference does not keep the copy alive, so it reads null once the copy is
             // destroyed.
             const engine::weak<engine::object> first = d.ui.m_drag_obj;
             // A finger begins a second drag while the mouse still holds the first.
             d.in.touch_down(1, on_icon);
             // The touch needs a frame of its own to land on the icon before it moves; the 40
             // pixels after that pass the threshold.
             d.g.frames(1);
             d.in.touch_move(1, on_icon + glm::vec2(0, 40));
             d.g.frames(2);
             EXPECT_EQ(first.get(), nullptr);
             ASSERT_NE(d.ui.m_drag_obj.get(), nullptr);
             EXPECT_NE(d.ui.m_drag_obj, first);
         }},
        {"an end after clear_all runs only its handler",
         [](dragging& d) {
             d.add_drag([&d] { return d.tmpl; });
             d.mouse(on_icon, +1);
             d.mouse(on_icon + glm::vec2(40, 0));
             // Called with the button still down, so the copy goes while the pointer is still
             // dragging and the release comes later.
             d.ui.clear_all();
             d.g.frames(1);
             EXPECT_EQ(d.ui.m_drag_obj.get(), nullptr);
             d.mouse(on_icon + glm::vec2(60, 0), -1);
             EXPECT_EQ(d.heard.back(), "end");
             EXPECT_FALSE(d.copy_at_end);
         }},
        {"off the camera's screen the copy stays where it was",
         [](dragging& d) {
             d.add_drag([&d] { return d.tmpl; });
             d.mouse(on_icon, +1);
             d.mouse(on_icon + glm::vec2(40, 0));
             const glm::vec2 at = d.ui.GetDragLocalPos();
             // An x of -20 lies left of the screen and gives no position on the root. The drag
             // event is still heard, but the copy keeps its last place.
             d.mouse({-20, 130});
             EXPECT_EQ(d.ui.GetDragLocalPos(), at);
             EXPECT_EQ(d.heard.back(), "drag");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case begins with a new world, so a pressed button or a copy from one fault cannot
        // reach the next.
        dragging d;
        c.run(d);
    }
}

}  // namespace
