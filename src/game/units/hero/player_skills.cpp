// The profile's skill operations: the hero's skills from books, equipment and grants, which of
// them sit on the skill buttons, and their order restored at start. They work on the hero's
// unit record, so they sit beside the units.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/combat/skill.h"
#include "game/combat/skill_book.h"
#include "game/combat/skill_manager.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/player.h"
#include "game/profile/xml_fields.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

// Gives a borrowed pointer to the record of the player's unit, null when the unit or its data is
// missing; callers check for null first.
unit_data* record_of(const player& p) {
    unit_ex* unit = p.m_unit.get();
    return unit && unit->m_data ? unit->m_data.get() : nullptr;
}

bool has_slot(skill& s) {
    const s_t_skill* row = s.m_t_skill();
    return row && row->m_slot != 0;
}

}  // namespace

// Builds a new skill from the id and level of cskill, and the record holds that one, not the
// caller's. Each id is held once: a higher level replaces the entry in its place, while an equal
// or lower one is dropped without tip or message. With level 2 held, adding level 1 or 2 changes
// nothing and adding 3 takes over.
void player::add_skill(const std::shared_ptr<skill>& cskill, bool cnew) {
    unit_data* data = record_of(*this);
    if (!cskill || !data) return;
    std::shared_ptr<skill> fresh = skill_manager::create_skill(cskill->m_id, cskill->get_level());
    fresh->m_equip = cskill->m_equip;
    fresh->m_release = m_unit;
    // The record keeps cooldowns by skill id, so a rebuilt skill resumes its cooldown instead of
    // losing it. An entry with fewer than two values is ignored.
    if (auto cool = data->m_skill_cool_time.find(fresh->m_id); cool != data->m_skill_cool_time.end() &&
                                                                 cool->second.size() >= 2) {
        fresh->m_cool_time = cool->second[0];
        fresh->m_cool_duration = cool->second[1];
    }
    auto& skills = data->m_skills;
    const auto held = std::find_if(skills.begin(), skills.end(),
                                   [&](const std::shared_ptr<skill>& s) { return s && s->m_id == fresh->m_id; });
    sys* root = sys::instance();
    auto& texts = game_data::instance();
    if (held != skills.end()) {
        if ((*held)->get_level() >= fresh->get_level()) return;
        *held = fresh;
        if (cnew && root) root->show_get_tip(texts.get_t_language("t_localization_111"), fresh);
    } else {
        skills.push_back(fresh);
        if (cnew && root) root->show_get_tip(texts.get_t_language("t_localization_112"), cskill);
    }
    up_skill(*fresh);
    if (auto* bus = cmessage_center::instance()) {
        auto msg = std::make_shared<s_message>("add_skill");
        msg->m_object.emplace_back(fresh);
        bus->add_message(std::move(msg));
        bus->add_message("restart_ui_skill");
    }
}

// The skill goes into this player's record, whichever unit cunit is, and no tip is shown.
void player::add_skill(unit_ex* cunit, std::int32_t id, std::int32_t level) {
    std::shared_ptr<skill> made = skill_manager::create_skill(id, level);
    made->init(cunit, id);
    add_skill(made, false);
}

// Matches by id, not by pointer. An item being taken off must already be out of m_items, or
// get_equip_skill finds it again and the skill stays.
void player::remove_skill(const skill* cskill) {
    unit_data* data = record_of(*this);
    if (!cskill || !data) return;
    auto& skills = data->m_skills;
    const auto found = std::find_if(skills.begin(), skills.end(),
                                    [&](const std::shared_ptr<skill>& s) { return s && s->m_id == cskill->m_id; });
    if (found == skills.end()) return;
    // Another equipped item still gives this skill, so the entry stays and takes that item's
    // level, which may be lower than before.
    if (const skill* still = get_equip_skill(cskill->m_id)) {
        (*found)->m_equip = still->m_equip;
        (*found)->set_level(still->get_level());
        return;
    }
    skills.erase(found);
    // The erased skill may have freed a place among those in use, so the rest are offered it in
    // list order.
    for (const auto& s : skills)
        if (s && has_slot(*s)) up_skill(*s);
}

// Allows four slotted skills in use: with three it makes this one the fourth, with four it returns
// false and leaves m_use as it was.
bool player::up_skill(skill& cskill) {
    const unit_data* data = record_of(*this);
    if (!data) return false;
    const auto in_use = std::count_if(data->m_skills.begin(), data->m_skills.end(),
                                      [](const std::shared_ptr<skill>& s) { return s && s->m_use && has_slot(*s); });
    if (in_use > 3) return false;
    cskill.m_use = true;
    return true;
}

void player::set_skill_use_status(skill& cskill, bool use) { cskill.m_use = use; }

// Picks the highest level among the equipped items that give this skill; on a tie the earlier
// position wins. The scan starts at 1, so position 0 is not considered.
const skill* player::get_equip_skill(std::int32_t id) const {
    const unit_data* data = record_of(*this);
    if (!data) return nullptr;
    const skill* best = nullptr;
    for (std::size_t pos = 1; pos < unit_data::slot_count && pos < data->m_items.size(); ++pos) {
        const auto& it = data->m_items[pos];
        const skill* s = it && it->m_equip ? it->m_equip->m_skill.get() : nullptr;
        if (s && s->m_id == id && (!best || s->get_level() > best->get_level())) best = s;
    }
    return best;
}

void player::init_equip_skill() {
    unit_data* data = record_of(*this);
    if (!data) return;
    for (std::size_t pos = 0; pos < unit_data::slot_count && pos < data->m_items.size(); ++pos) {
        const auto it = data->m_items[pos];
        if (!it || !it->m_t_item) continue;
        data->change_part(it->m_t_item->m_model);
        if (it->m_equip && it->m_equip->m_skill) add_skill(it->m_equip->m_skill, false);
    }
    default_part();
    // The saved order is applied after the equipment has added its skills, because it can only
    // move skills that are already held.
    engine::kv_store& store = get_world().service<engine::kv_store>();
    if (!store.has_key("skills")) return;
    auto& skills = data->m_skills;
    int i = 1;
    for (const std::string& piece : xml_fields::split(store.get_string("skills"))) {
        if (piece.empty()) continue;
        std::int64_t id = 0;
        if (!xml_fields::parse_int(piece, id)) {
            engine::log::warning("init_equip_skill: '" + piece + "' in \"skills\" is not a skill id; skipped");
            continue;
        }
        const auto found = std::find_if(skills.begin(), skills.end(), [&](const std::shared_ptr<skill>& s) {
            return s && s->m_id == id && has_slot(*s);
        });
        if (found == skills.end()) continue;
        // Each listed skill moves to the back in turn, so the unlisted ones end up in front and
        // the listed ones follow in saved order: holding 5, 6, 7 with 7, 5 saved gives 6, 7, 5.
        std::shared_ptr<skill> moved = *found;
        skills.erase(found);
        // i counts only skills that were found, so the first three of those are put in use and
        // later ones taken out.
        moved->m_use = i < 4;
        skills.push_back(std::move(moved));
        ++i;
    }
}

// Keeps the address of cbook, so the row must outlive the book. A book already held is ignored,
// and its skill is not added again.
void player::add_skill_book(const s_t_skill_book& cbook, bool cnew) {
    unit_data* data = record_of(*this);
    if (!data || get_skill_book(cbook.m_id)) return;
    auto book = std::make_shared<skill_book>();
    book->m_t_skill_book = &cbook;
    data->m_skill_books.push_back(book);
    add_skill(book->get_skill(), cnew);
}

// The item's first value is a skill id. The skill is built at level 0 for this one action and does
// not join the hero's list.
void player::use_item(const item& citem) {
    unit_ex* hero = m_unit.get();
    if (!hero || !citem.m_t_item) return;
    const std::int32_t id = citem.m_t_item->get_value_int(0);
    std::shared_ptr<skill> used = skill_manager::create_skill(id, 0);
    used->m_release = hero;
    // A missing row is logged by the skill itself.
    if (const s_t_skill* row = used->m_t_skill()) hero->action(row->m_action, used);
}

skill_book* player::get_skill_book(std::int32_t id) const {
    const unit_data* data = record_of(*this);
    if (!data) return nullptr;
    for (const auto& b : data->m_skill_books)
        if (b && b->m_t_skill_book && b->m_t_skill_book->m_id == id) return b.get();
    return nullptr;
}

}  // namespace game
