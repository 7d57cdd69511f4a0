/*
 * Makes items from table rows or stored XML and lays them in the map as pickups. A drop starts
 * with a draw or a ready item and ends in make_pickup, which builds the prefab, gives it the item
 * and lists a weak handle in m_drops; remove_drop takes the handle out again. Chest and drop
 * groups share pick_tier and differ in how the random number is prepared. Items point straight at
 * table rows, so the tables must outlive them.
 */
#include "game/profile/item_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <pugixml.hpp>

#include "engine/assets/component_registry.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/hero_record.h"
#include "game/profile/item.h"
#include "game/profile/item_drop.h"
#include "game/profile/player.h"
#include "game/profile/xml_fields.h"

namespace game {

static const engine::register_component<item_manager> registration{"item_manager"};

namespace {

// Null as soon as the root, the profile or the hero is absent. Callers take that as a normal case:
// drop_item then draws without the rune and get_drop_pos keeps the given height.
const hero_record* the_hero() {
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    return profile ? profile->hero() : nullptr;
}

// The equipment and gem attributes of a stored element, parallel lists of equal use.
void read_attributes(const pugi::xml_node& e, xml_fields& fields, std::vector<e_unit_attribute>& atts,
                     std::vector<float>& values) {
    const std::vector<std::string> types = xml_fields::split(e.attribute("type").value());
    if (!e.attribute("type")) fields.fail(e, "type", "missing");
    if (!e.attribute("value")) fields.fail(e, "value", "missing");
    const std::vector<std::string> texts = xml_fields::split(e.attribute("value").value());
    for (std::size_t i = 0; i < types.size() && !fields.failed(); ++i) {
        // An empty entry is skipped together with the value at its index, so later pairs stay
        // aligned: types 3, empty, 5 with values 1, 2, 4 give (3, 1) and (5, 4).
        if (types[i].empty()) continue;
        std::int64_t att = 0;
        float value = 0;
        // Parsed as 64 bits and bounded before the cast, so a huge number is a fault and not
        // silently cut down to another attribute.
        if (!xml_fields::parse_int(types[i], att) || att < 0 ||
            att > std::numeric_limits<std::int32_t>::max())
            return fields.fail(e, "type", "'" + types[i] + "' is not an attribute number");
        // Pairs pushed before a fault stay in the lists; create_item then returns no item, so they
        // go with it.
        if (i >= texts.size() || !xml_fields::parse_float(texts[i], value))
            return fields.fail(e, "value",
                               "entry " + std::to_string(i) + " is missing or not a finite number");
        atts.push_back(static_cast<e_unit_attribute>(att));
        values.push_back(value);
    }
}

}  // namespace

void item_manager::awake() {
    // The first manager to awake takes the slot; a later one leaves it alone.
    if (sys* root = sys::instance(); root && !root->m_item_manager) root->m_item_manager = this;
}

void item_manager::start() {
    if (auto* bus = cmessage_center::instance()) bus->add_handle(this);
}

void item_manager::on_destroy() {
    // Pairs with add_handle in start: the bus was given a plain pointer, which must not stay
    // registered once the component is gone.
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
}

std::shared_ptr<item> item_manager::create_item(std::int32_t id, bool identify) {
    auto made = std::make_shared<item>();
    if (!made->init(id, identify)) {
        engine::log::error("create_item: no item row " + std::to_string(id));
        return nullptr;
    }
    return made;
}

std::shared_ptr<item> item_manager::create_item(std::int32_t id, std::int32_t num, bool identify) {
    std::shared_ptr<item> made = create_item(id, identify);
    if (made) made->m_num = num;
    return made;
}

std::shared_ptr<item> item_manager::create_item(const pugi::xml_node& e, xml_fields& fields) {
    std::int32_t id = 0;
    auto made = std::make_shared<item>();
    fields.read(e, "id", id, true);
    fields.read(e, "pos", made->m_pos, true);
    fields.read(e, "num", made->m_num, true);
    fields.read(e, "new", made->m_new);
    // A fault ends here, before the table lookup. A missing row below also returns null but adds
    // no fault, which is how a reader tells an item to skip from a broken profile.
    if (fields.failed()) return nullptr;
    made->m_t_item = game_data::instance().get_t_item(id);
    if (!made->m_t_item) {
        engine::log::warning("profile: item " + std::to_string(id) + " has no item row; skipped");
        return nullptr;
    }
    // The type comes from the row, so m_t_item must be set before this point.
    if (made->type() == e_item_type::e_item_stone) {
        made->m_stone = create_stone(0);
        stone& gem = *made->m_stone;
        // A plain back pointer: the gem is owned by this item and must not outlive it.
        gem.m_item = made.get();
        std::int32_t rune = 0;
        fields.read(e, "gune", rune, true);
        fields.read(e, "skill", gem.m_skill_id, true);
        fields.read(e, "icon", gem.m_icon, true);
        fields.read(e, "slot", gem.m_slot, true);
        read_attributes(e, fields, gem.m_ex_att, gem.m_ex_value);
        gem.m_t_gune = game_data::instance().get_t_gune(rune);
        gem.m_t_skill = game_data::instance().get_t_skill(gem.m_skill_id);
    } else if (made->type() == e_item_type::e_item_equip) {
        made->m_equip = std::make_unique<equip>();
        equip& piece = *made->m_equip;
        piece.m_item = made.get();
        // The stored value goes no further than this local: m_identify ends up true whatever it
        // says.
        bool identified = true;
        fields.read(e, "level", piece.m_real_level, true);
        fields.read(e, "star", piece.m_star, true);
        fields.read(e, "identify", identified, true);
        fields.read(e, "resonance", piece.m_resonance);
        // Equipment may lack a rune, so the attribute is tested first; a gem's is always read.
        if (e.attribute("gune")) {
            std::int32_t rune = 0;
            fields.read(e, "gune", rune);
            piece.m_t_gune = game_data::instance().get_t_gune(rune);
        }
        piece.m_t_item_quality = game_data::instance().get_t_item_quality(made->m_t_item->m_quality);
        piece.make_skill();
        read_attributes(e, fields, piece.m_ex_att, piece.m_ex_value);
        made->m_identify = true;  // equipment is always identified
    }
    // Catches faults in the gem and equipment fields too, so a half-filled item never leaves this
    // method.
    return fields.failed() ? nullptr : made;
}

std::shared_ptr<item> item_manager::create_equip(std::int32_t id, std::int32_t star, std::int32_t level) {
    std::shared_ptr<item> made = create_item(id, false);
    if (!made || !made->m_equip || made->type() != e_item_type::e_item_equip) {
        engine::log::error("不是装备！");
        return nullptr;
    }
    made->m_equip->m_star = star;
    made->m_equip->m_real_level = level;
    return made;
}

std::shared_ptr<item> item_manager::create_random_item(e_item_slot slot, std::int32_t quality) {
    std::vector<std::int32_t> ids;
    for (const s_t_item& row : game_data::instance().m_items)
        if (row.m_slot == static_cast<std::int32_t>(slot) && row.m_quality == quality)
            ids.push_back(row.m_id);
    if (ids.empty()) return nullptr;
    // The count is the upper bound, which range must exclude: with 3 ids the index may be 0, 1 or
    // 2.
    return create_item(ids[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(ids.size())))],
                       true);
}

std::shared_ptr<item> item_manager::create_random_item(std::int32_t id) {
    const s_t_item* row = open_chest(id);
    if (!row) {
        engine::log::error("create_random_item: chest group " + std::to_string(id) + " gives no item");
        return nullptr;
    }
    return create_item(row->m_id, false);
}

std::unique_ptr<stone> item_manager::create_stone(std::int32_t) { return std::make_unique<stone>(); }

const s_t_item* item_manager::pick_tier(std::int32_t group, float r) {
    const auto& data = game_data::instance();
    // Starting at 1 keeps rows with a threshold above 1 out, and sends a draw above every
    // threshold to the rows at exactly 1.
    float p = 1.0f;
    // Narrows p to the smallest threshold not below r, whatever the row order. With thresholds
    // 0.1, 0.4 and 1 and r = 0.25, the row at 0.1 is passed over, 0.4 lowers p from 1 to 0.4, and
    // 1 no longer fits under p.
    for (const s_t_drop& row : data.m_drops)
        if (row.m_id == group && r <= row.m_pro && row.m_pro <= p) p = row.m_pro;
    std::vector<const s_t_item*> collected;
    // Exact float comparison works because p is a copy of a row's threshold or the starting 1.
    // Rows whose item is missing drop out before the draw and leave their share to the rest; an
    // item listed twice in the tier has two chances.
    for (const s_t_drop& row : data.m_drops)
        if (row.m_id == group && row.m_pro == p)
            if (const s_t_item* it = data.get_t_item(row.m_res_id)) collected.push_back(it);
    // No other tier is tried when the chosen one turns out empty.
    if (collected.empty()) return nullptr;
    return collected[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(collected.size())))];
}

const s_t_item* item_manager::open_chest(std::int32_t id) { return pick_tier(id, engine::random::value()); }

const s_t_item* item_manager::drop_item(std::int32_t id) {
    float r = engine::random::value();
    const hero_record* hero = the_hero();
    if (const s_t_gune* wealth = hero ? hero->unlocked_rune(10) : nullptr) {
        // A factor of 0 or below would divide by zero or invert the tiers: such a rune adds nothing.
        if (const float factor = wealth->get_value_float(0); factor > 0.0f) {
            // Tiers at 0.1, 0.4 and 1: a draw of 0.6 gives the tier at 1, but a factor of 2 makes
            // it 0.3 and gives the tier at 0.4. A factor below 1 raises the draw, possibly past 1,
            // where pick_tier falls back to the rows at 1.
            r /= factor;
            engine::log::info("敛财 ");
        }
    }
    return pick_tier(id, r);
}

std::shared_ptr<item> item_manager::drop_res(std::int32_t id, float value) {
    std::shared_ptr<item> made = create_item(id, false);
    if (!made) return nullptr;
    const s_t_item& row = *made->m_t_item;
    const auto& consts = game_data::instance().m_const;
    auto constant = [&consts](const char* name) {
        // A missing constant counts as 0, so the drop still happens: without the rate, the count
        // is the base alone.
        const auto found = consts.find(name);
        if (found != consts.end()) return found->second;
        engine::log::error(std::string("drop_res: no constant ") + name);
        return 0.0f;
    };
    // Both are set in each case that reaches the formula; the default returns earlier, so neither
    // is null there.
    const char* base = nullptr;
    const char* rate = nullptr;
    switch (row.get_value_int(0)) {
        case static_cast<int>(e_res_slot::e_res_slot_gold):
            base = "Gold_base", rate = "Gold_standard_rate";
            break;
        case static_cast<int>(e_res_slot::e_res_slot_iron):
            base = "Meteorite_base", rate = "Meteorite_standard_rate";
            break;
        case static_cast<int>(e_res_slot::e_res_slot_exp):
            base = "EXP_base", rate = "EXP_standard_rate";
            break;
        default:
            // Here entry 1 of the row is the count itself and `value` plays no part; for the three
            // resources above, the same entry is a multiplier.
            made->m_num = row.get_value_int(1);
            return made;
    }
    // Clamped before the conversion: a float past the int range has no int value.
    const double count = std::trunc(static_cast<double>(constant(base)) +
                                    static_cast<double>(constant(rate)) * value * row.get_value_float(1));
    // A double holds both limits exactly, which a float cannot do for the upper one. Base 10, rate
    // 2, value 3 and a row entry of 1.25 make 17.5, cut to 17.
    constexpr double top = std::numeric_limits<std::int32_t>::max();
    constexpr double bottom = std::numeric_limits<std::int32_t>::min();
    // NaN is tested first because clamp would let it through to the cast; infinities end at the
    // limits.
    made->m_num = std::isnan(count) ? 0 : static_cast<std::int32_t>(std::clamp(count, bottom, top));
    return made;
}

void item_manager::create_drop(glm::vec3 pos, std::int32_t id, float value) {
    const s_t_item* row = drop_item(id);
    if (!row) return;
    std::shared_ptr<item> carried;
    switch (static_cast<e_item_type>(row->m_type)) {
        case e_item_type::e_item_res:
            carried = drop_res(row->m_id, value);
            break;
        case e_item_type::e_item_survival_coin:
            carried = create_item(row->m_id, row->get_value_int(0), false);
            break;
        default:
            carried = create_item(row->m_id, false);
            break;
    }
    if (!carried) return;
    // Equipment is created unidentified and then identified through set_identify; items without
    // that part are left as they are.
    if (carried->m_equip) carried->set_identify(true);
    make_pickup(std::move(carried), get_drop_pos(pos));
}

void item_manager::create_drop(glm::vec3 pos, std::shared_ptr<item> citem, bool check_pos) {
    if (!citem) return;
    // Taken before the move empties citem. It stays valid for the sound because the pickup now
    // holds the item; on failure the item may be gone, so the method returns first.
    const item* dropped = citem.get();
    if (!make_pickup(std::move(citem), check_pos ? get_drop_pos(pos) : pos)) return;
    if (sys* root = sys::instance()) root->play_sound(dropped, e_item_status::e_item_remove);
}

engine::object* item_manager::make_pickup(std::shared_ptr<item> citem, glm::vec3 pos) {
    const std::string& model = citem->m_t_item->m_drop_model;
    const std::string path = model != "0" && !model.empty() ? model : "drop/drop";
    if (path != "drop/drop") engine::log::info("drop model " + path);
    const std::optional<engine::asset> text = game_data::instance().get_asset_res(path);
    const sys* root = sys::instance();
    engine::object* map_objects = root ? root->map_object_root() : nullptr;
    // A missing asset becomes a failed result, so the branch below handles it together with a
    // failed build and a root without item_drop.
    engine::prefab_result built = text ? engine::build_prefab(get_world(), text->bytes, path, map_objects)
                                       : engine::prefab_result{{}, "no asset"};
    item_drop* pickup = built.ok() && built.root() ? built.root()->get_component<item_drop>() : nullptr;
    if (!pickup) {
        // The item must not vanish with its pickup: the error names what was lost.
        engine::log::error("create_drop: pickup '" + path + "' for item " + std::to_string(citem->id()) +
                           " could not be made: " + (built.ok() ? "no item_drop" : built.error));
        // Roots that were built without giving a usable pickup are destroyed, so none stays in the
        // map unlisted.
        for (engine::object* o : built.roots) get_world().destroy(*o);
        return nullptr;
    }
    // Moved only now, since the error above still reads the id from citem.
    pickup->m_item = std::move(citem);
    // Under the map's object root, so clearing the map takes it; at the top level without one.
    pickup->owner().get_transform().set_position(pos);
    // The list does not keep the object alive, so its readers must expect get() to give null.
    m_drops.emplace_back(&pickup->owner());
    return &pickup->owner();
}

glm::vec3 item_manager::get_drop_pos(glm::vec3 pos) const {
    const hero_record* hero = the_hero();
    return {pos.x, hero ? hero->hero_position().y : pos.y, pos.z};
}

engine::object* item_manager::has_drop(glm::vec3 pos, float dis) const {
    // Goes by list order, not by distance: with pickups 4 and 1 away and `dis` 5, the one made
    // first is returned. A `dis` of 0 matches nothing.
    for (const auto& d : m_drops)
        if (engine::object* o = d.get(); o && glm::length(o->get_transform().position() - pos) < dis)
            return o;
    return nullptr;
}

void item_manager::remove_drop(engine::object* obj) {
    const auto found =
        std::find_if(m_drops.begin(), m_drops.end(), [obj](const auto& d) { return d.get() == obj; });
    if (found == m_drops.end()) return;
    // Erased before the destroy, so another call for this pickup during its destruction finds no
    // entry and returns. One already being destroyed is only forgotten.
    m_drops.erase(found);
    if (obj && !obj->is_destroying()) get_world().destroy(*obj);
}

}  // namespace game
