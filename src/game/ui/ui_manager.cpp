/*
 * Finds screens by path under m_root and keeps the open ones on a stack whose top is the visible
 * one: show() covers the top, hide() uncovers the one below. Popups, dialogs and masks are
 * switched directly and never enter the stack. Queued actions run from update() while "main_gui"
 * is on top, and a drag moves one temporary copy of an object, held in m_drag_obj.
 */
#include "game/ui/ui_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/fx/particle_emitter.h"
#include "engine/services/platform_services.h"
#include "engine/store/kv_store.h"
#include "engine/assets/instantiate.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/enums.h"
#include "game/data/game_data.h"
#include "game/data/number_format.h"
#include "game/ui/inpc_talk.h"
#include "game/ui/ui_defeated.h"
#include "game/ui/ui_double_select.h"
#include "game/ui/ui_fade.h"
#include "game/ui/ui_levelup.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_manager> registration{"ui_manager"};

// Logs a failed lookup itself, so callers only need to test for null. Paths are relative to m_root
// and may be nested, as in "ui_others/ui_story".
engine::object* ui_manager::screen(std::string_view path) const {
    engine::object* found = m_root ? m_root->find(path) : nullptr;
    if (!found) engine::log::error("uiNameError " + std::string(path));
    return found;
}

engine::object* ui_manager::switch_on(std::string_view path) const {
    engine::object* found = screen(path);
    if (found) found->set_active(true);
    return found;
}

bool ui_manager::show_login() { return switch_on("ui_login") != nullptr; }

// Drops destroyed screens off the end of the stack first. After a non-null result the last entry
// is that live screen, which hide() relies on when it pops.
engine::object* ui_manager::top_screen() {
    while (!m_ui_stask.empty() && !m_ui_stask.back()) m_ui_stask.pop_back();
    return m_ui_stask.empty() ? nullptr : m_ui_stask.back().get();
}

// A name that is not found changes nothing: the current screen stays on and the stack is
// untouched.
void ui_manager::show(const std::string& name) {
    engine::object* next = screen(name);
    if (!next) return;
    // Must come before the push, after which top_screen would return the new screen. With main_gui
    // open, showing ui_handbook switches main_gui off and leaves the stack main_gui, ui_handbook.
    if (engine::object* top = top_screen()) top->set_active(false);
    m_ui_stask.emplace_back(next);
    next->set_active(true);
    auto& store = get_world().service<engine::kv_store>();
    const std::string key = "first_open_" + name;
    // Marks the first opening of a screen that has a UI guide story. A screen without such a row
    // gets no key, so a row added later still counts as a first opening.
    if (!store.has_key(key) &&
        game_data::instance().get_t_guidestory(static_cast<std::int32_t>(e_story_type::UI), name))
        store.set_string(key, "");
}

// Picks a tab only: it neither switches the screen on nor pushes it. The first component
// implementing INpcTalk decides the result.
bool ui_manager::show(const std::string& name, std::int32_t index) {
    engine::object* target = screen(name);
    if (!target) return false;
    for (engine::component* c : target->get_components<engine::component>())
        if (auto* talk = dynamic_cast<INpcTalk*>(c)) return talk->show_tab(index);
    engine::log::error("uiNameError " + name + " has no tabs");
    return false;
}

void ui_manager::hide() {
    engine::object* top = top_screen();
    if (!top) return;
    m_ui_stask.pop_back();
    top->set_active(false);
    // The lookup runs again after the pop, so destroyed screens below are skipped and the next
    // live one comes back.
    if (engine::object* under = top_screen()) under->set_active(true);
}

// Closes the whole stack without uncovering anything, so no stacked screen is on until the next
// show().
void ui_manager::hide_ui() {
    for (const auto& s : m_ui_stask)
        if (engine::object* o = s.get()) o->set_active(false);
    m_ui_stask.clear();
}

// Being const, this does not prune the stack: a destroyed last entry gives false even with a live
// screen beneath. The comparison uses the object's own name, not the path given to show().
bool ui_manager::is_open(std::string_view name) const {
    const engine::object* top = m_ui_stask.empty() ? nullptr : m_ui_stask.back().get();
    return top && top->name() == name;
}

void ui_manager::next_ui(std::function<void()> action) { m_ui_queue.push_back(std::move(action)); }

void ui_manager::set_mask(bool cannot_operate) {
    if (engine::object* mask = screen("mask_enabled")) mask->set_active(cannot_operate);
}

void ui_manager::black_to(float seconds) {
    if (engine::object* mask = switch_on("mask_black"))
        if (auto* fade = mask->get_component<ui_fade>()) fade->fade_in(seconds);
}

void ui_manager::black_from(float seconds) {
    // ui_fade::fade_out does not switch its object on, so the mask is switched on here first; the
    // fade starts from the alpha the mask last had.
    if (engine::object* mask = switch_on("mask_black"))
        if (auto* fade = mask->get_component<ui_fade>()) fade->fade_out(seconds);
}

void ui_manager::show_main_gui() {
    // Without this check an open main_gui would be switched off and on again.
    if (is_open("main_gui")) return;
    hide_ui();
    show("main_gui");
}

namespace {

// Accepts null so that a failed screen() lookup can be passed straight in. The parent itself keeps
// its state.
void switch_off_children(engine::object* parent) {
    if (!parent) return;
    for (const auto& child : parent->children()) child->set_active(false);
}

}  // namespace

void ui_manager::hide_others_ui() { switch_off_children(screen("ui_others")); }

void ui_manager::hide_detailed() { switch_off_children(screen("ui_detailed")); }

// Clears popups, the confirm dialog, the drag copy and the defeat screen; the screen stack and the
// queued actions are left alone.
void ui_manager::clear_all() {
    hide_confirm();
    hide_detailed();
    hide_others_ui();
    if (engine::object* copy = m_drag_obj.get()) get_world().destroy(*copy);
    m_drag_obj.reset();
    if (engine::object* defeat = screen("ui_defeated")) defeat->set_active(false);
}

void ui_manager::AddEventTriggerFun(engine::event_trigger& trigger, engine::event_trigger_type type,
                                    std::function<void(const engine::pointer_event_data&)> action) {
    trigger.add_entry(type).callback.add(*this, std::move(action));
}

// Nothing is copied at registration: InitCloneObj is called at the start of each drag to name the
// template. An event trigger already on the object is reused.
void ui_manager::AddDrag(engine::object& obj, std::function<engine::object*()> InitCloneObj,
                         std::function<void()> BeginDrag, std::function<void()> OnDrag,
                         std::function<void()> EndDrag) {
    auto* trigger = obj.get_component<engine::event_trigger>();
    if (!trigger) trigger = &obj.add_component<engine::event_trigger>();
    // Whether the drag under way made a copy: one that could not does nothing until its end.
    auto live = std::make_shared<bool>(false);
    using engine::event_trigger_type;
    // The parameters hide the methods of the same names, so the methods are reached through
    // `this->`.
    AddEventTriggerFun(*trigger, event_trigger_type::begin_drag,
                       [this, live, InitCloneObj = std::move(InitCloneObj), BeginDrag](const auto&) {
                           *live = this->BeginDrag(InitCloneObj ? InitCloneObj() : nullptr, BeginDrag);
                       });
    AddEventTriggerFun(*trigger, event_trigger_type::drag, [this, live, OnDrag](const auto& e) {
        if (*live) this->OnDrag(e.position, OnDrag);
    });
    AddEventTriggerFun(*trigger, event_trigger_type::end_drag, [this, live, EndDrag](const auto&) {
        // A drag that made no copy skips the caller's EndDrag too, not only its OnDrag.
        if (*live) this->EndDrag(EndDrag);
        *live = false;
    });
}

// Returns true once a copy exists; AddDrag keeps that result to decide whether the later events
// count.
bool ui_manager::BeginDrag(engine::object* cloneObj, const std::function<void()>& action) {
    if (!cloneObj || !m_root) {
        engine::log::error("drag: nothing to drag (no template object)");
        return false;
    }
    // m_drag_obj holds a single copy, so one left by an unfinished drag must go before the handle
    // is overwritten.
    if (engine::object* earlier = m_drag_obj.get()) get_world().destroy(*earlier);
    engine::object& copy = engine::instantiate(*cloneObj, m_root.get());
    copy.get_transform().set_local_scale(glm::vec3(1.0f));
    // Anchoring the copy at the root's pivot makes anchored position zero mean that pivot, the
    // origin OnDrag calculates from.
    if (auto* r = copy.get_component<engine::rect>()) {
        const auto* root_rect = m_root->get_component<engine::rect>();
        const glm::vec2 pivot = root_rect ? root_rect->pivot() : glm::vec2(0.5f);
        r->set_anchor_min(pivot);
        r->set_anchor_max(pivot);
        r->set_anchored_position(glm::vec2(0.0f));
    }
    // The template may be switched off, so the copy is switched on explicitly.
    copy.set_active(true);
    m_drag_obj = engine::weak<engine::object>(&copy);
    m_drag_start = true;
    // Runs after m_drag_obj is set, so the action can already use the copy.
    if (action) action();
    return true;
}

void ui_manager::OnDrag(glm::vec2 pointer, const std::function<void()>& action) {
    engine::object* copy = m_drag_obj.get();
    const engine::camera* cam = m_ui_cam.get();
    const auto* root_rect = m_root ? m_root->get_component<engine::rect>() : nullptr;
    auto* r = copy ? copy->get_component<engine::rect>() : nullptr;
    if (r && cam && root_rect) {
        const glm::vec2 pixels = cam->pixel_size();
        // Off the camera's screen the pointer has no point on the root: the copy stays.
        if (pointer.x >= 0.0f && pointer.y >= 0.0f && pointer.x <= pixels.x && pointer.y <= pixels.y) {
            const glm::vec2 size = root_rect->rect_in_parent().size;
            // Pointer pixels become a fraction of the screen, then root units measured from the
            // pivot. With a 1920x1080 camera and a 1280x720 root pivoted at its centre, pointer
            // (1440, 540) gives (960, 360) minus (640, 360), that is (320, 0).
            r->set_anchored_position(pointer / pixels * size - size * root_rect->pivot());
        }
    }
    // Recorded once per drag, after the move above, so the start is where the first drag event put
    // the copy rather than the zero set by BeginDrag.
    if (copy && m_drag_start) {
        m_drag_start_pos = GetDragLocalPos();
        m_drag_start = false;
    }
    if (action) action();
}

void ui_manager::EndDrag(const std::function<void()>& action) {
    // The action comes first because it may still need the copy or GetDragLocalPos, which gives
    // zero once the copy is gone.
    if (action) action();
    if (engine::object* copy = m_drag_obj.get()) get_world().destroy(*copy);
    m_drag_obj.reset();
}

glm::vec2 ui_manager::GetDragLocalPos() const {
    const engine::object* copy = m_drag_obj.get();
    const auto* r = copy ? copy->get_component<engine::rect>() : nullptr;
    return r ? r->anchored_position() : glm::vec2(0.0f);
}

std::string ui_manager::set_atttext(float value, e_unit_attribute attr) {
    const auto& shows = game_data::instance().m_attr_shows;
    // Attributes count from 1 and rows from 0, so attribute 1 reads row 0. Attribute 0 gives -1,
    // which wraps to a huge unsigned number and fails the bounds check below.
    const auto row = static_cast<std::size_t>(static_cast<std::int32_t>(attr) - 1);
    if (row < shows.size())
        if (auto text = format_number(value, shows[row].m_form)) return *text;
    // Reached for a missing row and also for a row whose form format_number does not accept; the
    // value is then shown with "F0".
    engine::log::error("set_atttext: no display row for attribute " + std::to_string(static_cast<int>(attr)));
    return *format_number(value, "F0");
}

void ui_manager::switch_Easer(engine::object& root, bool on) {
    // Tweens that are disabled or on inactive objects are passed over, so they keep their state
    // whichever way `on` goes.
    for (engine::tween_animation* t : root.get_components_in_children<engine::tween_animation>())
        if (t->is_active_and_enabled()) on ? t->play() : t->pause();
}

void ui_manager::play_effect(engine::object& root, bool play) {
    // The same filter applies when stopping: an inactive emitter is not told to stop.
    for (engine::particle_emitter* e : root.get_components_in_children<engine::particle_emitter>())
        if (e->is_active_and_enabled()) play ? e->play() : e->stop();
}

void ui_manager::show_defeated(e_defeated_reason reason) {
    // The screen is switched on by ui_defeated::init, after the reason is stored.
    if (auto* defeat = opener<ui_defeated>("ui_defeated")) defeat->init(reason);
}

void ui_manager::quit_game(const std::string& title, const std::string& des) {
    engine::object* panel = switch_on("ui_quit_game");
    if (!panel) return;
    set_child_text(*panel, "title/name", title);
    set_child_text(*panel, "des", des);
    auto* b = child_widget<engine::button>(*panel, "Button");
    if (!b) return;
    // The panel is reused, so without clearing, each earlier call would leave another quit handler
    // on the button.
    b->on_click().clear();
    b->on_click().add(*this, [] {
        if (sys* root = sys::instance()) root->quit_game();
    });
}

void ui_manager::show_net_error() { switch_on("ui_net_error"); }

void ui_manager::hide_net_error() {
    if (engine::object* panel = screen("ui_net_error")) panel->set_active(false);
}

void ui_manager::show_levelup(std::int32_t pre, std::int32_t now) {
    if (auto* levelup = opener<ui_levelup>("ui_others/ui_levelup")) levelup->init(pre, now);
}

namespace {

// A null panel passes quietly, since its lookup has been logged where it matters; only a panel
// without the component is reported here.
ui_double_select* dialog_of(engine::object* panel) {
    ui_double_select* d = panel ? panel->get_component<ui_double_select>() : nullptr;
    if (panel && !d) engine::log::error("ui_double_select has no dialog component");
    return d;
}

}  // namespace

// The other overloads all end here. Every field of the dialog is overwritten, so nothing of an
// earlier use remains; an action still waiting there is dropped without running.
void ui_manager::show_confirm_normal(const std::string& title, const std::string& des,
                                     std::function<void()> ok, const std::string& ok_text,
                                     const std::string& close_text) {
    ui_double_select* d = dialog_of(switch_on("ui_double_select"));
    if (!d) return;
    d->m_title = title;
    d->m_des = des;
    d->m_ok_text = ok_text;
    d->m_close_text = close_text;
    // Keeps the price of an earlier purchase dialog from showing on a plain one.
    d->m_price_item = d->m_price_num = 0;
    d->m_ok = std::move(ok);
}

void ui_manager::show_confirm_normal(const std::function<std::string()>& title,
                                     const std::function<std::string()>& des, std::int32_t price_item,
                                     std::int32_t price_num, std::function<void()> ok) {
    // The title and text functions are called once, at opening; an empty function gives an empty
    // text.
    show_confirm_normal(title ? title() : std::string(), des ? des() : std::string(), std::move(ok), "", "");
    // The price is written after the call above, which resets it to zero. The plain find avoids
    // logging a missing dialog a second time.
    if (ui_double_select* d = dialog_of(m_root ? m_root->find("ui_double_select") : nullptr)) {
        d->m_price_item = price_item;
        d->m_price_num = price_num;
    }
}

void ui_manager::show_confirm_normal(const std::string& des, std::function<void()> ok) {
    show_confirm_normal("", des, std::move(ok), "", "");
}

void ui_manager::show_confirm_normal(const std::function<std::string()>& title,
                                     const std::function<std::string()>& des, std::function<void()> ok,
                                     const std::string& ok_text, const std::string& close_text) {
    show_confirm_normal(title ? title() : std::string(), des ? des() : std::string(), std::move(ok), ok_text,
                        close_text);
}

void ui_manager::hide_confirm() {
    // close() also discards the waiting confirm action, so it cannot run later.
    if (ui_double_select* d = dialog_of(screen("ui_double_select"))) d->close();
    if (engine::object* buy = screen("ui_others/ui_confirm_buy")) buy->set_active(false);
}

void ui_manager::show_advise() {
    auto& data = game_data::instance();
    // The dialog keeps the action until it is answered, so the action holds the manager weakly and
    // does nothing if it is gone by then.
    const engine::weak<ui_manager> self(this);
    show_confirm_normal(
        "", data.get_t_language("t_localization_257"),
        [self] {
            if (!self) return;
            self->get_world().service<engine::platform_services>().open_store_page(
                "market://details?id=" + game_data::instance().appid, "");
        },
        "", "");
}

void ui_manager::show_story(bool shown) {
    if (engine::object* panel = screen("ui_others/ui_story")) panel->set_active(shown);
}

// Switched on outside the stack, so hide() does not close it and the screen beneath stays on.
void ui_manager::show_win() { switch_on("ui_win"); }

void ui_manager::show_buy_card() { switch_on("ui_others/ui_buy_card"); }

// Without this registration message() receives nothing from the bus; on_destroy removes it so the
// bus keeps no pointer to a dead manager.
void ui_manager::start() {
    if (auto* bus = cmessage_center::instance()) bus->add_handle(this);
}

void ui_manager::on_destroy() {
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void ui_manager::update() {
    // At most one action runs per update. If it opens a screen, main_gui is no longer on top and
    // the rest wait until it is again; m_wait_ui holds them back as well.
    if (m_wait_ui || !is_open("main_gui") || m_ui_queue.empty()) return;
    // Taken off first: the action may queue more.
    std::function<void()> action = std::move(m_ui_queue.front());
    m_ui_queue.pop_front();
    if (action) action();
}

// Entering a dungeon discards the queued actions unrun. The two mask messages fade the black mask
// in or out over one second.
void ui_manager::message(s_message& msg) {
    if (msg.m_type == "enter_dungeon")
        m_ui_queue.clear();
    else if (msg.m_type == "mask_black_to")
        black_to(1.0f);
    else if (msg.m_type == "mask_black_from")
        black_from(1.0f);
}

// Null when there is no root object or it has no living screen manager, so callers must test the
// result.
ui_manager* screens() {
    const sys* root = sys::instance();
    return root ? root->m_ui_manager.get() : nullptr;
}

}  // namespace game
