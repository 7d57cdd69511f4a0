// The HUD's skill slots and quick bar.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "engine/ui/button.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/raw_image.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/data/tables/items.h"
#include "game/data/tables/units.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/screens/hud/main_gui.h"
#include "game/screens/icons/ui_icon_manager.h"
#include "game/screens/popups/detail_popups.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/core/unit_tips.h"
#include "game/units/hero/unit_player.h"

namespace game {

namespace {

constexpr std::int32_t uav_slot = 3;   // e_skill_slot::uav: stays with a broken weapon
constexpr std::size_t first_bag_cell = 7;  // the cells before hold the equipment

ui_manager* screens_of_root() {
    const sys* root = sys::instance();
    return root ? root->m_ui_manager.get() : nullptr;
}

// The whole of `field` as a number; nothing for anything else.
std::optional<std::int32_t> number(std::string_view field) {
    std::int32_t n = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), n);
    // Both tests are needed: from_chars reports success for "7x" after reading the 7, and only the
    // end position shows the rest. An empty field fails with an error, and "-1" is accepted.
    if (error != std::errc{} || end != field.data() + field.size()) return std::nullopt;
    return n;
}

// The row's first value as a whole number (a number with a fraction is cut), 0 without one.
std::int32_t first_value_as_int(const s_t_item* row) {
    if (!row || row->m_values.empty()) return 0;
    const std::string& text = row->m_values.front();
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The negated comparison also turns away NaN, for which a plain >= test would be false. The
    // bound keeps the cast in range, since casting a double that does not fit an int32 is
    // undefined. "12.9" gives 12, "3e9" gives 0.
    if (error != std::errc{} || !(std::abs(value) < 2147483647.0)) return 0;
    return static_cast<std::int32_t>(value);
}

}  // namespace

// ---- Skill slots -------------------------------------------------------------------------------

void main_gui::skill() {
    // The slots are rebuilt from nothing: the handles are dropped, the old icons removed and the
    // four slots hidden before the first skill is placed. A hero without data therefore leaves the
    // bar empty instead of showing old skills.
    m_skill_icons.clear();
    engine::object* slots = m_skills.get();
    ui_icon_manager* icons = ui_icon_manager::instance();
    if (!slots || !icons) return;
    icons->remove_child_icon(*slots);
    for (const char* slot : {"0", "1", "2", "3"})
        if (engine::object* o = slots->find(slot)) o->set_active(false);
    const unit_ex* u = m_unit.get();
    if (!u || !u->m_data) return;
    int counter = 0;
    for (const std::shared_ptr<game::skill>& s : u->m_data->m_skills) {
        const s_t_skill* row = s ? s->m_t_skill() : nullptr;
        // A skill gets an icon when it has a table row, is in use and its row names a slot above
        // 0.
        if (!row || !s->m_use || row->m_slot <= 0) continue;
        // The position is the count of icons placed so far, not the row's m_slot: skills whose
        // rows say 1 and 3 land in "0" and "1" with no gap. When a position is missing the counter
        // stays put, so each later skill that qualifies is logged and skipped too.
        engine::object* slot = slots->find(std::to_string(counter));
        engine::object* holder = slot ? slot->find("icon") : nullptr;
        if (!holder) {
            engine::log::error("main_gui: no slot " + std::to_string(counter) + " for skill " + std::to_string(row->m_id) +
                               "; skipped");
            continue;
        }
        engine::object* icon = icons->create_skill_icon(s);
        // The slot is still hidden here and the counter unchanged, so the next skill takes this
        // position.
        if (!icon) continue;
        slot->set_active(true);
        // The icon hangs two levels below its slot, under "icon"; hide_skill_icon climbs those
        // same two levels to find the slot again.
        icon->set_parent(holder);
        icon->get_transform().set_local_position(glm::vec3(0.0f));
        icon->get_transform().set_local_scale(glm::vec3(1.0f));
        if (auto* b = icon->get_component<engine::button>()) {
            const engine::weak<main_gui> self(this);
            // The button holds the skill weakly, so it does not keep alive a skill the hero has
            // dropped; the click then does nothing. The hero is also looked up at click time.
            const std::weak_ptr<game::skill> held = s;
            b->on_click().add(*this, [self, held] {
                main_gui* hud = self.get();
                unit_player* h = hud ? hud->m_unit_player.get() : nullptr;
                const std::shared_ptr<game::skill> released = held.lock();
                if (!h || !released) return;
                engine::log::info("hud: skill " + std::to_string(released->m_id));
                h->release_skill(released);
            });
        }
        m_skill_icons.emplace_back(icon->get_component<ui_skill_icon>());
        ++counter;
    }
    // The loop has switched the filled slots on, so the defense state is applied again; otherwise
    // a rebuild during the tip would bring the hidden skills back.
    hide_skill_icon(m_defense_tip);
}

// Works on the slots that skill() filled, through the icon handles it stored. Icons whose skill is
// gone are passed over, and so is the skill whose row says uav_slot, which keeps its visibility
// either way. The test uses the row's slot number, not the position on the bar.
void main_gui::hide_skill_icon(bool hide) {
    for (const auto& icon : m_skill_icons) {
        const ui_skill_icon* i = icon.get();
        const std::shared_ptr<game::skill> s = i ? i->m_skill.lock() : nullptr;
        const s_t_skill* row = s ? s->m_t_skill() : nullptr;
        if (!row || row->m_slot == uav_slot) continue;
        engine::object* holder = i->owner().parent();
        if (engine::object* slot = holder ? holder->parent() : nullptr) slot->set_active(!hide);
    }
}

void main_gui::set_defense_tip(bool on) {
    // Kept in the field because skill() reads it when it rebuilds the slots later.
    m_defense_tip = on;
    if (engine::object* back = child("ui_player_hp/block/block/back"))
        if (auto* tween = back->get_component<engine::tween_animation>()) {
            tween->restart();
            on ? tween->play() : tween->pause();
        }
    hide_skill_icon(on);
    show("fight/block", !on);
}

// ---- Quick bar ---------------------------------------------------------------------------------

void main_gui::init_quick_bar() {
    // Without a profile nothing is loaded and no button is wired, so this has to run once the hero
    // is there.
    player* p = profile();
    if (!p) return;
    const engine::kv_store& store = get_world().service<engine::kv_store>();
    if (store.has_key("quick_bar")) {
        const std::string text = store.get_string("quick_bar");
        std::vector<std::string_view> fields;
        // The stored text is slot|id pairs joined by the same bar. The <= lets a last empty field
        // through: "0|105|1|" splits into "0", "105", "1" and "". With min(), a missing bar ends
        // the field at the end of the text, and from then passes the size and stops the loop.
        for (std::size_t from = 0; from <= text.size();) {
            const std::size_t bar = std::min(text.find('|', from), text.size());
            // The fields are views into text, which has to outlive them and stay unchanged.
            fields.emplace_back(text.data() + from, bar - from);
            from = bar + 1;
        }
        // Takes two fields at a time; a last field without a partner, such as the empty one after
        // "0|105|", is ignored.
        for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
            if (fields[i].empty()) continue;
            const auto slot = number(fields[i]);
            const auto id = number(fields[i + 1]);
            if (!slot || !id) {
                // One bad pair costs just that pair; the others are still loaded.
                engine::log::error("quick_bar: pair " + std::to_string(i / 2) + " (\"" + std::string(fields[i]) + "|" +
                                   std::string(fields[i + 1]) + "\") is no number; skipped");
                continue;
            }
            // When a slot appears twice in the text, the later pair wins.
            p->m_quick_bar[*slot] = *id;
        }
    }
    // Draws what was just loaded, and also fills in the empty state of slots the store did not
    // mention.
    refresh_quick_bar();
    const engine::weak<main_gui> self(this);
    for (int i = 0; i < QUICKBAR_COUNT; ++i) {
        const std::string slot = "quickbar/" + std::to_string(i);
        if (auto* add = child_widget<engine::button>(owner(), slot + "/add"))
            add->on_click().add(*this, [self, i] {
                // The slot number is captured by value, so each button keeps its own.
                if (main_gui* hud = self.get()) hud->add_quick_bar(i);
            });
        if (auto* none = child_widget<engine::button>(owner(), slot + "/none"))
            none->on_click().add(*this, [] { show_language_tip("100151"); });
    }
}

// Draws the slots again from the profile's map. A slot without an entry is passed on as -1, which
// add_quick_item treats as empty and writes back to the map.
void main_gui::refresh_quick_bar() {
    const player* p = profile();
    if (!p) return;
    for (int i = 0; i < QUICKBAR_COUNT; ++i) {
        const auto found = p->m_quick_bar.find(i);
        add_quick_item(found == p->m_quick_bar.end() ? -1 : found->second, i);
    }
}

// Draws one slot and records the outcome in the profile. A negative id, a count of 0 or an item
// that cannot be created all end in the empty state with -1 stored, so calling this again after
// the last item is used clears the slot.
void main_gui::add_quick_item(std::int32_t id, int index) {
    player* p = profile();
    const std::string slot = "quickbar/" + std::to_string(index);
    engine::object* root = child((slot + "/icon").c_str());
    ui_icon_manager* icons = ui_icon_manager::instance();
    if (!p || !root || !icons) return;
    icons->remove_child_icon(*root);
    const std::int32_t n = id < 0 ? 0 : p->get_item_num(id);
    engine::object* add = child((slot + "/add").c_str());
    engine::object* none = child((slot + "/none").c_str());
    const sys* sys_root = sys::instance();
    item_manager* items = sys_root ? sys_root->m_item_manager.get() : nullptr;
    const std::shared_ptr<item> shown = n > 0 && items ? items->create_item(id, false) : nullptr;
    if (!shown) {
        // The add button appears when the bag holds a usable item that is not on the bar yet. This
        // is asked before the slot's own entry is set to -1, so an id still stored here counts as
        // on the bar.
        if (add) add->set_active(has_quick_item());
        if (none) none->set_active(true);
        p->m_quick_bar[index] = -1;
        return;
    }
    if (add) add->set_active(false);
    if (none) none->set_active(false);
    // The created item stands for the whole stock in the icon, so it takes the total the profile
    // counts.
    shown->m_num = n;
    engine::object* icon = icons->create_item_icon(shown, false);
    if (!icon) return;
    icon->set_parent(root);
    icon->get_transform().set_local_position(glm::vec3(0.0f));
    icon->get_transform().set_local_scale(glm::vec3(0.5f));
    const engine::weak<main_gui> self(this);
    // The icon's click holds the item weakly: the icon itself holds it while shown.
    const std::weak_ptr<item> used = shown;
    if (auto* b = icon->get_component<engine::button>())
        b->on_click().add(*this, [self, used, id, index] {
            // A use that went through draws the slot again with the new count: 3 becomes 2, and 1
            // becomes an empty slot. A refused use leaves the icon alone.
            main_gui* hud = self.get();
            const std::shared_ptr<item> citem = used.lock();
            if (hud && citem && hud->use_quick_item(citem)) hud->add_quick_item(id, index);
        });
    if (ui_manager* s = screens_of_root()) {
        const std::string picture = shown->m_t_item ? shown->m_t_item->m_icon : std::string();
        s->AddDrag(
            *icon,
            [self, picture]() -> engine::object* {
                // Supplies the object that is dragged: the HUD's shared "drag_quick" child, given
                // this item's picture each time. Without a HUD or that child it returns null.
                main_gui* hud = self.get();
                engine::object* drag = hud ? hud->child("drag_quick") : nullptr;
                if (auto* raw = drag ? drag->get_component<engine::raw_image>() : nullptr) raw->set_texture_asset(picture);
                return drag;
            },
            {}, {},
            [self, index] {
                main_gui* hud = self.get();
                player* q = hud ? hud->profile() : nullptr;
                // A short drag leaves the item in its slot.
                if (!q || !hud->end_drag_quick_item()) return;
                // The entry is cleared before the redraw, so has_quick_item no longer finds the
                // item on the bar and can offer it again through the add button.
                q->m_quick_bar[index] = -1;
                hud->refresh_quick_bar();
            });
    }
    // Reached after the icon was made; if that failed, the entry stays as it was.
    p->m_quick_bar[index] = id;
}

// Tells whether there is something left to put on the bar. With 105 on the bar, a bag holding
// usable 105 alone gives false; a usable 106 beside it gives true.
bool main_gui::has_quick_item() const {
    const player* p = profile();
    const unit_ex* u = m_unit.get();
    if (!p || !u || !u->m_data) return false;
    const auto& cells = u->m_data->m_items;
    for (std::size_t i = first_bag_cell; i < cells.size(); ++i) {
        const item* it = cells[i].get();
        if (!it || it->type() != e_item_type::e_item_usable) continue;
        const bool on_bar = std::any_of(p->m_quick_bar.begin(), p->m_quick_bar.end(),
                                        [&](const auto& entry) { return entry.second == it->id(); });
        if (!on_bar) return true;
    }
    return false;
}

// Passing the limit on one axis is enough, and the limit itself does not count: at the default 100
// a move of (100, 0) stays, (0, -101) leaves.
bool main_gui::end_drag_quick_item() const {
    const ui_manager* s = screens_of_root();
    if (!s) return false;
    const glm::vec2 move = s->GetDragLocalMove();
    return std::abs(move.y) > m_drag_distance || std::abs(move.x) > m_drag_distance;
}

void main_gui::add_quick_bar(int index) {
    ui_manager* s = screens_of_root();
    if (!s) return;
    const engine::weak<main_gui> self(this);
    // The choice comes back through a callback, so the HUD and the profile are looked up again
    // then. The redraw sets the slot back to -1 if the profile holds none of the chosen item.
    s->show_select_item([self, index](std::int32_t id) {
        main_gui* hud = self.get();
        player* p = hud ? hud->profile() : nullptr;
        if (!p) return;
        p->m_quick_bar[index] = id;
        hud->refresh_quick_bar();
    });
}

// True means an item was spent, and the quick-bar click relies on that to redraw. The refusals
// come first, so a false return has consumed nothing and started no action.
bool main_gui::use_quick_item(const std::shared_ptr<item>& citem) {
    if (!citem || is_prohibit_use()) return false;
    unit_ex* u = m_unit.get();
    player* p = profile();
    if (!u || !p) return false;
    // An item naming no level-0 skill or action set is refused before anything is spent.
    const std::int32_t skill_id = first_value_as_int(citem->m_t_item);
    const std::shared_ptr<game::skill> s = skill_manager::create_skill(skill_id, 0);
    const s_t_skill* row = s ? s->m_t_skill() : nullptr;
    if (!row || row->m_action.empty()) {
        engine::log::error("use_quick_item: item " + std::to_string(citem->id()) + " names no level-0 skill " +
                           std::to_string(skill_id) + " with an action set; nothing used");
        return false;
    }
    // The skill needs its user set before action() receives it below.
    s->m_release = u;
    const std::weak_ptr<item> identified = citem;
    const engine::weak<main_gui> self(this);
    // Registered before the action starts, so the handler is in place when the event comes. It
    // holds the item and the HUD weakly, and does nothing if either is gone by then.
    u->set_event_action("add_identify", [self, identified] {
        main_gui* hud = self.get();
        player* q = hud ? hud->profile() : nullptr;
        if (const std::shared_ptr<item> it = identified.lock(); q && it) q->add_identify(it);
    });
    engine::log::info("hud: use item " + std::to_string(citem->id()));
    u->action(row->m_action, s, 1.0f, true);
    // One piece is taken after the action was started; the caller's redraw then reads the lowered
    // count.
    p->consume_item(citem->id(), 1);
    if (const sys* root = sys::instance()) {
        if (ui_item_detailed* detail = root->m_item_detailed.get()) detail->owner().set_active(false);
    }
    if (sys* root = sys::instance()) root->play_sound(citem.get(), e_item_status::e_item_use);
    return true;
}

// More than a query: at camp or when stunned it also shows the player a tip, so call it for a real
// attempt to use something. A dead hero is refused without a tip. The first reason that applies
// wins, so at camp a stunned hero gets the camp tip.
bool main_gui::is_prohibit_use() const {
    const player* p = profile();
    const unit_ex* u = m_unit.get();
    if (p && p->m_at_home) {
        show_language_tip("100149");
        return true;
    }
    if (u && u->m_data && u->m_data->has_buffer_type(static_cast<std::int32_t>(e_type_buffer::e_stun))) {
        show_language_tip("100153");
        return true;
    }
    return u && u->is_die();
}

}  // namespace game
