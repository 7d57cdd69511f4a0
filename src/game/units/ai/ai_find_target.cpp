/*
 * Keeps a list of nearby units with their threat, fed by sphere crossings and by
 * set_target_enmity, and picks an attack target from it. A repeating timer polls the sensor,
 * merges the crossings into m_targets and then runs find_target, which leaves its result in
 * m_target_unit and m_support for the controller to read. Several outcomes of find_target
 * deactivate the finder's object, which makes the timer idle until start_search; the list and the
 * target are kept meanwhile.
 */
#include "game/units/ai/ai_find_target.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_sensor.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace game {

namespace {

constexpr engine::layer_mask sight_mask =
    engine::layer_bit(unit_ai::scenery_layer) | engine::layer_bit(unit_ai::terrain_layer);
// Starting bound of the nearest search: an enemy this far away or farther is not taken as nearest.
constexpr float no_distance = 100000.0f;

}  // namespace

// Null for triggers, for colliders whose object has no unit, and for units without m_data. The
// finder and the noises both rely on this filter.
unit_ex* body_unit(engine::component& c) {
    auto* col = dynamic_cast<engine::collider*>(&c);
    if (!col || col->is_trigger()) return nullptr;
    unit_ex* u = c.owner().get_component<unit_ex>();
    return u && u->m_data ? u : nullptr;
}

bool sight_blocked(engine::world& w, glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    // Nearly coincident points would make the division by len below meaningless, so they count as
    // unobstructed.
    if (len < 1e-5f) return false;
    // Parallel to the line between the two ground positions, from 1 m above the first.
    return w.service<engine::physics_world>()
        .raycast(from + glm::vec3(0.0f, 1.0f, 0.0f), d / len, len, sight_mask, engine::trigger_query::ignore)
        .has_value();
}

unit_ex* ai_find_target::owner_unit() const {
    const unit_ai* ai = m_release_unit.get();
    return ai ? ai->m_unit.get() : nullptr;
}

// m_release_unit has to be set before this runs, or the range falls back to 0; unit_ai::init sets
// it right after adding the component. The range is read once, here.
void ai_find_target::start() {
    const unit_ex* u = owner_unit();
    const float range = u && u->m_data && u->m_data->m_t_unit ? u->m_data->m_t_unit->m_find_range : 0.0f;
    // The bodies around are read when the finder decides, not every physics step.
    auto& sphere = owner().add_component<engine::sphere_sensor>();
    sphere.set_center({0.0f, 1.0f, 0.0f});
    sphere.set_radius(range);
    m_sensor = &sphere;
    // Engine timers also run on inactive objects; the finder decides only while active.
    invoke_repeating("find_target", 0.0f, decision_interval, [this] {
        if (!owner().active_in_hierarchy()) return;
        poll_sensor();
        find_target();
    });
}

void ai_find_target::poll_sensor() {
    engine::sphere_sensor* sensor = m_sensor.get();
    if (!sensor) return;
    // A finder coming back to a crowd hears every unit in it enter at once: list them together.
    m_polling = true;
    // Trigger callbacks raised during the poll just queue their crossing while m_polling is set;
    // one heard at another time is applied at once.
    sensor->poll();
    m_polling = false;
    apply_crossings();
}

void ai_find_target::on_trigger_enter(engine::component& other) {
    unit_ex* u = body_unit(other);
    if (!u || u == owner_unit()) return;
    m_crossings.push_back({u, true});
    if (!m_polling) apply_crossings();
}

void ai_find_target::on_trigger_exit(engine::component& other) {
    unit_ex* u = body_unit(other);
    // The finder's own unit needs no test here: a leave for a unit that isn't listed changes
    // nothing.
    if (!u) return;
    m_crossings.push_back({u, false});
    if (!m_polling) apply_crossings();
}

// Each crossing in turn, as if heard one by one: an entering unit is listed once with its
// threat unchanged, a leaving one loses its record. Nothing dies during a poll, so the dead are
// forgotten once, before the first. Worked out unit by unit over the crossings sorted, so a
// poll with few crossings costs one pass over a long list.
void ai_find_target::apply_crossings() {
    if (m_crossings.empty()) return;
    update_targets();
    constexpr std::uint32_t none = UINT32_MAX;
    m_by_unit.clear();
    for (std::uint32_t i = 0; i < m_crossings.size(); ++i)
        if (const unit_ex* u = m_crossings[i].m_unit.get()) m_by_unit.emplace_back(u, i);
    // Pairs order by unit pointer and then by crossing index, so the crossings of one unit form a
    // single run in the order they were heard.
    std::sort(m_by_unit.begin(), m_by_unit.end());
    // The first record of each unit that crossed, at the unit's first crossing.
    m_record_of.assign(m_by_unit.size(), none);
    for (std::uint32_t r = 0; r < m_targets.size(); ++r) {
        const unit_ex* u = m_targets[r].m_unit.get();
        // Index 0 is the lowest possible second member, so the search lands on the first pair of
        // u's run, the same slot the loop over the runs reads as m_record_of[g].
        auto it = std::lower_bound(m_by_unit.begin(), m_by_unit.end(), std::make_pair(u, std::uint32_t{0}));
        if (it == m_by_unit.end() || it->first != u) continue;
        std::uint32_t& held = m_record_of[static_cast<std::size_t>(it - m_by_unit.begin())];
        if (held == none) held = r;
    }
    m_left.assign(m_targets.size(), false);
    m_entered.clear();
    // Replays each unit's run. A unit listed at record 4 that leaves and enters again marks
    // m_left[4] and is then listed anew with threat 0. An unlisted unit that enters and leaves
    // cancels out and adds nothing.
    for (std::size_t g = 0; g < m_by_unit.size();) {
        std::uint32_t record = m_record_of[g];  // listed from before, or none
        std::uint32_t anew = none;              // listed by this crossing, or none
        std::size_t e = g;
        for (; e < m_by_unit.size() && m_by_unit[e].first == m_by_unit[g].first; ++e) {
            const std::uint32_t at = m_by_unit[e].second;
            const bool listed = record != none || anew != none;
            if (m_crossings[at].m_entering) {
                if (!listed) anew = at;
            } else if (anew != none) {
                anew = none;
            } else if (record != none) {
                m_left[record] = true;
                record = none;
            }
        }
        if (anew != none) m_entered.push_back(anew);
        g = e;
    }
    // Compacts in place; kept can't pass i, so no unread record is overwritten. The order has to
    // survive, since find_target gives equal distances to the earlier record and the support to
    // the last suitable friend.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_targets.size(); ++i)
        if (!m_left[i]) m_targets[kept++] = m_targets[i];
    m_targets.resize(kept);
    // The runs were visited in pointer order; sorting the crossing indices restores the order
    // heard, so the list doesn't depend on memory addresses.
    std::sort(m_entered.begin(), m_entered.end());
    for (const std::uint32_t at : m_entered) m_targets.push_back({m_crossings[at].m_unit, 0.0f});
    m_crossings.clear();
}

bool ai_find_target::is_enemy(const unit_ex& unit) const {
    const unit_ex* me = owner_unit();
    return me && me->is_enemy(unit);
}

// m_target_unit is a copy rather than a pointer into m_targets, so a unit that has left the sphere
// can still be returned until the target is replaced or reset.
unit_ex* ai_find_target::get_target() const {
    unit_ex* t = m_target_unit ? m_target_unit->m_unit.get() : nullptr;
    return t && is_enemy(*t) ? t : nullptr;
}

ai_find_target* ai_find_target::get_support_target() const { return m_support.get(); }

bool ai_find_target::has_enemy() const {
    return std::any_of(m_targets.begin(), m_targets.end(), [this](const skill_target& t) {
        const unit_ex* u = t.m_unit.get();
        return u && is_enemy(*u);
    });
}

// Also lists a unit that hasn't entered the sphere, which makes a distant attacker eligible as a
// target. Amounts add up: 10 and then 5 give a threat of 15.
void ai_find_target::set_target_enmity(unit_ex& unit, float amount) {
    update_targets();
    auto it = std::find_if(m_targets.begin(), m_targets.end(),
                           [&unit](const skill_target& t) { return t.m_unit.get() == &unit; });
    if (it == m_targets.end()) it = m_targets.insert(m_targets.end(), skill_target{&unit, 0.0f});
    it->m_enmity += amount;
}

void ai_find_target::update_targets() {
    // The decided target is tested apart from the list because it is a copy and may have no record
    // there any more.
    if (m_target_unit) {
        const unit_ex* t = m_target_unit->m_unit.get();
        if (!t || t->is_die()) m_target_unit.reset();
    }
    std::erase_if(m_targets, [](const skill_target& t) {
        const unit_ex* u = t.m_unit.get();
        return !u || u->is_die();
    });
}

void ai_find_target::clear() {
    m_target_unit.reset();
    m_targets.clear();
    stop_search();
}

void ai_find_target::start_search() {
    m_find = true;
    owner().set_active(true);
}

// Deactivating the object is what makes the timer skip both the poll and the decision; m_targets
// and m_target_unit stay as they are.
void ai_find_target::stop_search() {
    m_find = false;
    owner().set_active(false);
}

bool ai_find_target::raycast(const engine::object& target) const {
    return sight_blocked(get_world(), get_transform().position(), target.get_transform().position());
}

// One pass over the list finds the nearest visible enemy and the visible enemy with the highest
// threat, a second finds the support. The rules after that are tried in order and the first that
// applies decides, so moving one changes which target wins.
void ai_find_target::find_target() {
    unit_ai* ai = m_release_unit.get();
    unit_ex* me = owner_unit();
    if (!m_find || !ai || !me) {
        stop_search();
        return;
    }
    // While the current skill reports is_release, the target stays as it was and searching goes
    // off.
    if (ai->m_skill && ai->m_skill->is_release()) {
        stop_search();
        return;
    }
    update_targets();

    const skill_target* nearest = nullptr;
    const skill_target* threat = nullptr;
    float best_dis = no_distance;
    float best_threat = 0.0f;
    bool any_in_range = false;
    const s_t_skill* current = ai->m_skill ? ai->m_skill->m_t_skill() : nullptr;
    for (const skill_target& record : m_targets) {
        unit_ex* u = record.m_unit.get();
        // Enemies are of another camp; friends, read below, of this one.
        if (!u || u->m_camp == me->m_camp) continue;
        if (is_enemy(*u)) {
            const float d = me->unit_dis(u);
            // Sight is cast only for a record that could win.
            const bool may_be_nearest = d < best_dis;
            // The bound starts at 0 and the test is strict, so a unit that was merely listed, with
            // threat 0, can't become the threat.
            const bool may_be_threat = record.m_enmity > best_threat;
            const bool visible = (may_be_nearest || may_be_threat) && !raycast(u->owner());
            // best_dis moves just for visible enemies. With one hidden at 12 and one visible at
            // 15, the first leaves the bound at 100000 and the second becomes nearest; a third at
            // 20 is then cast for only if its threat leads.
            if (may_be_nearest && visible) {
                best_dis = d;
                nearest = &record;
            }
            if (current && d < current->m_max_dis) any_in_range = true;
            if (may_be_threat && visible) {
                best_threat = record.m_enmity;
                threat = &record;
            }
        }
    }
    // The support is the last listed friend whose finder holds a target (not a hunter's).
    for (auto it = m_targets.rbegin(); it != m_targets.rend(); ++it) {
        unit_ex* u = it->m_unit.get();
        if (!u || u->m_camp != me->m_camp || !me->is_friend(*u)) continue;
        const unit_ai* friend_ai = u->m_ai.get();
        ai_find_target* theirs = friend_ai ? friend_ai->m_ai_find_target.get() : nullptr;
        if (theirs && theirs->m_target_unit && friend_ai->m_ai_type != ai_type::hunter) {
            // When no friend qualifies, the support of an earlier decision stays, so a reader has
            // to ask it for its target again, as unit_ai::find_enemy does.
            m_support = theirs;
            break;
        }
    }

    // Copies the record, since the pointers into m_targets are good just for this call; null
    // clears the target.
    auto take = [this](const skill_target* record) {
        if (record)
            m_target_unit = *record;
        else
            m_target_unit.reset();
    };
    // A charging unit takes the nearest visible enemy once some enemy is within the current
    // skill's range; until then it holds no target and goes on searching. The summoner, hero and
    // threat rules below don't reach it.
    if (ai->m_ai_type == ai_type::charge) {
        if (nearest && any_in_range) {
            take(nearest);
            stop_search();
        } else {
            take(nullptr);
        }
        return;
    }
    if (any_in_range) {
        take(nearest);
        stop_search();
        return;
    }
    const unit_ex* summoner = me->m_summoner.get();
    const unit_ai* summoner_ai = summoner ? summoner->m_ai.get() : nullptr;
    const ai_find_target* summoner_finder = summoner_ai ? summoner_ai->m_ai_find_target.get() : nullptr;
    if (summoner_finder && summoner_finder->m_target_unit) {
        // Copies the summoner's record, threat included, and leaves the search on, so later
        // decisions follow the summoner's changes.
        m_target_unit = summoner_finder->m_target_unit;
        return;
    }
    // A hunter needs neither a listing nor a line of sight: the hero comes from the player's
    // profile at whatever distance, with threat 0 because no record is consulted.
    if (ai->m_ai_type == ai_type::hunter) {
        const sys* root = sys::instance();
        const player* profile = root ? root->m_player.get() : nullptr;
        unit_ex* hero = profile ? profile->m_unit.get() : nullptr;
        if (hero && is_enemy(*hero)) {
            m_target_unit = skill_target{hero, 0.0f};
            stop_search();
            return;
        }
    }
    // For units without a unit_player, threat outranks distance: an enemy at 20 with threat 50 is
    // preferred to one at 5 with none.
    if (threat && !ai->m_player) {
        take(threat);
        return;
    }
    take(nearest ? nearest : threat);
}

}  // namespace game
