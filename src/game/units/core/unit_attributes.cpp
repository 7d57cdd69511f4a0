// The attribute arithmetic of a unit record and its combat power.
#include <algorithm>
#include <cmath>

#include "game/combat/buffer.h"
#include "game/combat/skill_book.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/unit_survival_mode.h"
#include "game/units/core/gune.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

using att = e_unit_attribute;

constexpr std::int32_t blood_rune_kind = 7;  // raises maximum hit points while unlocked

// Base, growth per level and multiplier of a growing attribute, its class multiplier and its
// bonus attribute.
struct growth {
    float base, grow, pro, class_multiplier;
    att bonus;
};

// Fills `out` and returns true for the five growing attributes. For others it returns false and
// leaves `out` as it was, so callers test the result before reading it.
bool growth_of(att a, const s_t_att_base& b, const s_t_class& c, growth& out) {
    switch (a) {
        case att::e_max_hp:
            out = {b.m_hp, b.m_hp_grow, b.m_hp_pro, c.m_hp, att::e_max_hp_pe};
            return true;
        case att::e_physical_attack:
            out = {b.m_phy_attack, b.m_phy_attack_grow, b.m_phy_attack_pro, c.m_phy_attack,
                   att::e_physical_attack_pe};
            return true;
        case att::e_magic_attack:
            out = {b.m_magic_attack, b.m_magic_attack_grow, b.m_magic_attack_pro, c.m_magic_attack,
                   att::e_magic_attack_pe};
            return true;
        case att::e_physical_def:
            out = {b.m_phy_defense, b.m_phy_defense_grow, b.m_phy_defense_pro, c.m_phy_defense,
                   att::e_physical_def_pe};
            return true;
        case att::e_magic_def:
            out = {b.m_magic_defense, b.m_magic_defense_grow, b.m_magic_defense_pro, c.m_magic_defense,
                   att::e_magic_def_pe};
            return true;
        default:
            return false;
    }
}

// The class row's flat value of a rating attribute, and the base record's cap of it.
bool rating_of(att a, const s_t_class& c, const s_t_att_base& b, float& value, float& cap) {
    // Both outputs are written together or not at all, on the same terms as `growth_of`.
    switch (a) {
        case att::e_critice_value:
            value = c.m_critice_value, cap = b.m_critice_value;
            return true;
        case att::e_critica_pe:
            value = c.m_critice_pe, cap = b.m_critice_pe;
            return true;
        case att::e_hit:
            value = c.m_hit, cap = b.m_hit;
            return true;
        case att::e_avd:
            value = c.m_avd, cap = b.m_avd;
            return true;
        case att::e_block:
            value = c.m_block, cap = b.m_block;
            return true;
        default:
            return false;
    }
}

// The summon's class field that scales its master's value, for the attributes summons inherit.
bool summon_factor(att a, const s_t_class& c, float& factor) {
    float unused = 0.0f;
    growth g{};
    // A default base record is enough here, since only the class multiplier is read: a summon
    // class with `m_hp` 0.5 gets half of its master's maximum hit points.
    if (growth_of(a, s_t_att_base{}, c, g)) {
        factor = g.class_multiplier;
        return true;
    }
    return rating_of(a, c, s_t_att_base{}, factor, unused);
}

const s_t_class& class_row(const s_t_class* c) {
    // A default row stands in for a missing class, so the arithmetic needs no null checks. It is
    // static because a reference to it is returned.
    static const s_t_class none{};
    return c ? *c : none;
}

// The base-attribute record; all zeros before the tables are read.
const s_t_att_base& base_record() {
    static const s_t_att_base none{};
    const auto& base = game_data::instance().m_t_att_base;
    return base ? *base : none;
}

}  // namespace

float unit_data::get_item_att(e_unit_attribute a) const {
    float sum = 0.0f;
    // Only worn pieces count: the loop starts after the unused position 0 and stops before the
    // bag. The minimum covers a list shorter than the fixed slots, such as one before `init`.
    const int slots = std::min<int>(slot_count, static_cast<int>(m_items.size()));
    for (int slot = 1; slot < slots; ++slot)
        if (const auto& it = m_items[slot]; it && it->m_equip) sum += it->m_equip->get_att(a, 0, 0);
    return sum;
}

float unit_data::get_skill_book_att(e_unit_attribute a) const {
    float sum = 0.0f;
    for (const auto& book : m_skill_books)
        if (book) sum += book->get_att(a);
    return sum;
}

float unit_data::get_buffer_att(e_unit_attribute a) const {
    float sum = 0.0f;
    // A buff that has ended can stay in the list until it is removed, so it is tested here and
    // stops counting at once.
    for (const auto& b : m_buffers)
        if (b && !b->is_end()) sum += b->get_att(a);
    return sum;
}

float unit_data::get_buffer_att_pe(e_unit_attribute a) const {
    // Factors multiply and start from the neutral 1: buffs of 1.2 and 0.5 together give 0.6.
    float product = 1.0f;
    for (const auto& b : m_buffers)
        if (b && !b->is_end()) product *= b->get_att_pe(a);
    return product;
}

float unit_data::get_fixed_att(e_unit_attribute a) const {
    // Only the build number has a fixed bonus, and only while the unit has a survival run.
    if (a != att::e_build_num) return 0.0f;
    const unit_survival_mode* run = survival();
    if (!run) return 0.0f;
    const auto& fixed = run->m_att_buff_fiexd;
    auto it = fixed.find(a);
    return it == fixed.end() ? 0.0f : it->second;
}

// Keeps the filled share when a maximum moves: 50 of 100 becomes 75 of 150. When the old maximum
// is 0 there is no share to keep, so only the maximum is stored.
void unit_data::rescale(float value, float& current, float& maximum) {
    if (value == maximum) return;
    if (maximum > 0.0f) current = current * value / maximum;
    maximum = value;
}

// Works out the full value in stages: a base from the master or from the unit's own gear and
// tables, then flat buffs, then factors. It is not const, because reading maximum hit points or
// mana also updates the stored maximum and the current amount.
float unit_data::get_att(e_unit_attribute a) {
    const s_t_att_base& base = base_record();
    const s_t_class& cls = class_row(m_t_class);
    unit_ex* self = m_unit.get();
    unit_ex* master = m_master.get();
    unit_data* master_data = master ? master->m_data.get() : nullptr;

    float value = 0.0f;
    float factor = 0.0f;
    growth g{};
    float rating = 0.0f, cap = 0.0f;
    // For the growing and rating attributes a summon takes its master's full value times its own
    // class field, and its own level and gear play no part. Its other attributes go through the
    // branch below.
    if (master_data && summon_factor(a, cls, factor)) {
        value = master_data->get_att(a) * factor;
    } else {
        const float s = get_item_att(a) + get_skill_book_att(a);
        if (growth_of(a, base, cls, g)) {
            // With base 100, growth 0.1, level 5, gear 20, a bonus of 0.5 and both multipliers 1,
            // this is 1.5 * (20 + 100 * 1.5) = 255. The nested call ends at once, since a bonus
            // attribute is not itself a growing one.
            value = (1.0f + get_att(g.bonus)) * g.pro *
                    (s + g.base * (1.0f + g.grow * static_cast<float>(m_level))) * g.class_multiplier;
            if (a == att::e_max_hp)
                if (const gune* rune = get_gune(blood_rune_kind); rune && rune->unlock())
                    value *= 1.0f + rune->get_float(0);
        } else if (a == att::e_max_mp) {
            value = (s + m_base_mp) * (1.0f + get_att(att::e_max_mp_pe));
        } else if (rating_of(a, cls, base, rating, cap)) {
            // The cap that `rating_of` also returns is applied in `get_att_normal`, not here.
            value = s + rating;
        } else if (a == att::e_move_speed) {
            const float speed = m_t_unit ? m_t_unit->m_speed : 0.0f;
            value = s + speed * (1.0f + get_att(att::e_move_speed_pe));
            // Sneaking cuts the speed to a quarter before the buffs are added, so a flat speed
            // buff is not cut with it.
            if (self && self->m_sneak && owner_is_player()) value *= 0.25f;
        } else if (a == att::e_build_num) {
            value = s + base.m_build_num;
        } else {
            value = s;
        }
    }

    // A summon's own buffs do not count; its master's do.
    const unit_data& holder = master_data ? *master_data : *this;
    // Flat bonuses go in before the factors and are scaled by them: 100 with a flat 20 and a
    // factor of 1.5 gives 180. The lamp factor comes from this unit even when the buffs are the
    // master's.
    value += holder.get_buffer_att(a) + holder.get_fixed_att(a);
    value *= holder.get_buffer_att_pe(a);
    value *= lamp_att(a);

    // Must come after every stage above, so that the stored maximum is the final value and the
    // current amount is scaled once.
    if (a == att::e_max_hp) rescale(value, m_hp, m_max_hp);
    if (a == att::e_max_mp) rescale(value, m_mp, m_max_mp);
    return value;
}

// Counts level, class and worn gear only; skill books, bonus attributes, runes, buffs, the lamp
// and the master are left out. It writes nothing back. Attributes in neither table, mana among
// them, return the gear sum alone.
float unit_data::get_att_normal(e_unit_attribute a) const {
    const s_t_att_base& base = base_record();
    const s_t_class& cls = class_row(m_t_class);
    const float items = get_item_att(a);
    growth g{};
    float rating = 0.0f, cap = 0.0f;
    if (growth_of(a, base, cls, g))
        return g.base * (1.0f + g.grow * static_cast<float>(m_level)) * g.pro * g.class_multiplier + items;
    // Gear cannot lift a rating past the base record's cap: 0.4 with 0.3 from gear and a cap of
    // 0.6 gives 0.6.
    if (rating_of(a, cls, base, rating, cap)) return std::min(rating + items, cap);
    return items;
}

void unit_data::update_ce() {
    auto n = [this](att a) { return get_att_normal(a); };
    // The weights come from the constants table. A missing one reads 0, which removes its term
    // from the sum.
    auto k = [](const char* name) { return constant(name); };
    const float offence = (1 + n(att::e_final_pdamage_plus_pe)) * k("Phy_atk_cp") *
                              n(att::e_physical_attack) * (1 + get_att(att::e_physical_attack_pe)) +
                          (1 + n(att::e_final_mdamage_plus_pe)) * k("Magic_atk_cp") * n(att::e_magic_attack) *
                              (1 + get_att(att::e_magic_attack_pe));
    // The ratings add up before they multiply: 0.1 and 0.2 give a factor of 1.3, not 1.32.
    const float offence_factor = 1 + n(att::e_critica_pe) + n(att::e_critice_value) + n(att::e_hit) +
                                 n(att::e_attack_speed) + n(att::e_skill_cool_pe) +
                                 n(att::e_final_damage_plus_pe);
    const float defence = k("Hp_cp") * n(att::e_max_hp) * (1 + n(att::e_max_hp_pe)) +
                          (1 + n(att::e_final_pdamage_reduced_pe)) * k("Phy_def_cp") *
                              n(att::e_physical_def) * (1 + n(att::e_physical_def_pe)) +
                          (1 + n(att::e_final_mdamage_reduced_pe)) * k("Magic_def_cp") * n(att::e_magic_def) *
                              (1 + n(att::e_magic_def_pe));
    const float defence_factor = 1 + n(att::e_block) + n(att::e_avd) + n(att::e_final_damage_reduced_pe);
    const float total = offence * offence_factor + defence * defence_factor;
    // Half of the total is added again, scaled by the speed bonus, and the result is rounded up: a
    // total of 1000 gives 1500 with no bonus and 1750 with a bonus of 0.5.
    m_ce = static_cast<std::int32_t>(std::ceil(total + (1 + n(att::e_move_speed_pe)) * total * 0.5f));
}

}  // namespace game
