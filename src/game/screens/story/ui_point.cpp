/*
 * Places the guide pointer over a real button and passes the press on to it. show_point() finds
 * the button by path, and Init() activates it, measures it on screen, fits the square or the
 * circle over it and moves the icon to its centre. Pressing the highlight clicks the real button,
 * hides the overlay and then calls the stored continuation. Sizing has to come before moving,
 * because move_to() works from the rect's present centre.
 */
#include "game/screens/story/ui_point.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "game/core/sys.h"
#include "game/screens/story/ui_skip_story.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_point> registration{"ui_point"};

namespace {

glm::vec2 centre(const engine::rect& r) {
    const engine::rectangle s = r.screen_rect();
    return s.min + s.size * 0.5f;
}

// Moves the object's rect so that its centre sits on `point` (screen pixels).
void move_to(engine::object* o, glm::vec2 point) {
    auto* r = o ? o->get_component<engine::rect>() : nullptr;
    // Shifts by the gap between the two centres: from (100, 50) to (130, 40) the anchored position
    // changes by (30, -10).
    if (r) r->set_anchored_position(r->anchored_position() + point - centre(*r));
}

engine::object* frame_of(const engine::weak<engine::button>& b) { return b ? b->owner().parent() : nullptr; }

void set_shown(engine::object* o, bool on) {
    if (o) o->set_active(on);
}

}  // namespace

glm::vec3 combined_scale(const engine::object& target, const engine::object* ui_root) {
    glm::vec3 scale{1.0f};
    // Stops at the object whose parent is ui_root. With a null ui_root that is the topmost object,
    // so its scale is left out too. A button at 0.5 in a panel at 2 gives 1.
    for (const engine::object* o = &target; o && o != ui_root && o->parent() != ui_root; o = o->parent())
        scale *= o->get_transform().local_scale();
    return scale;
}

float circle_ratio(glm::vec2 target, glm::vec2 circle) {
    if (circle.x <= 0.0f || circle.y <= 0.0f) return 1.0f;
    // A 200 by 100 target over a 50 by 50 circle gives 200 / 50 = 4.
    return target.x > target.y ? target.x / circle.x : target.y / circle.y;
}

void ui_point::start() {
    // A handler beside the one ui_skip_story adds to the same button; it hides the overlay without
    // calling m_next.
    if (ui_skip_story* skip = m_skip.get())
        if (auto* b = skip->owner().get_component<engine::button>())
            b->on_click().add(*this, [this] { owner().set_active(false); });
}

void ui_point::Init(engine::button& target, e_point_type type, std::function<void()> next) {
    m_target = &target;
    m_type = type;
    m_next = std::move(next);
    engine::object* square = frame_of(m_button);
    engine::object* circle = frame_of(m_button1);
    set_shown(square, false);
    set_shown(circle, false);
    target.owner().set_active(true);
    const sys* root = sys::instance();
    const glm::vec3 scale = combined_scale(target.owner(), root ? root->m_ui_root.get() : nullptr);
    const auto* target_rect = target.owner().get_component<engine::rect>();
    const engine::rectangle area = target_rect ? target_rect->screen_rect() : engine::rectangle{};
    const glm::vec2 at = area.min + area.size * 0.5f;
    engine::button* highlight = nullptr;
    if (type == e_point_type::Square && m_button) {
        set_shown(square, true);
        highlight = m_button.get();
        if (auto* r = highlight->owner().get_component<engine::rect>()) r->set_size_delta(area.size);
        highlight->owner().get_transform().set_local_scale(scale);
        move_to(&highlight->owner(), at);
    } else if (type == e_point_type::Circle && m_button1 && circle) {
        set_shown(circle, true);
        highlight = m_button1.get();
        const auto* template_rect = highlight->owner().get_component<engine::rect>();
        const glm::vec2 template_size = template_rect ? template_rect->screen_rect().size : glm::vec2{0.0f};
        circle->get_transform().set_local_scale(scale * circle_ratio(area.size, template_size));
        move_to(circle, at);
    }
    move_to(owner().child("pointicon"), at);
    if (!highlight) {
        owner().set_active(true);
        return;
    }
    // Held weakly: if the real button is gone by the time of the press, its click is skipped and
    // the story still goes on.
    const engine::weak<engine::button> pressed(&target);
    // Drops the handler of the previous Init(), which would otherwise click the old target as
    // well.
    highlight->on_click().clear();
    highlight->on_click().add(*this, [this, pressed] {
        if (engine::button* real = pressed.get()) real->click();
        owner().set_active(false);
        if (m_next) {
            // Taken first: the story it resumes may point again.
            auto next = std::move(m_next);
            // A moved-from std::function has an unspecified value, so it is emptied here, before
            // next() can store a new one.
            m_next = nullptr;
            next();
        }
    });
    owner().set_active(true);
}

void ui_manager::show_point(const std::string& buttonpath, e_point_type type, std::function<void()> next) {
    engine::object* target = m_root ? m_root->find(buttonpath) : nullptr;
    engine::button* b = target ? target->get_component<engine::button>() : nullptr;
    if (!b) {
        engine::log::error("未找到" + buttonpath);
        return;
    }
    if (auto* pointer = opener<ui_point>("ui_point")) pointer->Init(*b, type, std::move(next));
}

}  // namespace game
