// One strike of a skill on a unit: its type's effect or the damage, with the runes of both sides,
// the hero's defence, invincibility, life steal and threat.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/units/skills/damage_text.h"
#include "game/units/core/gune.h"
#include "game/units/ai/ai_find_target.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace game {

namespace {

using att = e_unit_attribute;

constexpr float perfect_reach = 2.0f;          // metres between surfaces for a perfect defence to stagger
constexpr float perfect_invincibility = 0.5f;  // seconds
constexpr float skill_cool_lock = 0.5f;        // seconds every skill of the target cools
constexpr float default_sub_stable = 10.0f;    // poise a perfect defence takes by default

// A quotient whose zero divisor adds nothing.
float ratio(float dividend, float divisor) { return divisor != 0.0f ? dividend / divisor : 0.0f; }

// The part of the maximum hit points the unit has lost; 0 without a maximum.
float lost_fraction(unit_data& d) {
    const float max_hp = d.get_att(att::e_max_hp);
    return ratio(max_hp - d.get_hp(), max_hp);
}

gune* unlocked(const unit_data& d, e_gune kind) {
    gune* g = d.get_gune(static_cast<std::int32_t>(kind));
    return g && g->unlock() ? g : nullptr;
}

e_unit_rank rank(const unit_data& d) {
    return d.m_t_unit ? static_cast<e_unit_rank>(d.m_t_unit->m_rank) : e_unit_rank::ordinary;
}

float chance() { return engine::random::value(); }

std::string number(float value) { return std::to_string(value); }

// Physical and magic damage of the row, after defence, bonuses, reductions and resistance; an
// immunity shows its tip and zeroes its part.
struct damage_parts {
    float physical = 0.0f;
    float magic = 0.0f;
};

damage_parts strike_parts(unit_data& releaser, unit_data& target, const s_t_skill& row,
                          const text_anchor& tip_at) {
    float physical_resistance = 0.0f, magic_resistance = 0.0f;
    if (const gune* resist = unlocked(target, e_gune::e_di_kang)) {
        const float lost = lost_fraction(target);
        physical_resistance = ratio(resist->get_float(1) * lost, resist->get_float(0));
        magic_resistance = ratio(resist->get_float(2) * lost, resist->get_float(0));
        engine::log::info("魔法抵抗 " + number(magic_resistance));
        engine::log::info("物理抵抗 " + number(physical_resistance));
    }

    damage_parts parts;
    const float pa = releaser.get_att(att::e_physical_attack) * row.m_physical;
    parts.physical = (pa - target.get_att(att::e_physical_def)) *
                     (1.0f + releaser.get_att(att::e_final_pdamage_plus_pe)) *
                     (1.0f - (target.get_att(att::e_final_pdamage_reduced_pe) + physical_resistance));
    parts.physical = std::max(parts.physical, 0.1f * pa);
    if (target.has_gune(static_cast<std::int32_t>(e_gune::e_d_mian_yi)) ||
        target.has_buffer_type(static_cast<std::int32_t>(e_type_buffer::e_physical_immunity))) {
        show_damage_text(game_data::instance().get_t_language("t_fight_tips_02"), "red", tip_at);
        parts.physical = 0.0f;
    }

    const float ma = releaser.get_att(att::e_magic_attack) * row.m_magic;
    if (target.has_gune(static_cast<std::int32_t>(e_gune::e_m_mian_yi)) ||
        target.has_buffer_type(static_cast<std::int32_t>(e_type_buffer::e_magic_immunity))) {
        show_damage_text(game_data::instance().get_t_language("t_fight_tips_03"), "red", tip_at);
    } else {
        parts.magic = (ma - target.get_att(att::e_magic_def)) *
                      (1.0f + releaser.get_att(att::e_final_mdamage_plus_pe)) *
                      (1.0f - (target.get_att(att::e_final_mdamage_reduced_pe) + magic_resistance));
        parts.magic = std::max(parts.magic, 0.1f * ma);
    }
    return parts;
}

// The releaser's final bonus, then the target's final reduction.
float final_factor(unit_data& releaser, unit_data& target) {
    return (1.0f + releaser.get_att(att::e_final_damage_plus_pe)) *
           (1.0f - target.get_att(att::e_final_damage_reduced_pe));
}

// Part of a strike sent back to its releaser.
void reflect(unit_ex& releaser, float amount, const text_anchor& at) {
    show_damage_text(whole_number(amount), "red", at);
    releaser.m_data->cost_hp(amount);
    engine::log::info("反射 " + number(amount));
}

void add_enmity(unit_ex& target, unit_ex& releaser, float amount) {
    const unit_ai* ai = target.m_ai.get();
    if (ai_find_target* finder = ai ? ai->m_ai_find_target.get() : nullptr)
        finder->set_target_enmity(releaser, amount);
}

// The effect of a row type that deals no damage; false for the damaging types. Whatever the type, a
// container breaks.
bool type_effect(skill& s, unit_ex& target, const s_t_skill& row, float now) {
    unit_data& t = *target.m_data;
    if (t.m_t_unit && t.m_t_unit->m_type == static_cast<std::int32_t>(e_unit_type::container)) {
        t.set_hp(0.0f);
        return true;
    }
    switch (static_cast<e_skill_type>(row.m_type)) {
        case e_skill_type::medic:
            s.add_hp(target);
            return true;
        case e_skill_type::skill_cool:
            for (const auto& own : t.m_skills)
                if (own) {
                    own->m_cool_time = now + skill_cool_lock;
                    own->m_cool_duration = skill_cool_lock;
                    // Charges stay as they are, so a skill cools only where its used charges
                    // reach its row's count; a row counting none is reached by no charges.
                    const s_t_skill* own_row = own->m_t_skill();
                    if (own_row && own_row->m_count <= 0) own->m_strike_lock_time = now + skill_cool_lock;
                }
            return true;
        case e_skill_type::medic_per:
            s.add_hp_per(target);
            return true;
        case e_skill_type::mp_add_per:
            s.add_mp_per(target);
            return true;
        case e_skill_type::hp_cost_per:
            s.cost_hp_per(target);
            return true;
        case e_skill_type::mp_cost_per:
            s.cost_mp_per(target);
            return true;
        case e_skill_type::summon:
            s.summon();
            return true;
        case e_skill_type::create_unit:
            s.create_unit(target);
            return true;
        case e_skill_type::home:
            s.home();
            return true;
        case e_skill_type::random_flash_move:
            s.random_flash_move();
            engine::log::info("随机瞬间移动");
            return true;
        case e_skill_type::stun:
            if (unit_ai* ai = target.m_ai.get()) ai->m_stun_time += row.get_value_float(0);
            return true;
        default:
            return false;
    }
}

// The runes of both sides and the target's reflecting buffs on damage `d`; punishment sets it to
// the target's remaining hit points, before the spread and the multiplier.
float rune_damage(unit_ex& releaser, unit_ex& target, const s_t_skill& row, float d, const text_anchor& at) {
    unit_data& r = *releaser.m_data;
    unit_data& t = *target.m_data;
    const e_unit_rank target_rank = rank(t);
    if (const gune* overlord = unlocked(r, e_gune::e_ba_zhe)) {
        if (target_rank == e_unit_rank::boss) {
            d += d * overlord->get_float(1);
            engine::log::info("霸者boss增加伤害 " + number(d));
        } else if (target_rank == e_unit_rank::elite) {
            d += d * overlord->get_float(0);
            engine::log::info("霸者精英增加伤害 " + number(d));
        }
    }
    if (const gune* mirror = unlocked(t, e_gune::e_fan_she); mirror && chance() <= mirror->get_float(0))
        reflect(releaser, d * mirror->get_float(1), at);
    // By index and by copy: a reflection may kill the releaser, and its death may change the list.
    for (std::size_t i = 0; i < t.m_buffers.size(); ++i) {
        const std::shared_ptr<buffer> b = t.m_buffers[i];
        if (!b || !b->is_type(e_type_buffer::e_reflect)) continue;
        const s_t_buffer& buff_row = *b->m_t_buffer();
        if (chance() <= buff_row.get_value_float(0)) reflect(releaser, d * buff_row.get_value_float(1), at);
    }
    if (const gune* blood = unlocked(r, e_gune::e_yu_xue)) {
        d *= 1.0f + ratio(blood->get_float(1) * lost_fraction(r), blood->get_float(0));
        engine::log::info("浴血 " + number(d));
    }
    const bool active_skill = row.m_slot == static_cast<std::int32_t>(e_skill_slot::skill);
    if (const gune* bloom = unlocked(r, e_gune::e_zhan_fang);
        bloom && active_skill && chance() <= bloom->get_float(0)) {
        d *= 1.0f + bloom->get_float(1);
        engine::log::info("绽放 " + number(d));
    }
    if (const gune* harvest = unlocked(r, e_gune::e_shou_ge);
        harvest && active_skill && chance() <= harvest->get_float(0)) {
        d *= harvest->get_float(1);
        engine::log::info("收割 " + number(d));
    }
    if (const gune* punish = unlocked(r, e_gune::e_cheng_jie)) {
        const float roll = chance();
        if (target_rank == e_unit_rank::elite && roll <= punish->get_float(1)) {
            d = t.get_hp();
            engine::log::info("精英惩戒");
        } else if (target_rank == e_unit_rank::ordinary && roll <= punish->get_float(0)) {
            d = t.get_hp();
            engine::log::info("普通惩戒");
        }
    }
    if (const gune* violence = unlocked(r, e_gune::e_bao_li);
        violence && target_rank != e_unit_rank::boss && chance() <= violence->get_float(0)) {
        d = std::max(d, t.get_att(att::e_max_hp) * violence->get_float(1));
        engine::log::info("暴戾伤害 " + number(d));
    }
    return d;
}

}  // namespace

bool skill::release(unit_ex& target, float damage_multiplier, const std::string& hit_action) {
    return release(target, name_marker(target).point, damage_multiplier, hit_action, "", true,
                   default_sub_stable);
}

bool skill::release(unit_ex& target, glm::vec3 hit_pos, float damage_multiplier,
                    const std::string& hit_action, const std::string& rebound_action, bool can_defended,
                    float sub_stable) {
    // A strike's scripts may drop the last owner of this skill.
    const std::shared_ptr<skill> self = weak_from_this().lock();
    unit_ex* releaser = m_release.get();
    const s_t_skill* row = m_t_skill();
    if (!row || !target.m_data) return false;
    unit_data& t = *target.m_data;
    const float now_time = now();

    // By index and by copy: a sub-skill's strike may kill and so change these lists.
    for (std::size_t i = 0; i < m_skills.size(); ++i)
        if (const std::shared_ptr<skill> sub = m_skills[i]) sub->release(target, 1.0f, "");
    for (std::int32_t id : row->m_buffers)
        if (!target.is_die()) t.add_buffer(releaser, id, row->m_buffer_level);

    if (type_effect(*this, target, *row, now_time)) return false;
    if (row->m_physical <= 0.0f && row->m_magic <= 0.0f) return false;
    // A releaser without a record (a trap playing effects on itself) lays buffs, fires its
    // sub-skills and breaks containers, but has no attributes to strike with.
    if (!releaser || !releaser->m_data) return false;
    unit_data& r = *releaser->m_data;

    const text_anchor at{hit_pos, nullptr};
    const damage_parts parts = strike_parts(r, t, *row, at);
    float d = parts.physical + parts.magic;
    std::string color = "white";
    if (r.get_att(att::e_critica_pe) > chance()) {
        d *= 1.0f + r.get_att(att::e_critice_value);
        color = "red";
    }
    d *= final_factor(r, t);

    d = rune_damage(*releaser, target, *row, d, at);
    if (gune* guard = unlocked(t, e_gune::e_shou_wei);
        guard && now_time - guard->m_shou_wei_time > guard->get_float(0)) {
        target.action_ex("shou_wei");
        guard->m_shou_wei_time = now_time;
        engine::log::info("守卫激活");
        return false;
    }
    d = std::max(d, 1.0f) * engine::random::range(0.8f, 1.2f) * damage_multiplier;

    if (!target.m_super_armor &&
        defence_takes(target, *releaser, d, hit_action, rebound_action, can_defended, sub_stable))
        return false;
    if (target.m_invincibility_time >= now_time) return false;
    target.m_while = 1.0f;
    show_damage_text(whole_number(d), color, at);
    t.cost_hp(d);
    // A dead releaser's blow lands, but a body is not healed back to life.
    if (const float steal = r.get_att(att::e_suck_blood); steal > 0.0f && !releaser->is_die())
        r.add_hp(std::max(steal * d, 1.0f));
    add_enmity(target, *releaser, d);
    return true;
}

bool skill::defence_takes(unit_ex& target, unit_ex& releaser, float damage, const std::string& hit_action,
                          const std::string& rebound_action, bool can_defended, float sub_stable) {
    const std::shared_ptr<skill> self = weak_from_this().lock();
    const float now_time = now();
    unit_player* hero = target.m_unit_player.get();
    if (hero && hero->m_dffanse && !can_defended) hero->dffanse_end();
    if (hero && hero->m_dffanse && can_defended) {
        if (now_time - hero->m_dffanse_time < m_perfect_time) {
            if (releaser.unit_dis(&target) < perfect_reach && releaser.m_data) {
                releaser.m_data->cost_stable(sub_stable);
                if (releaser.m_data->get_stable() <= 0.0f) releaser.action("start_weak");
            }
            hero->m_dffanse_delay = 0.0f;
            target.m_invincibility_time = now_time + perfect_invincibility;
            if (!rebound_action.empty()) releaser.action(rebound_action, self, 1.0f, true);
            target.action("defense_perfect", self, 1.0f, true);
            return true;
        }
        if (target.m_data->get_durability() > 0.0f) {
            target.action("defense_" + hit_action, self, 1.0f, true);
            hero->cost_durability(damage);
            return true;
        }
    }
    if (target.m_invincibility_time < now_time && !hit_action.empty() && target.has_atcion(hit_action)) {
        if (hero) hero->dffanse_end();
        target.action(hit_action, self, 1.0f, true);
    }
    return false;
}

void skill::halo_attack(unit_ex& target, const std::string& color, const std::string& prefix) {
    const std::shared_ptr<skill> self = weak_from_this().lock();
    unit_ex* releaser = m_release.get();
    if (!releaser || !releaser->m_data) return;
    const s_t_skill* row = m_t_skill();
    if (!row || !target.m_data) return;
    unit_data& r = *releaser->m_data;
    unit_data& t = *target.m_data;
    const text_anchor at = name_marker(target);
    const damage_parts parts = strike_parts(r, t, *row, at);
    target.m_while = 1.0f;
    const float d = engine::random::range(0.8f, 1.2f) *
                    std::max(1.0f, (parts.physical + parts.magic) * final_factor(r, t));
    show_damage_text(prefix + whole_number(d), color, at);
    t.cost_hp(d);
    add_enmity(target, *releaser, d);
}

void skill::home() {
    if (sys* root = sys::instance()) root->go_home();
}

}  // namespace game
