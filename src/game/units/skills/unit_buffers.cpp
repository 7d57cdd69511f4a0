// The buff object and the unit record's buff list. The buff is a combat record, but starting and
// ending one plays actions on its carrier, so its body lives beside the units.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/combat/buffer.h"
#include "game/combat/skill_manager.h"
#include "game/units/hero/unit_player.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/units/skills/buffer_effects.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/look/unit_widgets.h"

namespace game {

namespace {

// Runs buffs from start to end: a buff reads its behaviour from a table row, hangs effect objects
// on its carrier and plays a start and an end action, while the unit's record decides which buffs
// are in the list. Times are stored as absolute end moments on the game clock that this function
// reads, so nothing has to be counted down. Adding puts the buff in the list and then starts it;
// every removal goes through take_buffers(), which empties the list first and ends the buffs
// after.
float game_now() {
    const sys* root = sys::instance();
    return root ? static_cast<float>(root->get_world().time().time) : 0.0f;
}

// Sent only for a carrier with a player part, so buffs on other units cause no message.
void post_update_buffer(const unit_ex* carrier) {
    if (!carrier || !carrier->m_unit_player) return;
    if (cmessage_center* bus = cmessage_center::instance())
        bus->add_message(std::make_shared<s_message>("update_buffer"));
}

// The amount of the last attribute-value pair naming `att`, or `none`.
float last_pair(const s_t_buffer& row, e_unit_attribute att, float none) {
    float value = none;
    // The values lie flat as attribute, amount, attribute, amount. For {3, 0.2, 5, 0.1, 3, 0.4}
    // and attribute 3 the result is 0.4. The i + 1 test skips a last attribute that has no amount.
    for (int i = 0; i + 1 < static_cast<int>(row.m_values.size()); i += 2)
        if (row.get_value_int(i) == static_cast<std::int32_t>(att)) value = row.get_value_float(i + 1);
    return value;
}

// Puts the effect on a new child of the carrier and notes the child in m_objs, which is how end()
// finds and destroys it.
template <class Effect>
void add_effect(buffer& buff, unit_ex& carrier, const char* name) {
    engine::object& child = carrier.owner().create_child(name);
    child.add_component<Effect>().init(buff);
    buff.m_objs.emplace_back(&child);
}

}  // namespace

const s_t_buffer* buffer::m_t_buffer() const {
    // The row key is the id plus the level, so id 1000 at level 3 reads row 1003. The row is kept
    // until the level changes; a missing row is looked up again on every call and comes back as
    // null, which callers must handle.
    if (!_t_buffer || _t_buffer->m_level != m_level) _t_buffer = game_data::instance().get_t_buffer(m_id + m_level);
    return _t_buffer;
}

bool buffer::is_type(e_type_buffer type) const {
    const s_t_buffer* row = m_t_buffer();
    return row && row->m_type == static_cast<std::int32_t>(type);
}

// Worked out from the end moment and cut off at zero, so an expired buff never shows a negative
// time.
float buffer::m_remain_time() const { return std::max(m_time - game_now(), 0.0f); }
void buffer::set_remain_time(float seconds) { m_time = game_now() + seconds; }

bool buffer::is_end() const {
    const s_t_buffer* row = m_t_buffer();
    // A row time of zero or less marks a buff that does not run out and must be removed by a call.
    // One without a row does not expire either.
    return row && row->m_time > 0.0f && m_time <= game_now();
}

// Without a match this gives 0, which changes nothing in a sum; get_att_pe() gives 1, which
// changes nothing in a product. is_type() is true only when the row exists, so the dereference is
// sound.
float buffer::get_att(e_unit_attribute att) const {
    return is_type(e_type_buffer::e_att) ? last_pair(*m_t_buffer(), att, 0.0f) : 0.0f;
}

float buffer::get_att_pe(e_unit_attribute att) const {
    return is_type(e_type_buffer::e_att_pe) ? last_pair(*m_t_buffer(), att, 1.0f) : 1.0f;
}

// Tells a buff that sets a factor of 1 from one that does not touch the attribute, which
// get_att_pe() alone cannot.
bool buffer::has_att_pe(e_unit_attribute att) const {
    if (!is_type(e_type_buffer::e_att_pe)) return false;
    const s_t_buffer& row = *m_t_buffer();
    for (int i = 0; i + 1 < static_cast<int>(row.m_values.size()); i += 2)
        if (row.get_value_int(i) == static_cast<std::int32_t>(att)) return true;
    return false;
}

void buffer::start() {
    const s_t_buffer* row = m_t_buffer();
    unit_ex* carrier = m_target.get();
    if (!row || !carrier) return;
    // Set before the effects receive the buff, so that they already see its real end: a 5 s row
    // started at 100 ends at 105.
    m_time = game_now() + row->m_time;
    switch (static_cast<e_type_buffer>(row->m_type)) {
        case e_type_buffer::e_bleed: add_effect<buffer_liu_xue>(*this, *carrier, "e_bleed"); break;
        case e_type_buffer::e_interval: add_effect<buffer_interval>(*this, *carrier, "e_interval_self"); break;
        case e_type_buffer::e_thunder: add_effect<buffer_luo_lei>(*this, *carrier, "e_thunder"); break;
        default: break;
    }
    carrier->action_ex(row->m_start_action);
    update_icon();
    update_att();
}

// Called after the buff has left the list. The effect objects are destroyed before the end action
// plays, and the carrier may already be gone, in which case only the parts that need it are
// skipped.
void buffer::end() {
    m_time = 0.0f;
    update_icon();
    update_att();
    for (const auto& obj : m_objs)
        if (engine::object* o = obj.get()) o->get_world().destroy(*o);
    m_objs.clear();
    const s_t_buffer* row = m_t_buffer();
    unit_ex* carrier = m_target.get();
    if (row) {
        engine::log::info("buffer_end:" + row->m_end_action);
        if (carrier) carrier->action_ex(row->m_end_action);
    }
    if (m_id == Constants::WeakBuffId)
        if (const sys* root = sys::instance())
            if (player* p = root->m_player.get()) p->set_weak(false);
    post_update_buffer(carrier);
}

// The mini hit-point bar redraws its buff icons; there is no bar to tell yet.
void buffer::update_icon() {
    const unit_ex* carrier = m_target.get();
    const engine::object* bar = carrier ? carrier->m_mini_hp_pro.get() : nullptr;
    if (hp_prg* shown = bar ? bar->get_component<hp_prg>() : nullptr) shown->update_buffer();
}

void buffer::update_att() {
    unit_ex* carrier = m_target.get();
    if (!carrier || !carrier->m_data) return;
    // Only speeds this buff itself changes are written. The value comes from the unit's record,
    // not from this buff, so other buffs on the same speed are not overwritten by this one's
    // factor.
    for (auto [att, parameter] : {std::pair{e_unit_attribute::e_move_speed, "move_speed"},
                                  std::pair{e_unit_attribute::e_attack_speed, "attack_speed"}})
        if (has_att_pe(att)) carrier->set_animator_float(parameter, carrier->m_data->get_buffer_att_pe(att));
}

// The list. Buffs leave the list before they end: an end action may kill the carrier or lay
// other buffs, which must not meet a list being walked.

void unit_data::add_buffer(unit_ex* releaser, std::int32_t id, std::int32_t level) {
    // Id 0 stands for no buff, and unit types numbered above soldier take none.
    if (id == 0 || !m_t_unit || m_t_unit->m_type > static_cast<std::int32_t>(e_unit_type::soldier)) return;
    auto buff = skill_manager::create_buffer(id, level);
    const s_t_buffer* row = buff->m_t_buffer();
    // Checked before anything is removed, so a missing row leaves the present buffs alone.
    if (!row) {
        engine::log::error("buffer row missing: " + std::to_string(id) + " level " + std::to_string(level));
        return;
    }
    take_buffers([&](const buffer& old) {
        const s_t_buffer* old_row = old.m_t_buffer();
        // The same id replaces the old buff instead of stacking, whatever its level. Foods of the
        // same non-zero type also push each other out; type 0 is no food and never matches.
        return old.m_id == id || (row->m_food_type != 0 && old_row && old_row->m_food_type == row->m_food_type);
    });
    buff->m_release = releaser;
    buff->m_target = m_unit;
    // In the list before it starts, so that when start() asks the unit's record for speed factors
    // the buff is already there.
    m_buffers.push_back(buff);
    buff->start();
    post_update_buffer(m_unit.get());
}

void unit_data::remove_buffer(std::int32_t id) {
    take_buffers([id](const buffer& b) { return b.m_id == id; });
    // Sent even when nothing matched; each buff that did end has sent its own message too.
    post_update_buffer(m_unit.get());
}

void unit_data::remove_buffer_type(std::int32_t type) {
    take_buffers([type](const buffer& b) {
        const s_t_buffer* row = b.m_t_buffer();
        return row && row->m_type == type;
    });
}

void unit_data::remove_all_buffer() {
    // The weak buff stays, and the others end newest first, the reverse of the order they were
    // laid in.
    take_buffers([](const buffer& b) { return b.m_id != Constants::WeakBuffId; }, true);
}

void unit_data::update_buffer() {
    take_buffers([](const buffer& b) { return b.is_end(); });
}

// Works in two passes: matching buffs are moved out of the list, then ended. `pick` must only
// look, since it runs while the list is being rebuilt. Null entries are left where they are.
void unit_data::take_buffers(const std::function<bool(const buffer&)>& pick, bool last_first) {
    std::vector<std::shared_ptr<buffer>> taken;
    std::erase_if(m_buffers, [&](const std::shared_ptr<buffer>& b) {
        if (!b || !pick(*b)) return false;
        // This shared pointer keeps the buff alive until its end() has returned, after the list
        // has let go of it.
        taken.push_back(b);
        return true;
    });
    if (last_first) std::reverse(taken.begin(), taken.end());
    for (const auto& b : taken) b->end();
}

bool unit_data::has_buffer(std::int32_t id) const {
    return std::any_of(m_buffers.begin(), m_buffers.end(), [id](const auto& b) { return b && b->m_id == id; });
}

bool unit_data::has_buffer_type(std::int32_t type) const {
    return std::any_of(m_buffers.begin(), m_buffers.end(), [type](const auto& b) {
        const s_t_buffer* row = b ? b->m_t_buffer() : nullptr;
        return row && row->m_type == type;
    });
}

// A plain pointer into the list, good only until the buff is removed; null when there is none.
buffer* unit_data::m_weak_buff() const {
    for (const auto& b : m_buffers)
        if (b && b->m_id == Constants::WeakBuffId) return b.get();
    return nullptr;
}

}  // namespace game
