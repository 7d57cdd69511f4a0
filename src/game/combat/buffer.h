#pragma once
// A buff or debuff carried by a unit: a buff row at a level, the unit that laid it and the one
// that carries it.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "game/data/enums.h"
#include "game/data/tables/units.h"

namespace engine {
class object;
}

namespace game {

class unit_ex;

enum class e_type_buffer : std::int32_t {
    e_stun = 1,
    e_bind = 2,
    e_invisible = 3,
    e_att_pe = 4,  // pairs: attribute, factor
    e_bleed = 5,   // 0 skill id, 1 interval
    e_fear = 6,
    e_physical_immunity = 7,
    e_magic_immunity = 8,
    e_stop_skill = 9,
    e_interval = 10,  // 0 skill id, 1 interval
    e_att = 11,       // pairs: attribute, amount
    e_reflect = 12,   // 0 chance, 1 fraction
    e_thunder = 13,   // 0 skill id, 1 interval, 2 most targets, 3 range
};

class buffer {
public:
    std::int32_t m_id = 0;
    std::int32_t m_level = 0;
    mutable const s_t_buffer* _t_buffer = nullptr;
    engine::weak<unit_ex> m_release;
    engine::weak<unit_ex> m_target;
    float m_time = 0.0f;  // game time when the buff ends
    std::vector<engine::weak<engine::object>> m_objs;

    // The row of m_id at m_level, looked up again when the cached one is of another level; null
    // when the table has none.
    const s_t_buffer* m_t_buffer() const;
    bool is_type(e_type_buffer type) const;
    float m_remain_time() const;
    void set_remain_time(float seconds);
    // Ran out; a row time of 0 or less never runs out.
    bool is_end() const;
    // Flat amount (type 11 rows) and factor (type 4 rows) of the last pair naming the attribute.
    float get_att(e_unit_attribute att) const;
    float get_att_pe(e_unit_attribute att) const;
    bool has_att_pe(e_unit_attribute att) const;

    void start();
    void end();
    void update_icon();
    void update_att();
};

}  // namespace game
