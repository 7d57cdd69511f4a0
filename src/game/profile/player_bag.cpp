// The bag (the hero's item list), the warehouses, buying, and the first run's inventory.
#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/data/tables/shop.h"
#include "game/profile/hero_record.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/profile/unit_survival_mode.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// The hero's item list holds two things. Indexes below 7 are equipment positions, where an empty
// one stays in the list as null; from 7 on come the bag's cells, which are erased when emptied so
// the later ones move up. Code that counts space or takes payment therefore starts here, and
// erasing an entry below this index would shift the worn pieces into wrong positions.
constexpr std::size_t first_cell = 7;

// The sum is formed in 64 bits, where two 32-bit values cannot overflow, and then clamped:
// 2147483647 + 1 stays 2147483647 instead of wrapping to a negative count.
std::int32_t saturating_add(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A product of two 32-bit values fits in 64 bits, so the clamp sees the true result.
std::int32_t saturating_product(std::int32_t a, std::int32_t b) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(product, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// An item without a table row gives 0, which the space checks treat like 1: it does not stack and
// needs a cell of its own.
std::int32_t stack_of(const item& it) { return it.m_t_item ? it.m_t_item->m_stack : 0; }

// A static list, so a reference to it can stand in for the bag when there is no hero, without a
// copy and without outliving what it refers to.
const std::vector<std::shared_ptr<item>>& no_items() {
    static const std::vector<std::shared_ptr<item>> none;
    return none;
}

// Null without a root, so callers test the result before creating or dropping anything.
item_manager* factory() {
    const sys* root = sys::instance();
    return root ? root->m_item_manager.get() : nullptr;
}

}  // namespace

void player::tip(const std::string& text) {
    if (sys* root = sys::instance()) root->show_tip(text, "sound/ui/show_tip");
}

// ---- Adding ---------------------------------------------------------------------------------

bool player::add_item(std::shared_ptr<item> citem, bool cnew, bool fly_effect) {
    // The only case answered with false. Elsewhere true means the item was dealt with, not that it
    // now lies in the bag: it may have been used up, counted or dropped into the world.
    if (!citem || !citem->m_t_item) return false;
    const s_t_item& row = *citem->m_t_item;
    hero_record* h = hero();
    // The kinds handled here take effect at once and need no cell, so they skip the full-bag check
    // that `put_in_bag` makes first.
    switch (citem->type()) {
        case e_item_type::e_item_autouse:
            use_item(*citem);
            return true;
        case e_item_type::e_item_survival_exp:
        case e_item_type::e_item_survival_coin: {
            unit_survival_mode* run = h ? h->survival() : nullptr;
            // Outside a survival run the item is used up without effect, and the caller still gets
            // true.
            if (!run) {
                engine::log::warning("add_item: item " + std::to_string(row.m_id) +
                                     " needs a survival run; nothing happens");
                return true;
            }
            // Coins count one for one, while experience is the count times the row's first value:
            // 3 items with a value of 50 give 150.
            if (citem->type() == e_item_type::e_item_survival_coin)
                run->add_coins(citem->m_num);
            else
                run->add_exp(saturating_product(citem->m_num, row.get_value_int(0)));
            return true;
        }
        case e_item_type::e_item_activity:
            // Saturated first and then capped at 100 by `set_activity`, so 95 + 10 ends at 100 and
            // a huge count cannot wrap below zero.
            set_activity(saturating_add(_activity, citem->m_num));
            return true;
        default:
            return put_in_bag(citem, cnew, true, fly_effect);
    }
}

// The order is: space check, reward list and tips, resources, held stacks, an empty equipment
// position, and last a new cell. The item must have a table row, which `add_item` and `down_equip`
// check beforehand.
bool player::put_in_bag(const std::shared_ptr<item>& citem, bool cnew, bool may_wear, bool fly_effect) {
    const s_t_item& row = *citem->m_t_item;
    hero_record* h = hero();
    sys* root = sys::instance();
    item_manager* items = factory();
    // Tested before anything is changed or shown. When a cell is needed and none is free, the
    // whole item falls, even if held stacks had room for part of it. A piece of equipment counts
    // as needing a cell even when its position is empty.
    if (is_bag_full(*citem)) {
        if (items && h)
            items->create_drop(h->hero_position(), citem, true);
        else
            engine::log::error("add_item: the bag is full and item " + std::to_string(row.m_id) +
                               " has nowhere to fall");
        return true;
    }
    // Listed before stacking, which lowers the item's own count (to 0 into held stacks).
    if (ui_manager* ui = root ? root->m_ui_manager.get() : nullptr) ui->show_reward_list({citem});
    // Set on the object itself, so the mark goes with it into a cell or position; units that merge
    // into a held stack take on that stack's mark.
    citem->m_new = cnew;
    if (root) {
        // A new item of quality 4 or more gets the tip in place of the flying icon, not both.
        if (cnew && row.m_quality >= 4)
            root->show_get_tip(game_data::instance().get_t_language("t_settlement_tip_07"), citem, "bag");
        else if (fly_effect)
            if (const engine::object* ui_root = root->m_ui_root.get())
                root->show_get_effect(ui_root->get_transform().position(), "res", citem->get_fly_icon());
    }
    // The row's first value names the resource slot. This comes before the hero check, so
    // resources are credited even without a live hero.
    if (citem->type() == e_item_type::e_item_res) {
        add_res(static_cast<e_res_slot>(row.get_value_int(0)), citem->m_num);
        return true;
    }
    if (!h) {
        engine::log::error("add_item: no hero to take item " + std::to_string(row.m_id));
        return true;
    }
    auto& bag = h->bag();
    // Fills held stacks from the front of the list. With a stack limit of 99, adding 10 to a held
    // 95 raises that to 99 and carries 6 on to the next stack of the same id.
    if (row.m_stack > 1)
        for (const auto& held : bag) {
            if (!held || held->id() != row.m_id || citem->m_num <= 0) continue;
            // A held count above its limit gives no room; a negative room would move units out of
            // the held stack into the new item.
            const std::int32_t room = std::max(0, stack_of(*held) - held->m_num);
            if (citem->m_num <= room) {
                held->m_num += citem->m_num;
                citem->m_num = 0;
                break;
            }
            citem->m_num -= room;
            held->m_num += room;
        }
    // A negative slot turns into a huge unsigned value here and fails the range test below, so it
    // is never used as an index.
    const auto slot = static_cast<std::size_t>(row.m_slot);
    // Worn at once only when the position is one of 1 to 6, exists in the list, is empty, and the
    // piece is identified. Otherwise the piece goes on to a cell.
    if (may_wear && citem->type() == e_item_type::e_item_equip && slot >= 1 && slot < first_cell &&
        slot < bag.size() && !bag[slot] && citem->is_identify()) {
        citem->m_pos = static_cast<std::int32_t>(slot);
        bag[slot] = citem;
        // `rune_worn` is called before the root is tested, so it runs even when no root is there
        // to show the tip.
        if (const s_t_gune* rune = citem->m_equip->m_t_gune; rune && h->rune_worn(*rune) && root)
            root->show_get_tip(game_data::instance().get_t_language("t_gune_tips_02"), *rune);
        if (citem->m_equip->m_skill) add_skill(citem->m_equip->m_skill, true);
        h->change_part(row.m_model);
        if (slot == static_cast<std::size_t>(e_item_slot::e_item_slot_weapon)) post_message("select_weapon");
        return true;
    }
    // The count is 0 when held stacks took everything, and then no cell is added.
    if (citem->m_num >= 1) {
        citem->m_pos = static_cast<std::int32_t>(bag.size());
        bag.push_back(citem);
        // Recounted after the push, because the count looks for the best pieces in the bag and
        // would miss one not yet listed.
        if (citem->type() == e_item_type::e_item_equip) update_resonance_level();
        if (citem->type() == e_item_type::e_item_usable) post_message("refresh_quick_bar");
    }
    add_handbook(row.m_id);
    return true;
}

// The handbook table is searched once per item id. The result is kept in `m_unit_handbook`, with 0
// for an item that has no entry, so later pickups skip the scan.
void player::add_handbook(std::int32_t item_id) {
    auto found = m_unit_handbook.find(item_id);
    if (found == m_unit_handbook.end()) {
        std::int32_t entry = 0;
        for (const s_t_handbook& h : game_data::instance().m_handbook)
            if (h.m_handbook == item_id) {
                entry = h.m_id;
                break;
            }
        found = m_unit_handbook.emplace(item_id, entry).first;
    }
    // An entry joins the player's list once; the 0 that stands for no entry is never added.
    if (found->second != 0 &&
        std::find(m_handbook.begin(), m_handbook.end(), found->second) == m_handbook.end())
        m_handbook.push_back(found->second);
}

// ---- Space ----------------------------------------------------------------------------------

bool player::fits_in_stacks(const std::vector<std::shared_ptr<item>>& list, const item& citem,
                            std::int32_t& left) {
    // Nothing is moved here. With 10 to place and rooms of 4 and 8, the first stack leaves 6 and
    // the second covers it, so the answer is true.
    for (const auto& held : list) {
        if (!held || held->id() != citem.id()) continue;
        // The room, never a sum: a count near the int limit must not wrap.
        const std::int32_t room = std::max(0, stack_of(*held) - held->m_num);
        // On success `left` still holds the share meant for this last stack, not 0, so callers
        // read it only after false.
        if (left <= room) return true;
        left -= room;
    }
    return false;
}

bool player::need_bag_space(const item& citem) const {
    std::int32_t remain = 0;
    return need_bag_space(citem, remain);
}

// `remain` is the amount held stacks can take, not the amount left over: 12 units against rooms of
// 3 and 2 need a cell and give 5. It is 0 for an unstackable item and also when no cell is needed.
bool player::need_bag_space(const item& citem, std::int32_t& remain) const {
    remain = 0;
    // Resources live in their slots, so they never take a cell.
    if (citem.type() == e_item_type::e_item_res) return false;
    if (stack_of(citem) <= 1) return true;
    const hero_record* h = hero();
    std::int32_t left = citem.m_num;
    if (fits_in_stacks(h ? h->bag() : no_items(), citem, left)) return false;
    remain = citem.m_num - left;
    return true;
}

std::int32_t player::release_bag_space(std::int32_t id, std::int32_t num) const {
    const hero_record* h = hero();
    if (!h) return 0;
    const auto& bag = h->bag();
    std::int32_t cells = 0;
    for (std::size_t i = first_cell; i < bag.size(); ++i) {
        if (!bag[i] || bag[i]->id() != id) continue;
        if (num < bag[i]->m_num) break;
        num -= bag[i]->m_num;
        ++cells;
    }
    return cells;
}

std::int32_t player::cells_in_use() const {
    const hero_record* h = hero();
    const std::size_t n = h ? h->bag().size() : first_cell;
    // The comparison comes first because the sizes are unsigned and a shorter list would wrap. A
    // list of 12 entries has 5 cells in use, whatever is worn.
    return static_cast<std::int32_t>(n > first_cell ? n - first_cell : 0);
}

std::int32_t player::count_needing_space(const std::vector<std::shared_ptr<item>>& items) const {
    // Counts items, not units: an item that overflows the held stacks counts as one cell. Null
    // entries are skipped.
    return static_cast<std::int32_t>(std::count_if(
        items.begin(), items.end(), [this](const auto& it) { return it && need_bag_space(*it); }));
}

// `count` is the number of extra cells wanted. With 28 in use and 30 allowed, 2 fit and 3 do not.
// Zero or a negative count is valid and comes from the overloads that subtract released cells.
// Without a VIP row the capacity is 0.
bool player::is_bag_full(std::int32_t count) {
    const s_t_vip* vip = get_t_vip();
    const std::int64_t capacity = vip ? vip->m_bag : 0;
    return static_cast<std::int64_t>(cells_in_use()) + count > capacity;
}

// A stackable item that fits into held stacks is accepted even when no cell is free.
bool player::is_bag_full(const item& citem) { return need_bag_space(citem) && is_bag_full(1); }

bool player::is_bag_full(const std::vector<std::shared_ptr<item>>& items) {
    return is_bag_full(count_needing_space(items));
}

bool player::is_bag_full(const std::vector<std::shared_ptr<item>>& items, std::int32_t& num) {
    const s_t_vip* vip = get_t_vip();
    // Signed on purpose: 28 in use plus 5 needed against 30 gives 3 cells missing, while a result
    // of 0 or less means the goods fit.
    num = cells_in_use() + count_needing_space(items) - (vip ? vip->m_bag : 0);
    return num > 0;
}

bool player::is_bag_full(const std::vector<std::shared_ptr<item>>& items, std::int32_t& num,
                         std::map<std::int32_t, std::int32_t>& index_num) {
    index_num.clear();
    std::int32_t needing = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::int32_t remain = 0;
        if (items[i] && need_bag_space(*items[i], remain)) {
            // Keyed by the item's index in `items`, and listing only those that need a cell, each
            // with the amount held stacks could still take.
            index_num[static_cast<std::int32_t>(i)] = remain;
            ++needing;
        }
    }
    const s_t_vip* vip = get_t_vip();
    num = cells_in_use() + needing - (vip ? vip->m_bag : 0);
    return num > 0;
}

bool player::is_bag_full(const item& citem, const item& exchange) {
    if (!need_bag_space(citem)) return false;
    // Cells released by the price offset the one needed: with one released, the extra count is 0
    // and an exactly full bag still passes.
    return is_bag_full(1 - release_bag_space(exchange.id(), exchange.m_num));
}

bool player::is_bag_full(const std::vector<std::shared_ptr<item>>& items, const item& exchange) {
    return is_bag_full(count_needing_space(items) - release_bag_space(exchange.id(), exchange.m_num));
}

bool player::is_bag_full_release(const std::vector<std::shared_ptr<item>>& items,
                                 std::int32_t release_space) {
    return is_bag_full(count_needing_space(items) - release_space);
}

// Unlike the bag's check, this makes no exception for resources.
bool player::need_warehouse_space(const item& citem) const {
    if (stack_of(citem) <= 1) return true;
    std::int32_t left = citem.m_num;
    return !fits_in_stacks(m_warehouse, citem, left);
}

bool player::is_warehouse_full(std::int32_t count) {
    const s_t_vip* vip = get_t_vip();
    // The warehouse has no equipment positions, so its whole length counts as cells in use.
    return static_cast<std::int64_t>(m_warehouse.size()) + count > (vip ? vip->m_warehouse : 0);
}

bool player::is_warehouse_full(const item& citem) {
    return need_warehouse_space(citem) && is_warehouse_full(1);
}

bool player::is_warehouse_full(const std::vector<std::shared_ptr<item>>& items) {
    return is_warehouse_full(static_cast<std::int32_t>(std::count_if(
        items.begin(), items.end(), [this](const auto& it) { return it && need_warehouse_space(*it); })));
}

// ---- Counting and removing ------------------------------------------------------------------

std::shared_ptr<item> player::get_item(std::int32_t slot) const {
    const hero_record* h = hero();
    // A negative slot is refused before the cast, which would turn it into a huge index. The slot
    // counts through the whole list, so 1 to 6 read worn pieces and can give null for an empty
    // position.
    if (!h || slot < 0) return nullptr;
    const auto& bag = h->bag();
    return static_cast<std::size_t>(slot) < bag.size() ? bag[static_cast<std::size_t>(slot)] : nullptr;
}

std::int32_t player::get_item_num(std::int32_t id) const {
    // A resource id is answered from its slot and needs no hero. For other ids the sum includes
    // worn pieces, which `consume_item` by id does not pay with, so a sufficient count here does
    // not guarantee that the payment succeeds.
    if (e_res_slot slot; is_res(id, slot)) return get_res(slot);
    const hero_record* h = hero();
    if (!h) return 0;
    std::int32_t sum = 0;
    for (const auto& it : h->bag())
        if (it && it->id() == id) sum = saturating_add(sum, it->m_num);
    return sum;
}

std::int32_t player::get_item_num(const item* citem) const { return citem ? get_item_num(citem->id()) : 0; }

// Needs a live hero and a slot inside the list; neither is checked here. The position is emptied
// before `remove_skill` runs, because that looks for another worn piece carrying the skill and
// must not find this one.
std::shared_ptr<item> player::take_off(std::size_t slot) {
    hero_record* h = hero();
    std::shared_ptr<item> piece = std::move(h->bag()[slot]);
    h->bag()[slot] = nullptr;
    if (piece && piece->m_equip && piece->m_equip->m_t_gune) h->rune_taken_off(*piece->m_equip->m_t_gune);
    if (piece && piece->m_equip && piece->m_equip->m_skill) remove_skill(piece->m_equip->m_skill.get());
    return piece;
}

void player::remove_at(std::size_t pos, bool to_cell) {
    auto& bag = hero()->bag();
    // Read before the removal, since afterwards the entry is null or another item has moved into
    // its index.
    const bool equipment = !to_cell && bag[pos] && bag[pos]->type() == e_item_type::e_item_equip;
    if (pos < first_cell)
        take_off(pos);
    else
        bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(pos));
    if (equipment) update_resonance_level();
}

void player::remove_item(const item* citem) {
    hero_record* h = hero();
    // A null item must be refused, as the search compares pointers and would match an empty
    // position.
    if (!h || !citem) return;
    auto& bag = h->bag();
    const auto found =
        std::find_if(bag.begin(), bag.end(), [citem](const auto& it) { return it.get() == citem; });
    if (found != bag.end()) remove_at(static_cast<std::size_t>(found - bag.begin()));
}

// Removes the first match as a whole entry, whatever its count. Positions come before cells, so a
// worn piece goes before a spare one of the same id.
void player::remove_item(std::int32_t id) {
    hero_record* h = hero();
    if (!h) return;
    auto& bag = h->bag();
    const auto found =
        std::find_if(bag.begin(), bag.end(), [id](const auto& it) { return it && it->id() == id; });
    // A worn piece goes through take_off too, so its rune does not stay on.
    if (found != bag.end()) remove_at(static_cast<std::size_t>(found - bag.begin()));
}

bool player::consume_item(item& citem, std::int32_t num) {
    if (num < 0 || citem.m_num < num) return false;
    citem.m_num -= num;
    // The bag may hold the last reference to the item, so `citem` must not be touched after this
    // call.
    if (citem.m_num <= 0) remove_item(&citem);
    return true;
}

bool player::consume_item(std::int32_t id, std::int32_t num) {
    if (num < 0) return false;
    // Resources are paid from their slot, where `sub_res` keeps the same all-or-nothing rule.
    if (e_res_slot slot; is_res(id, slot)) return sub_res(slot, num);
    hero_record* h = hero();
    if (!h) return false;
    auto& bag = h->bag();
    // Worn pieces are never paid with, so only the cells count toward the price.
    std::int64_t in_cells = 0;
    for (std::size_t i = first_cell; i < bag.size(); ++i)
        if (bag[i] && bag[i]->id() == id) in_cells += bag[i]->m_num;
    if (in_cells < num) return false;
    std::int32_t rest = num;
    // Runs from the back so that an erase does not shift the cells still to be visited. Paying 7
    // from cells of 5 and 4 erases the 4, leaving 3 to pay, and lowers the 5 to 2. The test before
    // the decrement stops the loop at index 7, short of the worn pieces.
    for (std::size_t i = bag.size(); i-- > first_cell && rest > 0;) {
        if (!bag[i] || bag[i]->id() != id) continue;
        if (bag[i]->m_num > rest) {
            bag[i]->m_num -= rest;
            return true;
        }
        rest -= bag[i]->m_num;
        bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
}

// Takes a single unit from the first cell of that type; worn pieces are not considered.
bool player::consume_item_type(std::int32_t type) {
    hero_record* h = hero();
    if (!h) return false;
    auto& bag = h->bag();
    for (std::size_t i = first_cell; i < bag.size(); ++i) {
        if (!bag[i] || static_cast<std::int32_t>(bag[i]->type()) != type) continue;
        if (bag[i]->m_num > 1)
            --bag[i]->m_num;
        else
            bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

// Clears the mark on worn pieces and cells alike; the warehouse is left as it is.
void player::item_old() {
    if (hero_record* h = hero())
        for (const auto& it : h->bag())
            if (it) it->m_new = false;
}

// ---- Warehouse ------------------------------------------------------------------------------

bool player::add_warehouse(std::shared_ptr<item> citem) {
    // Checked before any stack is touched, so false means nothing changed, and whatever the stacks
    // cannot take below has a cell waiting.
    if (!citem || is_warehouse_full(*citem)) return false;
    if (stack_of(*citem) > 1)
        for (const auto& held : m_warehouse) {
            if (!held || held->id() != citem->id()) continue;
            const std::int32_t room = std::max(0, stack_of(*held) - held->m_num);
            if (citem->m_num <= room) {
                held->m_num += citem->m_num;
                // The units now belong to the held stack; the object passed in is not listed in
                // the warehouse.
                return true;
            }
            citem->m_num -= room;
            held->m_num += room;
        }
    // Set before the push, which moves the pointer away and leaves `citem` empty.
    citem->m_pos = static_cast<std::int32_t>(m_warehouse.size());
    m_warehouse.push_back(std::move(citem));
    return true;
}

void player::remove_warehouse(const item* citem) {
    std::erase_if(m_warehouse, [citem](const auto& it) { return it.get() == citem; });
}

// ---- Equipment ------------------------------------------------------------------------------

void player::up_equip(const std::shared_ptr<item>& citem) {
    hero_record* h = hero();
    if (!h || !citem || !citem->m_t_item) return;
    const auto slot = static_cast<std::size_t>(citem->m_t_item->m_slot);
    auto& bag = h->bag();
    if (slot < 1 || slot >= first_cell || slot >= bag.size()) return;
    // The position must be empty before `add_item` runs, since it wears a piece only on an empty
    // one.
    std::shared_ptr<item> old = take_off(slot);
    // Leaves the piece's old cell first; otherwise it would be listed twice, and the cell it frees
    // can take the piece coming off.
    std::erase_if(bag, [&citem](const auto& it) { return it == citem; });
    // The new piece goes first. With the order reversed, the old one would find its position empty
    // and be put straight back on.
    add_item(citem, false, false);
    if (old) add_item(old, false, false);
    // Wearing a piece does not recount by itself, so with no old piece going into a cell this is
    // the only recount.
    update_resonance_level();
    if (sys* root = sys::instance()) root->play_sound(citem.get(), e_item_status::e_item_use);
}

void player::down_equip(const std::shared_ptr<item>& citem) {
    hero_record* h = hero();
    if (!h || !citem || !citem->m_t_item) return;
    auto& bag = h->bag();
    // Its cell recounts the resonance level once it lies there.
    if (const auto found = std::find(bag.begin(), bag.end(), citem); found != bag.end())
        remove_at(static_cast<std::size_t>(found - bag.begin()), true);
    // Into a cell (its position is empty now, so adding would put it straight back on), and not
    // new: a new mark would make the next load discard it as unclaimed dungeon loot.
    put_in_bag(citem, false, false, false);
    // With the position now empty, the hero's model falls back to the plain part for it.
    default_part();
}

void player::default_part() {
    hero_record* h = hero();
    if (!h) return;
    // Indexed by equipment position, so the order must follow the slot numbers; index 0 is a
    // filler that the loop skips.
    static constexpr const char* defaults[] = {"", "head", "shoulder", "glov", "weapon", "body", "shoe"};
    const auto& bag = h->bag();
    for (std::size_t slot = 1; slot < first_cell && slot < bag.size(); ++slot)
        if (!bag[slot]) h->change_part(defaults[slot]);
}

// ---- Identification and queries -------------------------------------------------------------

void player::add_identify(const std::shared_ptr<item>& citem) {
    // Identification is kept by the row's `m_identify_id`, not the item id, so rows sharing that
    // value become known together.
    if (!citem || !citem->m_t_item) return;
    const std::int32_t id = citem->m_t_item->m_identify_id;
    if (is_identify(id)) return;
    if (sys* root = sys::instance())
        root->show_get_tip(game_data::instance().get_t_language("t_get_item_tip_01"), citem, "");
    // Recorded even when there was no root to show the tip.
    m_identifys.push_back(id);
}

bool player::is_identify(std::int32_t id) const {
    return std::find(m_identifys.begin(), m_identifys.end(), id) != m_identifys.end();
}

// Looks only at gift packs whose first value asks for a level; the second value is the level the
// hero must have reached.
bool player::can_open_gift() const {
    const hero_record* h = hero();
    if (!h) return false;
    for (const auto& it : h->bag())
        if (it && it->type() == e_item_type::e_item_gift_pack &&
            it->m_t_item->get_value_int(0) == static_cast<std::int32_t>(e_item_pack_need::e_need_level) &&
            it->m_t_item->get_value_int(1) <= h->hero_level())
            return true;
    return false;
}

bool player::can_create() const {
    for (const s_t_create& row : game_data::instance().m_create) {
        if (!row.m_unlock(*this)) continue;
        bool all = true;
        // An ingredient without a matching count makes the recipe fail instead of reading past the
        // shorter list. Each ingredient is compared on its own, with `get_item_num` covering
        // resources and worn pieces too.
        for (std::size_t i = 0; i < row.m_item_id.size() && all; ++i)
            all = i < row.m_item_num.size() && get_item_num(row.m_item_id[i]) >= row.m_item_num[i];
        if (all) return true;
    }
    return false;
}

// ---- Buying ---------------------------------------------------------------------------------

bool player::buy_item(const std::vector<std::shared_ptr<item>>& items,
                      const std::shared_ptr<item>& exchange) {
    // Nothing is paid unless the reward can be given: a hero to take it and no negative count.
    if (!exchange || exchange->m_num < 0 || !hero()) return false;
    for (const auto& it : items)
        if (!it || it->m_num < 0) return false;
    auto& data = game_data::instance();
    // The whole price, not one unit of it.
    if (!has_item(exchange.get(), exchange->m_num)) {
        tip(data.get_t_language("100107", exchange->m_name()));
        return false;
    }
    // Space is tested before paying, with the cells the price would release taken into account.
    if (is_bag_full(items, *exchange)) {
        tip(data.get_t_language("100025"));
        return false;
    }
    // The price and the goods commit together, however many saves the reward makes.
    engine::store_batch batch(get_world().service<engine::kv_store>());
    // This can still fail after the check above, because `has_item` counts worn pieces and the
    // payment does not. Nothing has been taken in that case.
    if (!consume_item(exchange->id(), exchange->m_num)) return false;
    sys* root = sys::instance();
    return root && root->show_add_reward(items, false, nullptr);
}

// A null item needs no check here, as the list version refuses it.
bool player::buy_item(const std::shared_ptr<item>& citem, const std::shared_ptr<item>& exchange) {
    return buy_item(std::vector<std::shared_ptr<item>>{citem}, exchange);
}

bool player::buy_item(std::int32_t item_id, std::int32_t item_value, std::int32_t exchange_id,
                      std::int32_t price) {
    if (price < 0 || item_value < 0) return false;
    item_manager* items = factory();
    if (!items) return false;
    // Made only for its name and for the space check; the payment itself comes out of the
    // profile's slot or the bag.
    const std::shared_ptr<item> paying = items->create_item(exchange_id, price, false);
    const std::shared_ptr<item> bought = items->create_item(item_id, item_value, false);
    if (!paying || !bought) return false;
    auto& data = game_data::instance();
    e_res_slot slot;
    const bool resource = is_res(exchange_id, slot);
    if (resource && get_res(slot) < price) {
        tip(data.get_t_language("100107", paying->m_name()));
        return false;
    }
    // Too little of an ordinary item is refused without a tip, unlike a missing resource.
    if (!resource && get_item_num(exchange_id) < price) return false;
    if (is_bag_full(*bought, *paying)) {
        tip(data.get_t_language("100025"));
        if (sys* root = sys::instance()) root->play_sound(52);
        return false;
    }
    engine::store_batch batch(get_world().service<engine::kv_store>());
    // The goods are added only after the payment went through, so a refused payment gives nothing.
    if (!(resource ? sub_res(slot, price) : consume_item(exchange_id, price))) return false;
    add_item(bought, false, false);
    // Inside the batch this only queues the save. The document is built when the outermost batch
    // commits, so it contains both the payment and the goods.
    save();
    return true;
}

void player::grant_held_exp() {
    if (m_held_exp <= 0) return;
    item_manager* items = factory();
    const std::shared_ptr<item> exp = items ? items->create_item(Constants::ExpId, m_held_exp, false) : nullptr;
    // The held amount is kept when the item cannot be made, so a later call can still grant it.
    if (!exp) {
        engine::log::error("grant_held_exp: no experience item");
        return;
    }
    engine::store_batch batch(get_world().service<engine::kv_store>());
    // Cleared before the grant, so a call that came back here during `add_item` would find nothing
    // left to give.
    m_held_exp = 0;
    add_item(exp, false, false);
    save();
}

// ---- Start ----------------------------------------------------------------------------------

void player::init_first() {
    item_manager* items = factory();
    if (!items) {
        engine::log::error("init_first: no item factory");
        return;
    }
    // Goes through `add_item`, so starting resources reach their slots and identified equipment is
    // worn when its position is empty. Rows the factory cannot create are skipped.
    for (const s_t_create_item& row : game_data::instance().m_create_item)
        if (std::shared_ptr<item> it = items->create_item(row.item_id, row.num, false))
            add_item(it, false, false);
}

void player::init() {
    init_food();
    update_resonance_level();
    // Starts at 1, so levels 0 and 1 are reported even when the player owns no equipment.
    std::int32_t highest = 1;
    for (int slot = 1; slot <= 5; ++slot)  // head to armour; shoes do not count
        if (const equip* best = get_highest_equip(static_cast<e_item_slot>(slot), true, false))
            highest = std::max(highest, best->m_level());
    // Reports each level up to the best one as its own event: a best piece at level 3 sends 0, 1,
    // 2 and 3, so a mission waiting for a lower level is reached as well.
    for (std::int32_t i = 0; i <= highest; ++i) complete_mission(e_mission_type::enhance_level, {i});
    // A run that did not end normally is treated like a defeat: weakness is requested and the
    // death count, which sets the weak level, goes up by one.
    if (!m_normal_exit) {
        set_weak(true);
        m_die_times = saturating_add(m_die_times, 1);
    } else if (_weak) {
        // Only a flag is set here; the running weakness itself is not changed.
        m_init_weak = true;
    }
}

}  // namespace game
