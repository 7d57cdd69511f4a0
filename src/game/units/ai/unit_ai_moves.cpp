// How a controller walks: along its wanted direction, along paths, to its patrol points, and
// apart from units it overlaps.
#include <vector>

#include "engine/core/world.h"
#include "engine/path/path_finder.h"
#include "engine/path/path_requester.h"
#include "game/core/sys.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/ai/unit_crowd.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"
#include "game/units/ai/unit_move.h"

namespace game {

namespace {

constexpr float push_speed = 3.0f;
constexpr float follow_dis = 2.0f;
constexpr float follow_pause = 0.5f;
constexpr float arrive_dis = 1.0f;
constexpr float waypoint_passed = 0.1f;

}  // namespace

// Both unit_move overloads end here, with m_move already set. The motor gets m_move as its
// direction and its facing alike, so a walking unit turns the way it goes.
void unit_ai::walk() {
    game::unit_move* motor = m_unit_move.get();
    unit_ex* u = m_unit.get();
    if (!motor || !u) return;
    motor->m_can_move = true;
    motor->set_move_dir(m_move);
    motor->set_rotation(m_move, false);
    u->run_anim(motor->m_root_motion);
}

// Walks along whatever m_move holds, so the caller sets the direction first, as back_off does. A
// unit carrying a bind buffer is left as it is: m_move is kept and the motor gets no new order.
void unit_ai::unit_move() {
    const unit_ex* u = m_unit.get();
    if (!u || carries_buffer(*u, bind_buffer_type)) return;
    walk();
}

void unit_ai::unit_move(glm::vec3 point) {
    const unit_ex* u = m_unit.get();
    if (!u || carries_buffer(*u, bind_buffer_type)) return;
    const glm::vec3 here = u->position();
    glm::vec3 steer = point;
    engine::path_requester* seeker = m_seeker.get();
    // Without a graph to search the unit walks straight at the point.
    if (seeker && engine::path_finder::active_in(get_world())) {
        const float now = static_cast<float>(time().time);
        // At most one path is requested per m_seeker_rate seconds; between requests the unit goes
        // on along the last path received. With a rate of 0.5, a request at 10.0 puts the next one
        // at 10.5 or later.
        if (now >= m_seeker_time) {
            // The callback holds a weak handle instead of this, so a path delivered after the
            // controller is gone is dropped.
            const engine::weak<unit_ai> self(this);
            seeker->request(here, point, [self](std::vector<glm::vec3> points) {
                if (unit_ai* ai = self.get()) ai->m_seeker_paths = std::move(points);
            });
            m_seeker_time = now + m_seeker_rate;
        }
        // With no path in hand the unit stands. stop_move clears the path but not m_seeker_time,
        // so a unit that stopped may wait out the rest of the interval before it walks again.
        if (m_seeker_paths.empty()) {
            stop_move(true);
            return;
        }
        // From the third point on: the first not yet reached.
        for (std::size_t i = 2; i < m_seeker_paths.size(); ++i) {
            // If later points lie 0.05 and 0.8 away, the first counts as passed and the unit
            // steers for the second. A path of one or two points, or one with all later points
            // passed, leaves steer at the goal itself.
            const glm::vec3 p = m_seeker_paths[i];
            if (horizontal_distance(p, here) > waypoint_passed) {
                steer = p;
                break;
            }
        }
    }
    m_move = horizontal_dir(here, steer);
    walk();
}

void unit_ai::stop_move(bool anim) {
    game::unit_move* motor = m_unit_move.get();
    if (motor) motor->m_can_move = true;
    m_seeker_paths.clear();
    m_move = glm::vec3(0.0f);
    if (motor) motor->stop_move();
    if (anim)
        if (unit_ex* u = m_unit.get()) u->run_anim(motor && motor->m_root_motion);
    push();
}

// The direction runs from the other unit to this one, so the push separates them. Units with
// m_player set are not pushed.
void unit_ai::push() {
    unit_ex* u = m_unit.get();
    const sys* root = sys::instance();
    game::unit_move* motor = m_unit_move.get();
    if (!u || !root || !motor || m_player) return;
    if (const unit_ex* best = unit_to_push_from(*u, root->m_units))
        motor->push(horizontal_dir(best->position(), u->position()) * push_speed);
}

void unit_ai::go_target() {
    unit_ex* u = m_unit.get();
    if (!u) return;
    const float dt = time().delta_time;
    if (const unit_ex* leader = m_follow.get()) {
        // A follower that comes within 2.0 of its leader gets a pause of 0.5 s. It stands until
        // that runs out, and only then is the distance measured again, which keeps it from
        // starting and stopping at the edge.
        if (m_search_time > 0.0f) {
            stop_move(true);
            m_search_time -= dt;
        } else if (u->unit_dis(leader) > follow_dis) {
            unit_move(leader->position());
        } else {
            m_search_time = follow_pause;
        }
        // While there is a leader, the patrol points and home below are not looked at.
        return;
    }
    if (glm::distance(u->position(), m_target_pos) >= arrive_dis) {
        if (m_ai_type != ai_type::hunter) unit_move(m_target_pos);
        return;
    }
    stop_move(true);
    if (m_search_time > 0.0f) {
        m_search_time -= dt;
        return;
    }
    // m_path_id is the index of the next point to take. With three points it reaches 3 after the
    // last: a patrol wraps to 0 and takes the first point again, while other types head home and
    // fail the range check below. An empty m_paths fails that check too, so m_paths is not
    // indexed.
    if (m_path_id >= static_cast<int>(m_paths.size())) {
        if (m_ai_type == ai_type::patrol)
            m_path_id = 0;
        else
            m_target_pos = m_home_pos;
    }
    if (m_path_id >= 0 && m_path_id < static_cast<int>(m_paths.size())) {
        m_target_pos = m_paths[static_cast<std::size_t>(m_path_id)];
        ++m_path_id;
    }
}

void unit_ai::face_target() {
    const unit_ex* u = m_unit.get();
    const unit_ex* t = m_skill_target.get();
    if (game::unit_move* motor = m_unit_move.get(); motor && u && t)
        motor->set_rotation(horizontal_dir(u->position(), t->position()), false);
}

void unit_ai::back_off() {
    const unit_ex* u = m_unit.get();
    const unit_ex* t = m_skill_target.get();
    if (!u || !t) return;
    // The arguments run from target to unit, the reverse of face_target, so the direction leads
    // away from the target.
    m_move = horizontal_dir(t->position(), u->position());
    unit_move();
}

}  // namespace game
