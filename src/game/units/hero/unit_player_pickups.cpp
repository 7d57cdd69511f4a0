// What the hero meets in a map: pickups that fly in and enter the bag, interactables activated
// by the HUD's second button, beans and other triggers, and the guide trail.
#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_drop.h"
#include "game/profile/player.h"
#include "game/units/hero/guide.h"
#include "game/units/core/i_trigger.h"
#include "game/units/core/unit_assets.h"
#include "game/units/hero/unit_bean.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_interact.h"
#include "game/units/ai/unit_move.h"
#include "game/units/hero/unit_player.h"

namespace game {

namespace {

// Things near the hero announce themselves and are kept in lists of weak handles, so a destroyed
// object merely turns into an empty entry that is pruned on a later call. A drop either flies at
// once or waits in m_drops for the pick command; flying and entering the bag are separate steps,
// take_drop starting the first and pick_drop with a drop doing the second. Interactables work in
// two stages as well: get_interact stores the selection, and second acts on that stored selection.
// Beans and triggers report back through the map event, the message bus or their own start call.
constexpr float interact_range = 100.0f;
constexpr std::int32_t bag_full_sound = 21;
constexpr std::int32_t bean_sound = 98;
constexpr float guide_step = 3.0f;
constexpr const char* guide_asset = "effect/common_fubiao01";

// Destroyed entries leave the list silently.
template <class T>
void drop_gone(std::vector<engine::weak<T>>& list) {
    std::erase_if(list, [](const engine::weak<T>& e) { return !e; });
}

// Prunes destroyed entries along with the wanted one, and does nothing harmful when the entry was
// never listed.
template <class T>
void remove_entry(std::vector<engine::weak<T>>& list, const T* entry) {
    std::erase_if(list, [entry](const engine::weak<T>& e) { return !e || e.get() == entry; });
}

template <class T>
bool listed(const std::vector<engine::weak<T>>& list, const T* entry) {
    return std::any_of(list.begin(), list.end(), [entry](const engine::weak<T>& e) { return e.get() == entry; });
}

}  // namespace

player* unit_player::profile() {
    const sys* root = sys::instance();
    return root ? root->m_player.get() : nullptr;
}

unit_player* unit_player::hero() {
    const player* p = profile();
    const unit_ex* unit = p ? p->m_unit.get() : nullptr;
    return unit ? unit->m_unit_player.get() : nullptr;
}

unit_ex* unit_player::hero_unit() const { return owner().get_component<unit_ex>(); }

bool unit_player::flies_by_itself(e_item_type type) {
    return type == e_item_type::e_item_res || type == e_item_type::e_item_autouse ||
           type == e_item_type::e_item_survival_exp || type == e_item_type::e_item_survival_coin;
}

glm::vec3 unit_player::collector_position() const { return get_transform().position(); }

// ---- Drops ----------------------------------------------------------------------------------

void unit_player::add_drop(item_drop& drop) {
    // Kinds that fly by themselves never enter m_drops, so the pick command does not see them. A
    // drop without an item waits in the list like the others.
    if (drop.m_item && flies_by_itself(drop.m_item->type())) {
        drop.set_player(this);
        return;
    }
    drop_gone(m_drops);
    if (!listed(m_drops, &drop)) m_drops.emplace_back(&drop);
}

void unit_player::remove_drop(item_drop& drop) { remove_entry(m_drops, &drop); }

bool unit_player::find_drop() {
    drop_gone(m_drops);
    return !m_drops.empty();
}

void unit_player::pick_drop() {
    // find_drop prunes first, so the front entry is known to be alive when it is dereferenced.
    if (find_drop()) take_drop(*m_drops.front().get());
}

bool unit_player::take_drop(item_drop& drop) {
    player* p = profile();
    // The bag is asked before the drop leaves the list, which is why a refused drop can be tried
    // again. Without an item or a profile this check is passed over and the drop flies.
    if (drop.m_item && p && p->is_bag_full(*drop.m_item)) {
        if (sys* root = sys::instance()) {
            root->show_tip(game_data::instance().get_t_language("100001"), "sound/ui/show_tip");
            root->play_sound(bag_full_sound);
        }
        return false;
    }
    remove_entry(m_drops, &drop);
    drop.set_player(this);
    return true;
}

// False means nothing entered the bag: no profile, no item, or add_item refused. The "add_gold"
// action and the pick sound follow only a successful add.
bool unit_player::pick_drop(item_drop& drop) {
    player* p = profile();
    const std::shared_ptr<item> carried = drop.m_item;
    if (!p || !carried) return false;
    const bool resource = carried->type() == e_item_type::e_item_res;
    // Resources picked up at camp add nothing.
    if (p->m_at_home && resource) carried->m_num = 0;
    if (!p->add_item(carried, !p->m_at_home, true)) return false;
    unit_ex* u = hero_unit();
    if (resource && u) u->action_ex("add_gold");
    if (sys* root = sys::instance()) root->play_sound(carried.get(), e_item_status::e_item_pick);
    return true;
}

// ---- Interactables ----------------------------------------------------------------------------

void unit_player::add_interact(unit_interact& interact) {
    drop_gone(m_interacts);
    if (!listed(m_interacts, &interact)) m_interacts.emplace_back(&interact);
}

void unit_player::remove_interact(const unit_interact& interact) { remove_entry(m_interacts, &interact); }

bool unit_player::find_interact() {
    drop_gone(m_interacts);
    return !m_interacts.empty();
}

unit_interact* unit_player::get_interact() {
    drop_gone(m_interacts);
    unit_interact* nearest = nullptr;
    // Starting at the limit makes the strict comparison do both jobs: something exactly 100 away
    // is not chosen, and of distances 12, 8 and 8 the first 8 wins.
    float best = interact_range;
    for (const auto& entry : m_interacts) {
        unit_interact* candidate = entry.get();
        const float d = unit_ex::unit_dis(owner(), candidate->owner());
        if (d < best) {
            best = d;
            nearest = candidate;
        }
    }
    // Stored even when null, so an earlier selection does not outlive a search that finds nothing
    // in range.
    m_select_interact = nearest;
    return nearest;
}

// The list only decides whether to go on; what gets activated is the selection from the last
// get_interact, and with none selected nothing happens.
void unit_player::second() {
    if (find_interact()) activate_interacts();
}

void unit_player::activate_interacts() {
    const unit_interact* chosen = m_select_interact.get();
    unit_ex* u = hero_unit();
    if (!chosen || !u) return;
    glm::vec3 facing = chosen->get_transform().position() - get_transform().position();
    // Height is dropped so that the hero turns level toward a target above or below it.
    facing.y = 0.0f;
    if (auto* motor = m_unit_move.get()) motor->set_rotation(facing, false);
    stop_move(true);
    // A unit lacking the action would never raise its event, so the interaction completes at once.
    if (!u->has_atcion(chosen->m_player_action)) {
        activate_interact_completed();
        return;
    }
    u->action(chosen->m_player_action);
    // The callback may run after this controller is gone; the weak handle then yields null and the
    // event is ignored.
    const engine::weak<unit_player> self(this);
    u->set_event_action("unit_interact", [self] {
        if (unit_player* p = self.get()) p->activate_interact_completed();
    });
}

// Clearing the selection at the end makes a repeated event do nothing until something is selected
// again.
void unit_player::activate_interact_completed() {
    unit_interact* chosen = m_select_interact.get();
    if (!chosen) return;
    chosen->activate(false);
    m_select_interact.reset();
}

// ---- Beans and triggers -------------------------------------------------------------------

void unit_player::init_bean(unit_bean& bean) {
    if (!listed(m_beans, &bean)) m_beans.emplace_back(&bean);
}

int unit_player::count_beans(bool collected) {
    drop_gone(m_beans);
    return static_cast<int>(std::count_if(m_beans.begin(), m_beans.end(),
                                          [collected](const auto& b) { return b->Get() == collected; }));
}

// True while a listed bean still exists, whether collected or not.
bool unit_player::has_bean() const {
    return std::any_of(m_beans.begin(), m_beans.end(), [](const auto& b) { return static_cast<bool>(b); });
}

void unit_player::get_bean() {
    sys* root = sys::instance();
    if (root) root->play_sound(bean_sound);
    // Counting drops the gone beans, so the list's size is read only after it.
    const int collected = count_beans(true);
    // Destroyed beans count on neither side: of five listed with two destroyed, three collected
    // ones fire the event.
    if (root && collected == static_cast<int>(m_beans.size())) root->map_time_event("collect_beans");
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_message("get_bean");
}

void unit_player::regist_trigger(ITrigger& trigger) {
    // The list holds components, so a trigger that is not one is not kept.
    if (auto* c = dynamic_cast<engine::component*>(&trigger)) m_triggers.emplace_back(c);
}

void unit_player::starup_trigger(e_trigger_type type) {
    // Walking from the back keeps the indices still to visit valid after an erase. Triggers of
    // another type stay, while destroyed ones are erased without a start. A match is erased before
    // it starts, so it starts once per registration.
    for (std::size_t i = m_triggers.size(); i-- > 0;) {
        auto* trigger = dynamic_cast<ITrigger*>(m_triggers[i].get());
        if (trigger && trigger->Type() != type) continue;
        m_triggers.erase(m_triggers.begin() + static_cast<std::ptrdiff_t>(i));
        if (trigger) trigger->StarUp();
    }
}

// ---- Guide trail ----------------------------------------------------------------------------

void unit_player::guide(engine::object* target) {
    const sys* root = sys::instance();
    engine::object* units = root ? root->m_unit_root.get() : nullptr;
    if (!units) return;
    for (const auto& child : units->children())
        if (child->get_component<game::guide>()) get_world().destroy(*child);
    // With no target the call ends here, after the old trail has been cleared.
    if (!target) return;
    const glm::vec3 from = target->get_transform().position();
    const glm::vec3 to_hero = get_transform().position() - from;
    const float reach = glm::length(to_hero);
    // Target and hero at the same point would make the division below one by zero.
    if (reach <= 0.0f) return;
    const glm::vec3 dir = to_hero / reach;
    // Markers stop short of the hero: a reach of 10 puts them at 3, 6 and 9 from the target, a
    // reach of 9 at 3 and 6, and a reach of 3 or less gives none.
    for (float d = guide_step; d < reach; d += guide_step) {
        const engine::prefab_result built = instantiate_asset(guide_asset);
        engine::object* marker = built.root();
        auto* g = marker ? marker->get_component<game::guide>() : nullptr;
        if (!g) {
            engine::log::error(std::string("guide: no marker ") + guide_asset + " " + built.error);
            // Only the objects of this failed build are destroyed; markers already laid stay until
            // the next call.
            for (engine::object* o : built.roots) get_world().destroy(*o);
            return;
        }
        g->Init(target, d);
        // The next call looks for old markers among the children of this root, so an unparented
        // one would not be cleared.
        marker->set_parent(units);
        marker->get_transform().set_position(from + d * dir);
    }
}

}  // namespace game
