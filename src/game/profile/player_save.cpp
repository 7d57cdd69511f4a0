// The profile document: written whole on every save, read once when the hero is made.
#include <limits>
#include <optional>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/hero_record.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/profile/task_manager.h"
#include "game/profile/xml_fields.h"

namespace game {

// The hero's part of a loaded document, applied with the rest once all of it was read.
struct loaded_bag {
    // Empty when the document has no level; load then leaves the hero's level as it is.
    std::optional<std::int32_t> level;
    std::vector<std::shared_ptr<item>> items;  // in document order, positions as stored
    std::vector<std::int32_t> skill_books;
};

namespace {

// Each value is followed by a bar, the last one too: 3 and 7 become "3|7|", and an empty list
// becomes empty text. Strings go in as they are, without escaping, so a bar inside one would split
// it on reading.
template <class T>
std::string id_list(const T& values) {
    std::string out;
    for (const auto& v : values) {
        if constexpr (std::is_convertible_v<decltype(v), std::string>)
            out += v;
        else
            out += std::to_string(v);
        out += "|";
    }
    return out;
}

void list_element(pugi::xml_node& root, const char* name, const std::string& list,
                  const char* attribute = "id") {
    // pugixml copies the text, so a temporary string may be passed here.
    root.append_child(name).append_attribute(attribute) = list.c_str();
}

void count_element(pugi::xml_node& root, const char* name, const char* child,
                   const std::map<std::int32_t, std::int32_t>& counts) {
    pugi::xml_node e = root.append_child(name);
    for (const auto& [id, count] : counts) {
        pugi::xml_node c = e.append_child(child);
        c.append_attribute("id") = id;
        c.append_attribute("count") = count;
    }
}

// Children "child" with "id" and "count"; a repeated id is a fault when `unique`.
void read_counts(const pugi::xml_node& e, const char* child, std::map<std::int32_t, std::int32_t>& into,
                 xml_fields& fields, bool unique) {
    // Without `unique` a repeated id is no fault and the last count wins: id 5 with 1 and then 3
    // ends as 3. The caller finds a fault in `fields`, not in a return value.
    for (const pugi::xml_node c : e.children(child)) {
        std::int32_t id = 0, count = 0;
        fields.read(c, "id", id);
        fields.read(c, "count", count);
        if (unique && into.contains(id))
            return fields.fail(c, "id", "pack " + std::to_string(id) + " is listed twice");
        into[id] = count;
    }
}

// Empty cells, items without a table row and items whose row has m_destroy 1 are not written, so
// they are gone after the next load.
bool stored(const item* it) { return it && it->m_t_item && it->m_t_item->m_destroy != 1; }

engine::kv_store& store_of(const engine::component& c) { return c.get_world().service<engine::kv_store>(); }

}  // namespace

// Builds the text from the profile, the hero and the task manager without changing them. Element
// and attribute names here have to match those in read_document, read_progress and load, or the
// value is lost on the next load.
std::string player::save_text() const {
    const hero_record* h = hero();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("player");
    auto attr = [&root](const char* name) { return root.append_attribute(name); };
    const sys* clock = sys::instance();
    // Before the clock is set there is no time to log out at: the mark stays as it was.
    const date_time logout = !clock ? date_time{} : clock->clock_set() ? clock->m_systime.add_hours(8) : clock->m_login_time;
    // Without a hero no level is written, and read_document then skips exp and res as well.
    if (h) attr("level") = h->hero_level();
    attr("exp") = get_res(e_res_slot::e_res_slot_exp);
    attr("main_chapter") = m_main_chapter_id;
    attr("recover_start_time") = m_food_start_recover_time.to_string().c_str();
    attr("logout_time") = logout.to_string().c_str();
    attr("buy_food_count") = m_buy_food_count;
    attr("buy_gold_count") = m_buy_gold_count;
    attr("collect_count") = m_collect_count;
    attr("ad_recover_time") = m_ad_recover_time.to_string().c_str();
    attr("reset_skillbook_count") = m_reset_skillbook_count;
    attr("hangup_time") = m_hangup_time.to_string().c_str();
    attr("hangup_equip_time") = m_hangup_equip_time.to_string().c_str();
    attr("hangup_ticket_time") = m_hangup_ticket_time.to_string().c_str();
    attr("hangup_accelerate_count") = m_hangup_accelerate_count;
    attr("name") = m_playername.c_str();
    attr("activity") = _activity;
    // An empty resource list is written as zeros, one for each slot, so the attribute is complete
    // even before load has filled m_res.
    attr("res") = id_list(m_res.empty() ? std::vector<std::int32_t>(
                                              static_cast<std::size_t>(e_res_slot::e_res_slot_max), 0)
                                        : m_res)
                      .c_str();
    attr("vip") = _vip;
    attr("weak") = bool_text(_weak).c_str();
    attr("weak_remain_time") = m_weak_remain.to_string().c_str();
    attr("normal_exit") = bool_text(m_normal_exit).c_str();
    attr("die_times") = m_die_times;
    attr("held_exp") = m_held_exp;

    pugi::xml_node gifts = root.append_child("gift_first_bonus");
    for (std::int32_t id : m_gift_first_bonus) gifts.append_child("gift").append_attribute("id") = id;
    root.append_child("vip_rewards").text() = static_cast<long long>(m_vip_get_reward);
    pugi::xml_node bag = root.append_child("items");
    if (h)
        for (const auto& it : h->bag())
            if (stored(it.get())) it->save_xml(bag);
    pugi::xml_node warehouse = root.append_child("warehouse");
    for (const auto& it : m_warehouse)
        if (stored(it.get())) it->save_xml(warehouse);
    pugi::xml_node temp = root.append_child("temp_warehouse");
    // Unlike the bag and the warehouse, this list keeps items with m_destroy 1. Each one also
    // carries the time it expires.
    for (const auto& [it, expiry] : m_temp_warehouse)
        if (it && it->m_t_item) it->save_xml(temp).append_attribute("time") = expiry.to_string().c_str();
    list_element(root, "identifys", id_list(m_identifys));
    const sys* r = sys::instance();
    // Without a task manager an empty element is written, so the document has the same shape
    // either way.
    if (const task_manager* tasks = r ? r->m_task_manager.get() : nullptr)
        tasks->save_xml(root);
    else
        root.append_child("tasks");
    list_element(root, "complete_missions", id_list(m_mission_complete));
    list_element(root, "missions", id_list(m_mission_record));
    pugi::xml_node missions = root.append_child("count_missions");
    // Only open missions store progress. Finished and rewarded ones are known by the two id lists
    // above, which read_progress uses to close them again.
    for (const auto& [id, m] : m_mission_count) m->save_progress(missions);
    attr("select_fashion") = m_select_fashion_id;
    list_element(root, "complete_fashions", id_list(m_fashions_id));
    pugi::xml_node fashions = root.append_child("count_fashions");
    for (const auto& [id, f] : m_fashions_count) f->save_progress(fashions);
    list_element(root, "skill_books", id_list(h ? h->skill_book_ids() : std::vector<std::int32_t>{}));
    list_element(root, "handbook", id_list(m_handbook));
    std::string cooldowns;
    // Only the cooldown times are stored under this name. Which pieces are in resonance is not
    // listed here; load finds that out from the pieces.
    for (const date_time& t : m_resonance_cooldown) cooldowns += t.to_string() + "|";
    list_element(root, "resonance", cooldowns, "cooldown");
    list_element(root, "goblins_use", id_list(m_goblins_use));
    list_element(root, "first_drop", id_list(m_first_drop_record));
    list_element(root, "first_unlock", id_list(m_first_unlock));
    list_element(root, "teleport_points", id_list(m_teleport_points));
    list_element(root, "discover_maps", id_list(m_discover_maps));
    list_element(root, "clear_maps", id_list(m_clear_maps));
    count_element(root, "shop_record", "item", m_shop_record);
    // The element was made by count_element one line above, so the order of these two lines
    // matters: earlier there would be no child to add the attribute to.
    root.child("shop_record").append_attribute("refresh_count") = m_shop_refresh_count;
    pugi::xml_node challenges = root.append_child("challenge_count");
    for (const auto& [id, count] : m_challenge_count) {
        pugi::xml_node c = challenges.append_child("challenge");
        c.append_attribute("id") = id;
        c.append_attribute("count") = count;
    }
    pugi::xml_node charge = root.append_child("first_charge");
    charge.append_attribute("first_charge") = bool_text(m_first_charge).c_str();
    charge.append_attribute("first_charge_get") = bool_text(m_first_charge_get).c_str();
    pugi::xml_node activity = root.append_child("activity_get");
    for (std::int32_t point : m_activity_get)
        activity.append_child("reward").append_attribute("point") = point;
    pugi::xml_node card = root.append_child("month_card");
    card.append_attribute("time") = m_monthly_card_end.to_string().c_str();
    card.append_attribute("get") = bool_text(m_monthly_card_get).c_str();
    count_element(root, "pack_day", "pack", m_pack_day_count);
    count_element(root, "pack_week", "pack", m_pack_week_count);
    count_element(root, "pack_month", "pack", m_pack_month_count);
    count_element(root, "pack_once", "pack", m_pack_once_count);

    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

bool player::save() {
    engine::kv_store& store = store_of(*this);
    // Saves in one batch (a frame, a purchase) build the document once, as it stands at the commit.
    store.before_commit("profile", [self = engine::weak<player>(this)] {
        player* p = self.get();
        if (!p) return;
        // A running weakness is stored as the time it will end.
        if (const hero_record* h = p->hero())
            if (const auto buff = h->weak_buff())
                p->m_weak_remain = game_clock().add_seconds(static_cast<std::int64_t>(buff->remaining));
        // The store is fetched again from the live player, not captured from the outer call.
        engine::kv_store& s = store_of(*p);
        s.set_string(game_data::instance().m_save_id(), p->save_text());
        p->save_local();
    });
    // The result is the store's own: false means the commit failed, not that the document could
    // not be built.
    return store.save();
}

// Skills and the quick bar go under keys of their own, outside the profile document, so
// read_document does not see them.
void player::save_local() {
    engine::kv_store& store = store_of(*this);
    const hero_record* h = hero();
    store.set_string("skills", id_list(h ? h->skill_ids() : std::vector<std::int32_t>{}));
    std::string bar;
    // Slot and id alternate in one flat list: skill 204 in slot 1 and 310 in slot 2 give
    // "1|204|2|310|".
    for (const auto& [slot, id] : m_quick_bar) bar += std::to_string(slot) + "|" + std::to_string(id) + "|";
    store.set_string("quick_bar", bar);
}

// Fills `s` and `bag` only and leaves the live profile alone, so a fault halfway costs nothing.
// Reading goes on after most faults; the result tells whether one was met, and load must not use
// the two when it is false.
bool player::read_document(const pugi::xml_node& root, profile_state& s, loaded_bag& bag, xml_fields& f) {
    f.read(root, "normal_exit", s.m_normal_exit);
    // The level stands for the hero's whole part: without it exp and res are not read, and the
    // resources keep the values they had.
    if (root.attribute("level")) {
        std::int32_t level = 0, exp = 0;
        f.read(root, "level", level);
        f.read(root, "exp", exp, true);
        bag.level = level;
        // Set before the res pieces are read, so a piece for the same slot replaces it.
        s.m_res[static_cast<std::size_t>(e_res_slot::e_res_slot_exp)] = exp;
        const std::vector<std::string> pieces = xml_fields::split(root.attribute("res").value());
        if (!root.attribute("res")) f.fail(root, "res", "missing");
        for (std::size_t i = 0; i < pieces.size() && !f.failed(); ++i) {
            // An empty piece, such as the one after the closing bar, leaves its slot as it was.
            if (pieces[i].empty()) continue;
            std::int64_t v = 0;
            // The number is parsed in 64 bits and then checked, so 3000000000 is a fault and does
            // not wrap round to a negative amount.
            if (!xml_fields::parse_int(pieces[i], v) || v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max())
                f.fail(root, "res", "'" + pieces[i] + "' is not a 32-bit number");
            else if (i >= s.m_res.size())
                engine::log::warning("profile: res piece " + std::to_string(i) + " is past slot 9; ignored");
            else
                s.m_res[i] = static_cast<std::int32_t>(v);
        }
    }
    f.read(root, "main_chapter", s.m_main_chapter_id);
    f.read(root, "recover_start_time", s.m_food_start_recover_time);
    f.read(root, "buy_food_count", s.m_buy_food_count);
    f.read(root, "buy_gold_count", s.m_buy_gold_count);
    f.read(root, "collect_count", s.m_collect_count);
    f.read(root, "ad_recover_time", s.m_ad_recover_time);
    f.read(root, "reset_skillbook_count", s.m_reset_skillbook_count);
    f.read(root, "hangup_time", s.m_hangup_time);
    f.read(root, "hangup_equip_time", s.m_hangup_equip_time);
    f.read(root, "hangup_ticket_time", s.m_hangup_ticket_time);
    f.read(root, "hangup_accelerate_count", s.m_hangup_accelerate_count);
    f.read(root, "vip", s._vip);
    bool weak = s._weak;
    f.read(root, "weak", weak);
    const hero_record* h = hero();
    // The level just read goes first, then that of the present hero, then 0.
    const std::int32_t level = bag.level.value_or(h ? h->hero_level() : 0);
    // The bound matches the one in weak(): a document with the flag set at level 9 is loaded as
    // not weak.
    s._weak = weak && level >= 10;
    f.read(root, "weak_remain_time", s.m_weak_remain);
    f.read(root, "die_times", s.m_die_times);
    f.read(root, "held_exp", s.m_held_exp);
    f.read(root, "name", s.m_playername);
    std::int32_t activity = s._activity;
    f.read(root, "activity", activity);
    // Stored activity is cut to 100, so 130 loads as 100.
    s._activity = std::min(activity, 100);
    if (pugi::xml_node e = root.child("vip_rewards")) f.read_text(e, s.m_vip_get_reward);
    for (const pugi::xml_node g : root.child("gift_first_bonus").children("gift")) {
        std::int32_t id = 0;
        f.read(g, "id", id, true);
        // Ids are added to what the copied state already holds, here and in the lists below, so
        // loading into a profile that is not fresh would double them.
        s.m_gift_first_bonus.push_back(id);
    }
    item_manager* items = nullptr;
    if (const sys* r = sys::instance()) items = r->m_item_manager.get();
    auto read_items = [&](const char* name, auto&& take) {
        for (const pugi::xml_node e : root.child(name).children("item")) {
            // Stops at the first fault, since an item after it would be thrown away anyway.
            if (f.failed()) return;
            std::shared_ptr<item> it = items ? items->create_item(e, f) : nullptr;
            // An element that create_item makes nothing of is left out. It is a fault only if
            // create_item reports one in `f`.
            if (it) take(std::move(it), e);
        }
    };
    // Without this an absent item manager would look like an empty bag, and the next save would
    // write that loss over the stored items.
    if (!items && (root.child("items").first_child() || root.child("warehouse").first_child()))
        f.fail(root, nullptr, "no item factory to read the items with");
    read_items("items",
               [&](std::shared_ptr<item> it, const pugi::xml_node&) { bag.items.push_back(std::move(it)); });
    read_items("warehouse", [&](std::shared_ptr<item> it, const pugi::xml_node&) {
        s.m_warehouse.push_back(std::move(it));
    });
    read_items("temp_warehouse", [&](std::shared_ptr<item> it, const pugi::xml_node& e) {
        date_time expiry;
        f.read(e, "time", expiry, true);
        s.m_temp_warehouse.emplace_back(std::move(it), expiry);
    });
    auto ids = [&](const char* name, std::vector<std::int32_t>& into) {
        for (std::int32_t id : f.read_ids(root.child(name), "id")) into.push_back(id);
    };
    auto texts = [&](const char* name, std::set<std::string>& into) {
        // These go into sets, so a name listed twice is kept once.
        for (std::string& t : f.read_texts(root.child(name), "id")) into.insert(std::move(t));
    };
    ids("identifys", s.m_identifys);
    ids("complete_missions", s.m_mission_complete);
    ids("missions", s.m_mission_record);
    f.read(root, "select_fashion", s.m_select_fashion_id);
    ids("complete_fashions", s.m_fashions_id);
    ids("skill_books", bag.skill_books);
    ids("handbook", s.m_handbook);
    for (const date_time& t : f.read_times(root.child("resonance"), "cooldown"))
        s.m_resonance_cooldown.push_back(t);
    ids("goblins_use", s.m_goblins_use);
    ids("first_drop", s.m_first_drop_record);
    ids("first_unlock", s.m_first_unlock);
    texts("teleport_points", s.m_teleport_points);
    texts("discover_maps", s.m_discover_maps);
    texts("clear_maps", s.m_clear_maps);
    if (pugi::xml_node shop = root.child("shop_record")) {
        f.read(shop, "refresh_count", s.m_shop_refresh_count, true);
        read_counts(shop, "item", s.m_shop_record, f, false);
    }
    read_counts(root.child("challenge_count"), "challenge", s.m_challenge_count, f, false);
    for (const pugi::xml_node r : root.child("activity_get").children("reward")) {
        std::int32_t point = 0;
        f.read(r, "point", point, true);
        s.m_activity_get.push_back(point);
    }
    if (pugi::xml_node charge = root.child("first_charge")) {
        f.read(charge, "first_charge", s.m_first_charge, true);
        f.read(charge, "first_charge_get", s.m_first_charge_get, true);
    }
    if (pugi::xml_node card = root.child("month_card")) {
        f.read(card, "time", s.m_monthly_card_end);
        f.read(card, "get", s.m_monthly_card_get, true);
    }
    // A pack listed twice makes the document damaged, while the shop and challenge counts above
    // just take the later value.
    read_counts(root.child("pack_day"), "pack", s.m_pack_day_count, f, true);
    read_counts(root.child("pack_week"), "pack", s.m_pack_week_count, f, true);
    read_counts(root.child("pack_month"), "pack", s.m_pack_month_count, f, true);
    read_counts(root.child("pack_once"), "pack", s.m_pack_once_count, f, true);
    return !f.failed();
}

bool player::read_progress(const pugi::xml_node& root, const profile_state& state, xml_fields& f) {
    // Unlike read_document this works on the live maps: init_missions has opened every mission
    // create allows, and the finished, rewarded and unlocked ones are closed here before progress
    // is read. On a fault the maps are left half changed, and load rebuilds them.
    for (std::int32_t id : state.m_mission_complete) m_mission_count.erase(id);
    for (std::int32_t id : state.m_mission_record) m_mission_count.erase(id);
    for (std::int32_t id : state.m_fashions_id) m_fashions_count.erase(id);
    auto read = [&f](const pugi::xml_node& list, const char* name, auto& open) {
        for (const pugi::xml_node e : list.children(name)) {
            std::int32_t id = 0;
            f.read(e, "id", id, true);
            // Without this return a faulty id would be looked up as if it had been read.
            if (f.failed()) return;
            // Completed ones and rows no longer in the tables have no open progress to read into.
            if (auto it = open.find(id); it != open.end()) it->second->load_progress(e, f);
            if (f.failed()) return;
        }
    };
    read(root.child("count_missions"), "mission", m_mission_count);
    read(root.child("count_fashions"), "fashion", m_fashions_count);
    return !f.failed();
}

bool player::load() {
    // The resource slots must exist before read_document writes into them by index.
    if (m_res.empty()) m_res.assign(static_cast<std::size_t>(e_res_slot::e_res_slot_max), 0);
    m_mission_count.clear();
    m_fashions_count.clear();
    // Done before looking for a document, so a new profile also has its missions and costumes open
    // when false is returned.
    init_missions();
    init_fashions();
    auto& w = get_world();
    engine::log::debug("profile: data folder " + w.service<engine::application>().data_path());
    engine::kv_store& store = store_of(*this);
    const std::string key = game_data::instance().m_save_id();
    // False covers both a missing and a damaged document; in either case the caller has a profile
    // with fresh missions and has to start it anew.
    if (!store.has_key(key)) return false;
    const std::string text = store.get_string(key);

    pugi::xml_document doc;
    xml_fields fields;
    // The document is read into this copy. Values it does not mention keep what the profile has
    // now, and a fault leaves the profile itself as it was.
    profile_state state = *this;
    loaded_bag bag;
    const pugi::xml_parse_result parsed = doc.load_string(text.c_str());
    const pugi::xml_node root = doc.child("player");
    if (!parsed)
        fields.fail(
            doc, nullptr,
            std::string("not XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset));
    else if (!root)
        fields.fail(doc, nullptr, "no root element 'player'");
    else
        read_document(root, state, bag, fields);
    // Read last among the plain values and kept apart from the state, because it belongs to sys
    // and not to the profile.
    date_time logout;
    if (!fields.failed()) fields.read(root, "logout_time", logout);
    if (!fields.failed() && !read_progress(root, state, fields)) {
        // read_progress has already closed and partly filled the live entries, so both maps are
        // built again from the tables.
        m_mission_count.clear();
        m_fashions_count.clear();
        init_missions();
        init_fashions();
    }
    if (fields.failed()) {
        // A damaged document is kept where nothing overwrites it, and the game starts afresh.
        std::string backup = key + "_damaged";
        // Takes the first name that is free or already holds this same text. Loading one damaged
        // document twice makes one copy, while a second, different one goes to the name ending in
        // _1.
        for (int n = 1; store.has_key(backup) && store.get_string(backup) != text; ++n)
            backup = key + "_damaged_" + std::to_string(n);
        // The copy is stored at once, because the next save of the new profile writes over the
        // original key.
        store.set_string(backup, text);
        store.save();
        engine::log::error("profile: the document under '" + key + "' is damaged (" + fields.error() +
                           "); kept under '" + backup + "', starting a new profile");
        return false;
    }

    // From here on the profile is changed for good, which is why every check that can reject the
    // document comes before this line.
    static_cast<profile_state&>(*this) = std::move(state);
    if (sys* r = sys::instance())
        if (task_manager* tasks = r->m_task_manager.get()) tasks->load_xml(root);
    if (hero_record* h = hero()) {
        if (bag.level) h->set_hero_level(*bag.level);
        auto& slots = h->bag();
        for (std::shared_ptr<item>& it : bag.items) {
            const std::int32_t pos = it->m_pos;
            // Worn positions are 1 to 6, and the item's own slot must be the same number. An item
            // stored at 3 whose row says slot 2 is not worn but goes into a cell.
            const bool wearable = pos >= 1 && pos <= 6 && it->m_equip && it->m_t_item->m_slot == pos;
            // The cell must exist and be empty; a second item for the same position falls through
            // to the cells below.
            if (wearable && static_cast<std::size_t>(pos) < slots.size() &&
                !slots[static_cast<std::size_t>(pos)]) {
                slots[static_cast<std::size_t>(pos)] = std::move(it);
                continue;
            }
            if (pos >= 1 && pos <= 6)
                engine::log::warning("profile: item " + std::to_string(it->id()) + " at position " +
                                     std::to_string(pos) + " cannot be worn there; put into a cell");
            if (it->m_new && it->type() != e_item_type::e_item_gift_pack) continue;  // unclaimed dungeon loot
            // An item that lost its worn place gets the index it is about to be pushed to: with 9
            // entries in the bag it becomes position 9. Positions from 7 up keep the stored
            // number.
            if (pos < 7) it->m_pos = static_cast<std::int32_t>(slots.size());
            slots.push_back(std::move(it));
        }
    }
    // Each book is learned again, which gives its skill back.
    for (std::int32_t id : bag.skill_books) {
        if (const s_t_skill_book* row = game_data::instance().get_t_skill_book(id))
            add_skill_book(*row, false);
        else
            engine::log::warning("profile: skill book " + std::to_string(id) + " has no row; left out");
    }
    // m_resonance holds weak references and is not in the document, so it is rebuilt from the flag
    // on each piece. This has to wait until the items are in their final places, so that loot
    // dropped above does not join.
    auto join_resonance = [this](const std::shared_ptr<item>& it) {
        if (it && it->m_equip && it->m_equip->m_resonance) m_resonance.push_back(it);
    };
    if (hero_record* h = hero())
        for (const auto& it : h->bag()) join_resonance(it);
    for (const auto& it : m_warehouse) join_resonance(it);
    for (const auto& [it, expiry] : m_temp_warehouse) join_resonance(it);

    engine::log::info("profile: last logout " + logout.to_string().substr(0, 10));
    // save_text writes this time back as the logout time as long as the clock is not set, so a
    // save made early does not lose it.
    if (sys* r = sys::instance()) r->m_login_time = logout;
    // Comes last, so that it runs on the complete profile: state, items, skill books and
    // resonance.
    init();
    return true;
}

}  // namespace game
