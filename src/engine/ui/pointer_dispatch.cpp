/*
 * Turns the mouse, touches, table keys and the wheel into presses on widgets and drags of views
 * and triggers. begin_frame detaches hidden widgets from their presses, then polls the sources in
 * turn, and these call begin, move and end with a pointer's id. begin asks reach_at what lies
 * under the point and records it in m_presses as weak handles; follow drives sliders, the joystick
 * and drags; end closes the drag, forgets the press and only then sends the up and the click.
 * Listeners may change m_presses, so presses are found again by id after callbacks.
 */
#include "engine/ui/pointer_dispatch.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/drawn_rects.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/key_touch_table.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {

template <class T>
T* shown(const object& o) {
    T* c = o.get_component<T>();
    return c && c->is_active_and_enabled() ? c : nullptr;
}

bool takes_presses(const object& o) {
    return shown<image>(o) || shown<raw_image>(o) || shown<button>(o) || shown<toggle>(o) ||
           shown<input_field>(o) || shown<slider>(o) || shown<joystick>(o);
}

// Accepts null, which is what the handle of a destroyed table gives.
bool reads_keys(const key_touch_table* table) { return table && table->is_active_and_enabled(); }

glm::vec2 centre_of(const rect& r) {
    const rectangle on_screen = r.screen_rect();
    return on_screen.min + on_screen.size * 0.5f;
}

bool pressable(const event_trigger* t) {
    return t && (t->handles(event_trigger_type::pointer_down) || t->handles(event_trigger_type::pointer_up) ||
                 t->handles(event_trigger_type::pointer_click));
}

// Whether `at` has a shown T; it takes the press when interactable, else swallows it.
template <class T>
bool take(const object& at, widget*& target) {
    T* w = shown<T>(at);
    if (!w) return false;
    target = w->interactable() ? w : nullptr;
    return true;
}

}  // namespace

pointer_dispatch::pointer_dispatch(world& w) : m_world(w), m_input(w.service<input>()) {}

const object* pointer_dispatch::hit_at(glm::vec2 point, bool& interactable) const {
    std::vector<drawn_rect> drawn;
    for (const auto& top : m_world.roots()) collect_drawn(*top, drawn);
    // Walked from the back, since what is drawn last lies on top. Objects without a widget that
    // takes presses are passed over, so a plain text does not block the button below it.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const object& o = it->r->owner();
        if (it->raycast && takes_presses(o) && contains(intersect(it->box, it->seen), point)) {
            interactable = it->interactable;
            return &o;
        }
    }
    return nullptr;
}

// Walks up from the hit object twice, once for the press and once for the drag. The two may stop
// at different ancestors: a button inside a scroll view takes the press while the view takes the
// drag.
pointer_dispatch::reach pointer_dispatch::reach_at(glm::vec2 point) const {
    bool interactable = true;
    const object* hit = hit_at(point, interactable);
    reach r;
    // The topmost hit decides even when its group is not interactable: the reach is then empty and
    // nothing beneath it is tried.
    if (!hit || !interactable) return r;
    // The press: the nearest widget that takes one; a widget that is not interactable swallows it.
    for (const object* at = hit; at; at = at->parent()) {
        if (take<button>(*at, r.target) || take<toggle>(*at, r.target) || take<input_field>(*at, r.target)) break;
        if (slider* s = shown<slider>(*at)) {
            r.target = s;
            break;
        }
        if (joystick* j = shown<joystick>(*at)) {
            r.target = j;
            break;
        }
        if (event_trigger* t = shown<event_trigger>(*at); pressable(t)) {
            r.trigger = t;
            break;
        }
    }
    // These two use the pointer's movement themselves, so a scroll view around them must not drag
    // along.
    if (dynamic_cast<slider*>(r.target) || dynamic_cast<joystick*>(r.target)) return r;
    for (const object* at = hit; at; at = at->parent()) {
        // Tested before the view, so on an object with both the trigger gets the drag.
        if (event_trigger* t = shown<event_trigger>(*at); t && t->handles_drag()) {
            r.drag_trigger = t;
            break;
        }
        if (scroll_view* v = shown<scroll_view>(*at)) {
            r.drag_view = v;
            break;
        }
    }
    return r;
}

void pointer_dispatch::begin_frame() {
    // The press stays listed without its widget, so a drag it carries goes on and its release is
    // still matched.
    for (press& p : m_presses)
        if (widget* w = p.target.get(); w && !w->is_active_and_enabled()) drop_target(p);
    // A key table hidden or gone takes its keys' presses with it: their releases are not read.
    for (press& p : m_presses)
        if (p.who.from == source::key && !reads_keys(p.who.table.get())) drop_target(p);
    std::erase_if(m_presses,
                  [](const press& p) { return p.who.from == source::key && !reads_keys(p.who.table.get()); });
    dispatch_mouse();
    dispatch_touches();
    dispatch_keys();
    dispatch_wheel();
}

void pointer_dispatch::dispatch_wheel() {
    const float turns = m_input.mouse_wheel();
    if (turns == 0.0f) return;
    // The wheel goes to the view a drag would move, so over a slider or a trigger that takes drags
    // it scrolls nothing.
    if (scroll_view* view = reach_at(m_input.mouse_position()).drag_view) view->scroll(turns);
}

void pointer_dispatch::dispatch_mouse() {
    const pointer_id mouse{source::mouse, 0, nullptr};
    const glm::vec2 at = m_input.mouse_position();
    const bool down = m_input.get_mouse_button_down(mouse_button::left);
    const bool up = m_input.get_mouse_button_up(mouse_button::left);
    const bool held = m_input.get_mouse_button(mouse_button::left);
    if (up && held) {  // released and pressed again within the frame
        end(mouse, at);
        begin(mouse, at);
    } else if (down) {
        begin(mouse, at);
        if (up) end(mouse, at);  // a tap within one frame
    } else if (up) {
        end(mouse, at);
    } else if (held) {
        move(mouse, at);
    }
}

void pointer_dispatch::dispatch_touches() {
    // Collected first, because end erases from m_presses and would upset the loop over it.
    std::vector<pointer_id> lifted;
    for (const press& p : m_presses) {
        if (p.who.from != source::touch) continue;
        bool down = false;
        for (int i = 0; i < m_input.touch_count() && !down; ++i) down = m_input.get_touch(i).id == p.who.id;
        if (!down) lifted.push_back(p.who);
    }
    // A lifted touch no longer reports a position, so it ends where it was last seen. It is looked
    // up again, as the listeners of an earlier end may have changed the list.
    for (const pointer_id& who : lifted)
        if (const press* p = find(who)) end(who, p->at);
    for (int i = 0; i < m_input.touch_count(); ++i) {
        const touch t = m_input.get_touch(i);
        const pointer_id who{source::touch, t.id, nullptr};
        if (find(who))
            move(who, t.position);
        else
            begin(who, t.position);
    }
}

void pointer_dispatch::dispatch_keys() {
    std::erase_if(m_tables, [](const weak<key_touch_table>& t) { return !t; });
    // Copied: a click may hide or show a table. Destroys wait for the frame's end, so every
    // table read here stays.
    const std::vector<weak<key_touch_table>> tables = m_tables;
    // Keys typed into a field press nothing; a key held from before still lifts.
    const input_field* editing = m_focus.get();
    const bool typing = editing && editing->editing();
    for (const weak<key_touch_table>& handle : tables) {
        key_touch_table* table = handle.get();
        // The table is tested again for each row: a click sent by one row may hide it or load
        // other rows.
        for (std::size_t row = 0; reads_keys(table) && row < table->rows().size(); ++row) {
            // The row index is the id, and the handle keeps equal rows of different tables apart.
            const pointer_id who{source::key, static_cast<int>(row), handle};
            const key k = table->rows()[row].k;
            const bool down = m_input.get_key_down(k);
            if (down && !typing && !find(who)) {
                if (const rect* r = table->shown_rect(row))
                    begin(who, centre_of(*r));
                else
                    begin_empty(who);
            }
            // Tested apart from the press above, so a key tapped within one frame begins and ends
            // in the same pass.
            if (m_input.get_key_up(k)) {
                if (press* p = find(who)) end(who, p->at);
            } else if (!down && m_input.get_key(k) && find(who)) {
                // The centre is read anew each frame, so the press keeps to a rect that moves;
                // while the rect is hidden the press stays put.
                if (const rect* r = table->shown_rect(row)) move(who, centre_of(*r));
            }
        }
    }
}

// The pointer holds only until m_presses changes, so look the press up again after anything that
// may run listeners.
pointer_dispatch::press* pointer_dispatch::find(const pointer_id& who) {
    auto it = std::find_if(m_presses.begin(), m_presses.end(), [&](const press& p) { return p.who == who; });
    return it == m_presses.end() ? nullptr : &*it;
}

void pointer_dispatch::begin(const pointer_id& who, glm::vec2 at) {
    const reach r = reach_at(at);
    // A leftover press of the same pointer is replaced, since find returns only the first match.
    std::erase_if(m_presses, [&](const press& q) { return q.who == who; });
    press p;
    p.who = who;
    p.target = weak<widget>(r.target);
    p.trigger = weak<event_trigger>(r.trigger);
    p.drag_view = weak<scroll_view>(r.drag_view);
    p.drag_trigger = weak<event_trigger>(r.drag_trigger);
    p.start = p.at = at;
    // Kept apart from the weak target, so the joystick can be zeroed even when its widget is
    // already gone.
    p.drives_joystick = dynamic_cast<joystick*>(r.target) != nullptr;
    m_presses.push_back(p);
    m_selected = weak<object>(r.target ? &r.target->owner() : r.trigger ? &r.trigger->owner() : nullptr);
    focus(r.target);
    if (r.trigger) r.trigger->send(event_trigger_type::pointer_down, {at, glm::vec2(0.0f), at});
    // Following at once makes a slider jump to the pressed point and the joystick lean without
    // waiting for a move. The press is looked up again because the listeners above may have
    // changed the list.
    if (press* begun = find(who)) follow(*begun, at);
}

void pointer_dispatch::focus(widget* target) {
    auto* field = dynamic_cast<input_field*>(target);
    // Pressing the field under edit keeps its edit open; another target, or none, ends it.
    if (input_field* editing = m_focus.get(); editing && editing != field) editing->end_edit();
    m_focus.reset();
    if (field && field->begin_edit()) m_focus = weak<input_field>(field);
}

// Holds a key's place with no widget, trigger or view, so its later moves and its release reach
// nothing.
void pointer_dispatch::begin_empty(const pointer_id& who) {
    m_selected.reset();
    m_presses.push_back({who, nullptr, nullptr, nullptr, nullptr, glm::vec2(0.0f), glm::vec2(0.0f)});
}

void pointer_dispatch::move(const pointer_id& who, glm::vec2 at) {
    if (press* p = find(who)) {
        const glm::vec2 from = p->at;
        p->at = at;
        follow(*p, from);
    }
}

void pointer_dispatch::follow(press& p, glm::vec2 from, bool may_begin_drag) {
    const glm::vec2 at = p.at;
    widget* target = p.target.get();
    const rect* own = target ? target->owner().get_component<rect>() : nullptr;
    if (own) {
        const rectangle r = own->screen_rect();
        if (auto* s = dynamic_cast<slider*>(target)) {
            // The pointer's share of the width: with the left edge at 100 and a width of 200, x
            // 150 gives 0.25, which on a range of 0 to 10 sets 2.5. Past the ends it is clamped,
            // and a zero width gives the minimum instead of a division by zero.
            const float along = r.size.x > 0.0f ? std::clamp((at.x - r.min.x) / r.size.x, 0.0f, 1.0f) : 0.0f;
            s->set_value(s->min_value() + (s->max_value() - s->min_value()) * along);
        } else if (dynamic_cast<joystick*>(target)) {
            const float radius = 0.5f * std::min(r.size.x, r.size.y);
            // Measured in radii from the centre: with a radius of 50, a pointer 25 pixels to the
            // right gives x 0.5.
            if (radius > 0.0f) m_input.set_joystick((at - centre_of(*own)) / radius);
        }
    }
    if (!p.drag_view && !p.drag_trigger) return;
    // Copied because p may dangle once the listeners have run.
    const pointer_id who = p.who;
    // The first move of a drag is all of it since the press: what is dragged keeps to the pointer.
    const pointer_event_data data{at, p.dragging ? at - from : at - p.start, p.start};
    if (!p.dragging) {
        // Small moves leave the press a possible click. With a threshold of 10, say, a press at x
        // 100 starts nothing at 104; at 112 the drag begins with a delta of 12, not 8.
        if (!may_begin_drag || glm::length(at - p.start) < drag_threshold) return;
        // Marked before the listeners run: if one cancels the presses, end_drag sees the mark and
        // sends the matching end.
        p.dragging = true;
        if (scroll_view* v = p.drag_view.get()) v->begin_drag();
        if (event_trigger* t = p.drag_trigger.get()) t->send(event_trigger_type::begin_drag, data);
    }
    if (data.delta == glm::vec2(0.0f)) return;
    // The begin's listeners may have ended or replaced the press.
    press* still = find(who);
    if (!still || !still->dragging) return;
    if (scroll_view* v = still->drag_view.get()) v->drag(data.delta);
    if (event_trigger* t = still->drag_trigger.get()) t->send(event_trigger_type::drag, data);
}

void pointer_dispatch::end(const pointer_id& who, glm::vec2 at) {
    press* p = find(who);
    if (!p) return;
    const glm::vec2 from = p->at;
    p->at = at;
    // A release is no drag's beginning.
    follow(*p, from, false);
    p = find(who);
    if (!p) return;
    // Read out now, since end_drag and drop_target reset the handles and the erase removes the
    // press.
    widget* target = p->target.get();
    event_trigger* trigger = p->trigger.get();
    const glm::vec2 start = p->start;
    const bool dragged = p->dragging;
    end_drag(*p);
    drop_target(*p);
    std::erase_if(m_presses, [&](const press& q) { return q.who == who; });
    // The up and the click come last: their listeners may change anything, the presses included.
    const reach over = reach_at(at);
    if (trigger) {
        // Held weakly across the up, whose listeners may do away with the trigger before the
        // click.
        const weak<event_trigger> kept(trigger);
        trigger->send(event_trigger_type::pointer_up, {at, glm::vec2(0.0f), start});
        if (event_trigger* t = kept.get(); t && !dragged && over.trigger == t)
            t->send(event_trigger_type::pointer_click, {at, glm::vec2(0.0f), start});
    }
    // A click needs a release over the same widget without a drag. A button that stopped being
    // interactable meanwhile is no longer the target found there, so it gets none.
    if (dragged || !target || over.target != target) return;
    if (auto* b = dynamic_cast<button*>(target)) b->click();
    if (auto* t = dynamic_cast<toggle*>(target)) t->click();
}

void pointer_dispatch::end_drag(press& p) {
    if (!p.dragging) return;
    // The mark and the handles are cleared before the calls below, so a listener that leads back
    // here cannot send a second end.
    p.dragging = false;
    scroll_view* v = p.drag_view.get();
    event_trigger* t = p.drag_trigger.get();
    const pointer_event_data data{p.at, glm::vec2(0.0f), p.start};
    p.drag_view.reset();
    p.drag_trigger.reset();
    if (v) v->end_drag();
    if (t) t->send(event_trigger_type::end_drag, data);
}

void pointer_dispatch::drop_target(press& p) {
    if (p.drives_joystick) m_input.set_joystick(glm::vec2(0.0f));
    p.drives_joystick = false;
    p.target.reset();
    p.trigger.reset();
}

void pointer_dispatch::cancel() {
    // Copied: a drag's end may change the presses.
    std::vector<press> ended = m_presses;
    // The presses stay listed but emptied: a finger still down is found and moved without effect,
    // instead of starting a new press on what lies under it.
    for (press& p : m_presses) {
        drop_target(p);
        p.dragging = false;
        p.drag_view.reset();
        p.drag_trigger.reset();
    }
    // The copies still have their drag marks and handles, so views and triggers hear the end of
    // each drag.
    for (press& p : ended) end_drag(p);
}

void pointer_dispatch::add(key_touch_table& table) {
    const weak<key_touch_table> handle(&table);
    // Adding a table twice keeps one entry, so its rows are not handled twice a frame.
    if (std::find(m_tables.begin(), m_tables.end(), handle) == m_tables.end()) m_tables.push_back(handle);
}

void pointer_dispatch::remove(key_touch_table& table) { std::erase(m_tables, weak<key_touch_table>(&table)); }

}  // namespace engine
