#include "engine/ui/pointer_dispatch.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/key_touch_table.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"

namespace engine {

namespace {

template <class T>
T* shown(const object& o) {
    T* c = o.get_component<T>();
    return c && c->is_active_and_enabled() ? c : nullptr;
}

bool takes_presses(const object& o) {
    return shown<image>(o) || shown<button>(o) || shown<slider>(o) || shown<joystick>(o);
}

bool reads_keys(const key_touch_table* table) { return table && table->is_active_and_enabled(); }

glm::vec2 centre_of(const rect& r) {
    const rectangle on_screen = r.screen_rect();
    return on_screen.min + on_screen.size * 0.5f;
}

bool contains(const rectangle& r, glm::vec2 p) {
    return p.x >= r.min.x && p.y >= r.min.y && p.x < r.max().x && p.y < r.max().y;
}

// Every shown rect in drawing order: the root rects of the top-level trees in creation order.
void collect_drawn(const object& o, std::vector<rect*>& out) {
    if (!o.active_self()) return;
    if (const rect* root = o.get_component<rect>()) {
        const std::vector<rect*> order = root->draw_order();
        out.insert(out.end(), order.begin(), order.end());
        return;
    }
    for (const auto& child : o.children()) collect_drawn(*child, out);
}

// The pressable widget on `o` or nearest above it; null when there is none or it is a button
// that is not interactable (it swallows the press).
widget* handler_of(const object& o) {
    for (const object* at = &o; at; at = at->parent()) {
        if (button* b = shown<button>(*at)) return b->interactable() ? b : nullptr;
        if (slider* s = shown<slider>(*at)) return s;
        if (joystick* j = shown<joystick>(*at)) return j;
    }
    return nullptr;
}

}  // namespace

pointer_dispatch::pointer_dispatch(world& w) : m_world(w), m_input(w.service<input>()) {}

widget* pointer_dispatch::target_at(glm::vec2 point) const {
    std::vector<rect*> drawn;
    for (const auto& top : m_world.roots()) collect_drawn(*top, drawn);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const object& o = (*it)->owner();
        if (takes_presses(o) && contains((*it)->screen_rect(), point)) return handler_of(o);
    }
    return nullptr;
}

void pointer_dispatch::begin_frame() {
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
    std::vector<pointer_id> lifted;
    for (const press& p : m_presses) {
        if (p.who.from != source::touch) continue;
        bool down = false;
        for (int i = 0; i < m_input.touch_count() && !down; ++i) down = m_input.get_touch(i).id == p.who.id;
        if (!down) lifted.push_back(p.who);
    }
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
    for (const weak<key_touch_table>& handle : tables) {
        key_touch_table* table = handle.get();
        for (std::size_t row = 0; reads_keys(table) && row < table->rows().size(); ++row) {
            const pointer_id who{source::key, static_cast<int>(row), handle};
            const key k = table->rows()[row].k;
            const bool down = m_input.get_key_down(k);
            if (down && !find(who)) {
                if (const rect* r = table->shown_rect(row))
                    begin(who, centre_of(*r));
                else
                    begin_empty(who);
            }
            if (m_input.get_key_up(k)) {
                if (press* p = find(who)) end(who, p->at);
            } else if (!down && m_input.get_key(k) && find(who)) {
                if (const rect* r = table->shown_rect(row)) move(who, centre_of(*r));
            }
        }
    }
}

pointer_dispatch::press* pointer_dispatch::find(const pointer_id& who) {
    auto it = std::find_if(m_presses.begin(), m_presses.end(), [&](const press& p) { return p.who == who; });
    return it == m_presses.end() ? nullptr : &*it;
}

void pointer_dispatch::begin(const pointer_id& who, glm::vec2 at) {
    widget* target = target_at(at);
    std::erase_if(m_presses, [&](const press& q) { return q.who == who; });
    m_presses.push_back({who, weak<widget>(target), at, dynamic_cast<joystick*>(target) != nullptr});
    follow(m_presses.back());
}

void pointer_dispatch::begin_empty(const pointer_id& who) {
    m_presses.push_back({who, nullptr, glm::vec2(0.0f)});
}

void pointer_dispatch::move(const pointer_id& who, glm::vec2 at) {
    if (press* p = find(who)) {
        p->at = at;
        follow(*p);
    }
}

void pointer_dispatch::follow(press& p) {
    widget* target = p.target.get();
    const rect* own = target ? target->owner().get_component<rect>() : nullptr;
    if (!own) return;
    const rectangle r = own->screen_rect();
    if (auto* s = dynamic_cast<slider*>(target)) {
        const float along = r.size.x > 0.0f ? std::clamp((p.at.x - r.min.x) / r.size.x, 0.0f, 1.0f) : 0.0f;
        s->set_value(s->min_value() + (s->max_value() - s->min_value()) * along);
    } else if (dynamic_cast<joystick*>(target)) {
        const float radius = 0.5f * std::min(r.size.x, r.size.y);
        if (radius > 0.0f) m_input.set_joystick((p.at - centre_of(*own)) / radius);
    }
}

void pointer_dispatch::end(const pointer_id& who, glm::vec2 at) {
    press* p = find(who);
    if (!p) return;
    p->at = at;
    follow(*p);
    widget* target = p->target.get();
    drop_target(*p);
    std::erase_if(m_presses, [&](const press& q) { return q.who == who; });
    // The click comes last: its listeners may change anything, the presses included.
    if (auto* b = dynamic_cast<button*>(target); b && target_at(at) == b) b->click();
}

void pointer_dispatch::drop_target(press& p) {
    if (p.drives_joystick) m_input.set_joystick(glm::vec2(0.0f));
    p.drives_joystick = false;
    p.target.reset();
}

void pointer_dispatch::cancel() {
    for (press& p : m_presses) drop_target(p);
}

void pointer_dispatch::add(key_touch_table& table) {
    const weak<key_touch_table> handle(&table);
    if (std::find(m_tables.begin(), m_tables.end(), handle) == m_tables.end()) m_tables.push_back(handle);
}

void pointer_dispatch::remove(key_touch_table& table) { std::erase(m_tables, weak<key_touch_table>(&table)); }

}  // namespace engine
