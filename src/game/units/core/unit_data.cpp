/*
 * Keeps a unit's resources, skills, runes and checkpoint values within their rules. `init` has to
 * run first, as it finds the table rows and makes the equipment slots. Changes to hit points that
 * can end a life go through `store_hp`, which runs the unit's `die` once per life. Maximums come
 * from `get_att`, which may rescale the current amounts as it is read, so the order of a read and
 * a write matters in the methods that cap a value.
 */
#include "game/units/core/unit_data.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "game/combat/skill.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/units/core/gune.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

using att = e_unit_attribute;

bool map_editor_active() {
    const sys* root = sys::instance();
    return root && root->m_is_edit;
}

}  // namespace

void unit_data::post_defense_tip(bool broken) {
    cmessage_center* bus = cmessage_center::instance();
    if (!bus) return;
    auto msg = std::make_shared<s_message>("set_defense_tip");
    msg->m_bools.push_back(broken);
    bus->add_message(std::move(msg));
}

float unit_data::constant(const char* name) {
    const auto& consts = game_data::instance().m_const;
    auto it = consts.find(name);
    if (it != consts.end()) return it->second;
    engine::log::error(std::string("named constant missing: ") + name);
    return 0.0f;
}

void unit_data::init() {
    // A set row means the unit is ready; a second pass would append another block of slots. After
    // an unknown id the row stays null, so `init` can be called again.
    if (m_t_unit) return;
    auto& data = game_data::instance();
    m_t_unit = data.get_t_unit(m_id);
    if (!m_t_unit) {
        engine::log::error("怪物有问题，大概率id不对 ID:" + std::to_string(m_id));
        return;
    }
    m_t_class = data.get_t_class(m_t_unit->m_class_id);
    m_level = m_t_unit->m_level;
    m_items.insert(m_items.end(), slot_count, nullptr);
    m_base_mp = constant("mp_base");
    m_mp_heal = constant("mp_rec");
}

void unit_data::restart() {
    for (auto& g : m_gunes) {
        g->m_shou_wei_time = 0.0f;
        g->m_you_ying_time = 0.0f;
        g->m_fu_su = false;
        g->m_lock = false;
    }
    auto destroyed_on_restart = [](const std::shared_ptr<item>& it) {
        return it && it->m_t_item && it->m_t_item->m_destroy == 1;
    };
    // The fixed slots keep their places: a destroyed piece leaves its slot empty.
    const auto slots_end = m_items.begin() + std::min<std::ptrdiff_t>(slot_count, std::ssize(m_items));
    for (auto it = m_items.begin(); it != slots_end; ++it)
        if (destroyed_on_restart(*it)) it->reset();
    // The bag closes up over destroyed items, so positions after the fixed slots may shift.
    m_items.erase(std::remove_if(slots_end, m_items.end(), destroyed_on_restart), m_items.end());
}

void unit_data::write_record() {
    m_record_hp = m_hp;
    m_record_mp = m_mp;
    m_record_durability = m_durability;
}

void unit_data::read_record() {
    // Hit points go last: storing 0 or less may run `die`, and by then the other two are restored.
    set_durability(m_record_durability);
    set_mp(m_record_mp);
    set_hp(m_record_hp);
}

void unit_data::store_hp(float value) {
    // A life is running if hit points are above 0 or no death has been recorded. The first store
    // of 0 sets `m_died` and runs `die`; a second finds 0 with `m_died` set and stops. After a
    // revive the positive hit points alone count as alive, so the flag needs no reset.
    const bool alive = m_hp > 0.0f || !m_died;
    m_hp = value;
    if (m_hp > 0.0f || !alive) return;
    m_died = true;
    if (unit_ex* u = m_unit.get()) u->die();
}

void unit_data::set_hp(float value) { store_hp(value); }

// `current` has to be the member that belongs to `maximum`, as `get_att` rescales that same
// member. With 50 of 100, adding 20 while the maximum has become 200 gives 70, then 140, and the
// cap of 200 leaves it there.
void unit_data::add_capped(float& current, float value, e_unit_attribute maximum) {
    current += value;
    // Reading the maximum rescales the sum when the maximum has changed; the cap comes after.
    const float cap = get_att(maximum);
    current = std::min(current, cap);
}

void unit_data::add_hp(float value) { add_capped(m_hp, value, att::e_max_hp); }

void unit_data::add_hp_per(float rate) {
    // A unit at 0 stays there, so healing by rate cannot bring back the dead. The rate applies to
    // the maximum stored at the last reading.
    if (m_hp > 0.0f) add_hp(m_max_hp * rate);
}

void unit_data::cost_hp(float value) {
    if (map_editor_active()) return;
    if (m_t_unit && m_t_unit->m_type == static_cast<std::int32_t>(e_unit_type::uav)) return;
    const float left = m_hp - value;
    restart_player_recovery();
    // Only the blow that ends the unit kills it; later hits on the body change nothing.
    store_hp(std::max(left, 0.0f));
}

void unit_data::recover(float rate) {
    recover_hp(rate);
    recover_mp(rate);
}

// Sets the amount and does not add to it: a rate of 0.5 with a maximum of 200 gives 100, whatever
// was there before.
void unit_data::recover_hp(float rate) { set_hp(get_att(att::e_max_hp) * rate); }
void unit_data::recover_mp(float rate) { set_mp(get_att(att::e_max_mp) * rate); }

void unit_data::set_mp(float value) { m_mp = std::min(value, get_att(att::e_max_mp)); }
void unit_data::add_mp(float value) { add_capped(m_mp, value, att::e_max_mp); }
void unit_data::add_mp_per(float rate) { add_mp(m_max_mp * rate); }
void unit_data::heal_mp() { add_mp(m_mp_heal * (1.0f + get_att(att::e_mp_heal_pe))); }

bool unit_data::cost_mp(float value) {
    // A negative cost counts as paid and does not add mana.
    if (value < 0.0f) return true;
    if (value > m_mp) return false;
    m_mp -= value;
    return true;
}

float unit_data::get_max_stable() const {
    const unit_ex* u = m_unit.get();
    // Without a unit object the maximum is 100.
    return u ? u->m_stable_max : 100.0f;
}

void unit_data::set_stable(float value) { m_stable = std::min(value, get_max_stable()); }
void unit_data::add_stable(float value) { m_stable = std::min(m_stable + value, get_max_stable()); }

void unit_data::cost_stable(float value) {
    if (map_editor_active()) return;
    m_stable -= value;
}

void unit_data::set_durability(float value) {
    const float clamped = std::min(value, get_att(att::e_max_hp));
    const float stored = std::max(clamped, 0.0f);
    if (owner_is_player()) {
        // Only a crossing of 0 is announced, and only for the player: 0 to 30 reports the weapon
        // as working, 30 to 0 posts the broken tip, and 30 to 20 or 0 to 0 does neither. It is
        // tested before the store because it needs the old value.
        if (stored > 0.0f && m_durability <= 0.0f)
            weapon_works_again();
        else if (clamped <= 0.0f && m_durability > 0.0f)
            post_defense_tip(true);
    }
    m_durability = stored;
}

void unit_data::add_durability(float value) {
    const float previous = m_durability;
    m_durability = std::min(m_durability + value, get_att(att::e_max_hp));
    if (owner_is_player() && previous <= 0.0f && m_durability > 0.0f) weapon_works_again();
}

void unit_data::cost_durability(float value) {
    m_durability -= value;
    restart_player_recovery();
    if (m_durability <= 0.0f) m_durability = 0.0f;
}

void unit_data::set_durability_per(float rate) { set_durability(get_att(att::e_max_hp) * rate); }
void unit_data::add_durability_per(float rate) { add_durability(get_att(att::e_max_hp) * rate); }

skill* unit_data::get_skill(std::string_view name) const {
    for (const auto& s : m_skills)
        if (s && s->m_name == name) return s.get();
    return nullptr;
}

skill* unit_data::get_skill(std::int32_t id) const {
    for (const auto& s : m_skills)
        if (s && s->m_id == id) return s.get();
    return nullptr;
}

void unit_data::refresh_skill() {
    // Cooldowns live in two places, on the skills and in the map of end times, and both are
    // cleared.
    for (const auto& s : m_skills)
        if (s) {
            s->m_cool_time = 0.0f;
            s->m_strike_lock_time = 0.0f;
        }
    m_skill_cool_time.clear();
}

std::int32_t unit_data::get_res_type(std::int32_t item_id) {
    const s_t_item* row = game_data::instance().get_t_item(item_id);
    if (!row || row->m_values.empty()) return 1;
    const std::string& text = row->m_values.front();
    std::int32_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number from 1 to 9: "5" gives 5, while "5a" and "12" fall back to
    // 1.
    if (ec != std::errc() || p != text.data() + text.size()) return 1;
    return v >= 1 && v <= 9 ? v : 1;
}

gune* unit_data::get_gune(std::int32_t kind) const {
    for (const auto& g : m_gunes)
        if (g && g->kind() == kind) return g.get();
    return nullptr;
}

int unit_data::get_gune_num(std::int32_t rune_id) const {
    int n = 0;
    const int slots = std::min<int>(slot_count, static_cast<int>(m_items.size()));
    for (int slot = 1; slot < slots; ++slot)
        if (const auto& it = m_items[slot];
            it && it->m_equip && it->m_equip->m_t_gune && it->m_equip->m_t_gune->m_id == rune_id)
            ++n;
    return n;
}

void unit_data::init_gune() {
    for (const auto& g : m_gunes)
        if (g) g->action();
}

void unit_data::remove_gune(std::int32_t rune_id) {
    auto it = std::find_if(m_gunes.begin(), m_gunes.end(),
                           [rune_id](const auto& g) { return g && g->m_t_gune && g->m_t_gune->m_id == rune_id; });
    if (it == m_gunes.end()) return;
    // This copy keeps the rune alive after the list lets go of it. `end` therefore runs on a valid
    // rune that lookups in the list no longer find.
    const std::shared_ptr<gune> rune = *it;
    m_gunes.erase(it);
    rune->end();
}

bool unit_data::has_revive() const {
    const gune* rune = get_gune(static_cast<std::int32_t>(e_gune::e_fu_su));
    return rune && rune->unlock() && !rune->m_fu_su;
}

void unit_data::weapon_works_again() const {
    if (unit_ex* u = m_unit.get()) u->set_animator_int("weapon", 1);
    post_defense_tip(false);
}

}  // namespace game
