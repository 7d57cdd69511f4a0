/*
 * Keeps one entry on screen for each drop in the hero's pick list. Each update compares m_drops
 * with that list: entries whose drop died or left the list are destroyed, missing ones are
 * created, and the entries are placed again only if something changed. Drops, entries and the hero
 * are held by weak handles, so each is tested before use. Tapping an entry only asks the hero to
 * take the drop; the entry goes in a later update, once the pick list no longer holds it.
 */
#include "game/screens/hud/drop_list.h"

#include "engine/assets/instantiate.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "game/core/sys.h"
#include "game/profile/item.h"
#include "game/profile/item_drop.h"
#include "game/profile/player.h"
#include "game/ui/tweens.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<drop_list> registration{"drop_list"};

namespace {

// Null both when the unit is gone and when it has no unit_player, so callers need only one test.
unit_player* control_of(const engine::weak<unit_ex>& unit) {
    const unit_ex* u = unit.get();
    return u ? u->m_unit_player.get() : nullptr;
}

float width_of(const engine::object* o) {
    const engine::rect* r = o ? o->get_component<engine::rect>() : nullptr;
    return r ? r->rect_in_parent().size.x : 0.0f;
}

}  // namespace

void drop_list::on_enable() {
    // A live unit is kept, so enabling the list again does not look everything up a second time.
    if (m_unit) return;
    const sys* root = sys::instance();
    if (!root) return;
    if (const player* profile = root->m_player.get()) m_unit = profile->m_unit;
    if (const engine::object* ui = root->m_ui_root.get()) m_canvasTrans = ui->get_component<engine::rect>();
    m_main_cam = root->player_camera();
}

void drop_list::update() {
    unit_player* control = control_of(m_unit);
    if (!control) {
        // A list started before the hero binds the hero once there.
        on_enable();
        control = control_of(m_unit);
        if (!control) return;
    }
    const auto& waiting = control->m_drops;
    const auto listed = [&waiting](const item_drop* d) {
        for (const auto& w : waiting)
            if (w.get() == d) return true;
        return false;
    };
    bool removed = false;
    // Walks from the back. erase returns the element after the erased one, and the step back at
    // the top of the next round then lands on the one before it, so none is skipped or visited
    // twice.
    for (auto it = m_drops.end(); it != m_drops.begin();) {
        --it;
        // The handle is tested first because the key is a bare pointer: a new drop could come to
        // lie at the address of a dead one and match the list by address alone.
        if (it->second.first && listed(it->first)) continue;
        if (engine::object* entry = it->second.second.get()) get_world().destroy(*entry);
        it = m_drops.erase(it);
        removed = true;
    }
    bool added = false;
    for (const auto& w : waiting) {
        item_drop* d = w.get();
        // Also passes over dead handles and a drop that stands in the pick list twice.
        if (!d || m_drops.count(d)) continue;
        engine::object* entry = create_drop(*d);
        // Recorded even when create_drop returned null, so a missing template or root is not tried
        // again every frame for the same drop.
        m_drops[d] = {engine::weak<item_drop>(d), engine::weak<engine::object>(entry)};
        added = true;
    }
    if (added || removed) lay_out(waiting);
}

void drop_list::lay_out(const std::vector<engine::weak<item_drop>>& order) {
    // Entries stack from the top in the pick list's order.
    float y = 0.0f;
    for (const auto& w : order) {
        const auto it = m_drops.find(w.get());
        engine::object* entry = it == m_drops.end() ? nullptr : it->second.second.get();
        auto* r = entry ? entry->get_component<engine::rect>() : nullptr;
        if (!r) continue;
        // y falls by the height of each placed entry: heights 40 and 30 put the entries at 0 and
        // -40, and a third at -70. Entries without a rect take no room.
        r->set_anchored_position({0.0f, y});
        y -= r->rect_in_parent().size.y;
    }
}

engine::object* drop_list::create_drop(item_drop& drop) {
    const engine::object* tpl = m_sub.get();
    engine::object* root = owner().child("root");
    if (!tpl || !root) return nullptr;
    engine::object& entry = engine::instantiate(*tpl, root);
    entry.set_active(true);
    if (const item* shown = drop.m_item.get()) {
        if (engine::object* icon = entry.find("icon"))
            if (auto* picture = icon->get_component<engine::raw_image>())
                if (const auto asset = shown->get_icon(); asset && shown->m_t_item) picture->set_texture_asset(shown->m_t_item->m_icon);
        if (engine::object* name = entry.find("scroll/name")) {
            if (auto* label = name->get_component<engine::text>()) {
                label->set_text(shown->m_name());
                label->set_color(shown->get_quality_color());
            }
            // A name wider than its frame scrolls across it.
            const float room = width_of(name->parent()) - width_of(name);
            // room is the frame's width less the name's: a frame of 100 and a name of 160 give
            // -60, the x at which the scroll ends. A name that fits gives 0 or more and its tween
            // is not started here.
            if (room < 0.0f)
                if (engine::tween_animation* scroll = first_tween(*name)) {
                    scroll->set_end({room, 0.0f, 0.0f});
                    scroll->restart();
                }
        }
    }
    if (auto* tap = entry.get_component<engine::button>()) {
        // The entry can outlive its drop until the next update, so the tap holds a weak handle and
        // does nothing once the drop is gone.
        const engine::weak<item_drop> handle(&drop);
        tap->on_click().add(*this, [this, handle] {
            item_drop* d = handle.get();
            unit_player* control = control_of(m_unit);
            if (d && control) control->take_drop(*d);
        });
    }
    return &entry;
}

}  // namespace game
