#pragma once
// The numbers of one unit: its table rows, level, the four resources (hit points, mana, poise,
// weapon durability), equipment and bag, and the skills, buffs, runes and skill books that feed
// its attributes. Owned by its unit_ex; made only by unit creation.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "game/data/enums.h"
#include "game/data/tables/units.h"
#include "game/profile/hero_record.h"

namespace game {

class unit_ex;
class item;
class skill;
class buffer;
class gune;
class skill_book;

class unit_data : public hero_record {
public:
    // Item list layout: position 0 unused, 1 to 6 the equipment slots (e_item_slot), bag after.
    static constexpr int slot_count = 7;

    engine::weak<unit_ex> m_unit;
    engine::weak<unit_ex> m_master;  // the summoner of a summon
    const s_t_unit* m_t_unit = nullptr;
    const s_t_class* m_t_class = nullptr;
    std::int32_t m_id = 0;
    std::int32_t m_level = 1;
    std::int32_t m_exp = 1;
    std::int32_t m_ce = 0;
    std::vector<std::shared_ptr<item>> m_items;  // null entries are empty positions
    std::vector<std::shared_ptr<skill>> m_skills;
    std::vector<std::shared_ptr<buffer>> m_buffers;
    std::vector<std::shared_ptr<gune>> m_gunes;
    std::vector<std::shared_ptr<skill_book>> m_skill_books;
    float m_hp = 0.0f;
    float m_mp = 0.0f;
    float m_stable = 0.0f;
    float m_durability = 0.0f;
    float m_max_hp = 0.0f;
    float m_max_mp = 0.0f;
    float m_base_mp = 0.0f;
    float m_mp_heal = 0.0f;
    std::map<std::int32_t, std::vector<float>> m_skill_cool_time;  // skill id -> {end time, length}
    float m_record_hp = 0.0f;
    float m_record_mp = 0.0f;
    float m_record_durability = 0.0f;

    // Set-up and checkpoints.
    void init();
    void restart();
    void write_record();
    void read_record();

    // Hit points.
    float get_hp() const { return m_hp; }
    bool has_hp(float value) const { return value <= m_hp; }
    void set_hp(float value);
    void add_hp(float value);
    void add_hp_per(float rate);
    void cost_hp(float value);
    void recover(float rate);
    void recover_hp(float rate);
    void recover_mp(float rate);

    // Mana.
    float get_mp() const { return m_mp; }
    bool has_mp(float value) const { return value <= m_mp; }
    void set_mp(float value);
    void add_mp(float value);
    void add_mp_per(float rate);
    void heal_mp();
    // False, with nothing changed, when the mana does not cover the value.
    bool cost_mp(float value);

    // Poise.
    float get_stable() const { return m_stable; }
    float get_max_stable() const;
    void set_stable(float value);
    void add_stable(float value);
    void cost_stable(float value);

    // Weapon durability; its maximum is the e_max_hp attribute.
    float get_durability() const { return m_durability; }
    float get_max_durability() { return get_att(e_unit_attribute::e_max_hp); }
    void set_durability(float value);
    void add_durability(float value);
    void cost_durability(float value);
    void set_durability_per(float rate);
    void add_durability_per(float rate);
    // Tells the HUD whether defence is impossible ("set_defense_tip").
    static void post_defense_tip(bool broken);

    // A named constant of the constants table; a missing one is logged and reads 0.
    static float constant(const char* name);

    // Skills.
    skill* get_skill(std::string_view name) const;
    skill* get_skill(std::int32_t id) const;
    void refresh_skill();

    // The resource slot a bought resource item fills (1, gold, unless its first value is 1 to 9).
    static std::int32_t get_res_type(std::int32_t item_id);

    // Runes.
    gune* get_gune(std::int32_t kind) const;
    bool has_gune(std::int32_t kind) const { return get_gune(kind) != nullptr; }
    // How many worn pieces (slots 1 to 6) carry the rune of that id.
    int get_gune_num(std::int32_t rune_id) const;
    // Switches every rune's effects on, in list order.
    void init_gune();
    // Switches off and removes the first rune of that row id.
    void remove_gune(std::int32_t rune_id);
    // An unlocked revive rune whose revive is still unspent.
    bool has_revive() const;

    // Buffs (unit_buffers.cpp): a new buff of the buff row id + level laid by the releaser; it
    // replaces one of the same id or food group. Units above soldiers carry none.
    void add_buffer(unit_ex* releaser, std::int32_t id, std::int32_t level);
    void remove_buffer(std::int32_t id);
    void remove_buffer_type(std::int32_t type);
    // Every buff but the weakness.
    void remove_all_buffer();
    // Ends and removes the buffs that ran out; the unit calls it every frame.
    void update_buffer();
    bool has_buffer(std::int32_t id) const;
    bool has_buffer_type(std::int32_t type) const;

    // The weakness buff, or null.
    buffer* m_weak_buff() const;

    // Attributes: the full value, and the buff-free value that combat power reads.
    float get_att(e_unit_attribute att);
    float get_att_normal(e_unit_attribute att) const;
    void update_ce();
    float get_item_att(e_unit_attribute att) const;
    float get_skill_book_att(e_unit_attribute att) const;
    float get_buffer_att(e_unit_attribute att) const;
    float get_buffer_att_pe(e_unit_attribute att) const;
    float get_fixed_att(e_unit_attribute att) const;
    // The factor of the unit's lamp on an attribute; 1 without a lamp.
    float lamp_att(e_unit_attribute att) const;

    // What the profile keeps in the hero's record (unit_data_profile.cpp; survival() beside the
    // hero controller, in units/hero/unit_data_hero.cpp).
    std::vector<std::shared_ptr<item>>& bag() override { return m_items; }
    const std::vector<std::shared_ptr<item>>& bag() const override { return m_items; }
    std::int32_t hero_level() const override { return m_level; }
    void set_hero_level(std::int32_t level) override { m_level = level; }
    void level_up(std::int32_t level) override;
    std::vector<const s_t_gune*> rune_rows() const override;
    const s_t_gune* unlocked_rune(std::int32_t kind) const override;
    bool rune_worn(const s_t_gune& row) override;
    void rune_taken_off(const s_t_gune& row) override;
    std::vector<std::int32_t> skill_ids() const override;
    std::vector<std::int32_t> skill_book_ids() const override;
    glm::vec3 hero_position() const override;
    unit_survival_mode* survival() const override;
    std::optional<weakness> weak_buff() const override;
    std::optional<weakness> start_weakness(std::int32_t level, float seconds) override;
    void end_weakness() override;
    void change_part(const std::string& name) override;

private:
    // Set when hit points ending a life ran `die`; a life starts again once they are above 0.
    bool m_died = false;

    // Takes the picked buffs out of the list, then ends them (in reverse list order when asked).
    void take_buffers(const std::function<bool(const buffer&)>& pick, bool last_first = false);
    // Stores hit points; reaching 0 or below ends the life: `die` runs once per life.
    void store_hp(float value);
    // Adds to hit points or mana, then caps the sum at the maximum attribute.
    void add_capped(float& current, float value, e_unit_attribute maximum);
    // The unit's hero controller, if it has one (units/hero/unit_data_hero.cpp).
    bool owner_is_player() const;
    void restart_player_recovery() const;
    void weapon_works_again() const;
    // Scales the current value with its maximum when the maximum changes.
    static void rescale(float value, float& current, float& maximum);
};

}  // namespace game
