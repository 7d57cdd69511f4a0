/*
 * Holds the set-up, the per-frame gate, the target upkeep and the helpers that the kinds of
 * controller share. init binds the unit, builds its skills and creates the finder on a child
 * object. activate then runs once a frame ahead of other actions, as it counts the stun down and
 * steps the motor. find_enemy copies the finder's choice into m_skill_target, which the aim, head
 * and distance code read, or turns a lost target into a place to search.
 */
#include "game/units/ai/unit_ai.h"

#include <algorithm>

#include "engine/anim/aim_solver.h"
#include "engine/anim/look_at_solver.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/path/path_requester.h"
#include "engine/path/path_smoother.h"
#include "engine/physics/character_controller.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/units/ai/ai_find_target.h"
#include "game/units/core/unit_ex.h"
#include "game/units/ai/unit_kinds.h"
#include "game/units/hero/unit_light.h"
#include "game/units/ai/unit_move.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<unit_ai> ai_registration{"unit_ai"};

namespace {

constexpr float search_seconds = 5.0f;

}  // namespace

bool carries_buffer(const unit_ex& u, std::int32_t type) { return u.m_data && u.m_data->has_buffer_type(type); }

// Height is dropped before normalising: from (0, 0, 0) to (3, 5, 4) gives (0.6, 0, 0.8). Points
// straight above each other give zero rather than a division by zero.
glm::vec3 horizontal_dir(glm::vec3 from, glm::vec3 to) {
    glm::vec3 d = to - from;
    d.y = 0.0f;
    const float len = glm::length(d);
    return len < 0.00001f ? glm::vec3(0.0f) : d / len;
}

float horizontal_distance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

void unit_ai::start() {
    if (auto* bus = cmessage_center::instance()) bus->add_handle(this);
    init();
}

void unit_ai::on_destroy() {
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
}

// The drone is an object of its own, made by add_uav, so its activity has to be switched along
// with this controller.
void unit_ai::on_enable() {
    if (unit_ex* drone = m_uav.get()) drone->owner().set_active(true);
}

void unit_ai::on_disable() {
    if (unit_ex* drone = m_uav.get()) drone->owner().set_active(false);
}

// References that are already set are kept, so a kind or an asset may supply them beforehand. The
// order matters: the skills need the unit's m_data, and the finder needs m_unit to reach the unit.
void unit_ai::init() {
    engine::object& self = owner();
    if (!m_unit) m_unit = self.get_component<unit_ex>();
    unit_ex* u = m_unit.get();
    if (!u) {
        engine::log::error("unit_ai: object '" + self.name() + "' has no unit");
        set_enabled(false);
        return;
    }
    u->m_ai = this;
    // Without m_data there are no attributes or skills to work with, so this controller and the
    // components beside it are switched off, and no finder is created.
    if (!u->m_data) {
        set_enabled(false);
        if (auto* lamp = self.get_component<unit_light>()) lamp->set_enabled(false);
        if (auto* medic = self.get_component<unit_medic>()) medic->set_enabled(false);
        if (auto* motor = self.get_component<game::unit_move>()) motor->set_enabled(false);
        return;
    }
    if (!m_player) m_player = self.get_component<unit_player>();
    if (!m_seeker) {
        m_seeker = self.get_component<engine::path_requester>();
        // Setting the next allowed request to the current time lets the first path be asked for
        // without waiting.
        m_seeker_time = static_cast<float>(time().time);
        if (m_seeker && !self.get_component<engine::path_smoother>()) self.add_component<engine::path_smoother>();
    }
    if (auto* aim = m_aim_ik.get()) aim->set_weight(0.0f);
    if (!m_unit_move) {
        m_unit_move = self.get_component<game::unit_move>();
        if (auto* motor = m_unit_move.get()) motor->m_speed = u->m_data->get_att(e_unit_attribute::e_move_speed);
    }
    build_skills();

    // The finder gets a child object because it deactivates its own object to stop searching; on
    // the unit's object that would switch off the unit.
    engine::object& finder_obj = self.create_child(ai_find_target::object_name);
    auto& finder = finder_obj.add_component<ai_find_target>();
    finder.m_release_unit = this;
    m_ai_find_target = &finder;

    // The first patrol point doubles as home; a unit without patrol points has its present
    // position as home.
    m_target_pos = m_paths.empty() ? u->position() : m_paths.front();
    m_home_pos = m_target_pos;
    if (auto* look = m_lookat.get()) look->set_head_weight(0.0f);
}

// Dereferences m_unit and m_data untested, so it may be called only after init has checked both.
// Clearing the list first keeps a repeated init from doubling the skills.
void unit_ai::build_skills() {
    unit_ex& u = *m_unit.get();
    unit_data& data = *u.m_data;
    const s_t_unit* row = data.m_t_unit;
    const float now = static_cast<float>(time().time);
    data.m_skills.clear();
    auto add = [&](std::int32_t id, skill_controller* controller) {
        auto s = skill_manager::create_skill(id, 0);
        s->init(&u, id);
        if (controller) {
            s->set_controller(controller);
            s->m_name = controller->m_name;
            // Has to precede the move into m_skills, which leaves s empty.
            controller->m_skill = s;
        }
        // A random start within the cooldown spreads out units created together: at time 10 with a
        // cooldown of 4, m_cool_time falls between 10 and 14.
        s->m_cool_time = now + engine::random::range(0.0f, s->get_cd());
        data.m_skills.push_back(std::move(s));
    };
    const std::vector<std::int32_t> no_ids;
    const std::vector<std::int32_t>& ids = row ? row->m_skills : no_ids;
    // Skill controllers, when there are any, decide which skills exist and in what order: indices
    // 2 and 0 over the ids 11, 12, 13 build 13 and then 11. An index outside the list is skipped,
    // which moves later skills down one place for skill_at.
    if (!u.m_skill_controllers.empty()) {
        for (skill_controller& c : u.m_skill_controllers) {
            if (c.m_skill_index < 0 || static_cast<std::size_t>(c.m_skill_index) >= ids.size()) {
                engine::log::info("unit_ai: unit " + std::to_string(data.m_id) + " skill '" + c.m_name +
                                     "' names list entry " + std::to_string(c.m_skill_index) + " it lacks");
                continue;
            }
            add(ids[static_cast<std::size_t>(c.m_skill_index)], &c);
        }
    } else {
        for (std::int32_t id : ids) add(id, nullptr);
    }
}

// Mirrors the early returns of activate, so a condition added to one belongs in the other too.
// Stun, buffers and death are tested only for a unit with m_data.
bool unit_ai::is_gate_open() const {
    const unit_ex* u = m_unit.get();
    const sys* root = sys::instance();
    if (!u || !u->m_activate || (root && root->m_game_pause)) return false;
    if (!u->m_data) return true;
    return m_stun_time <= 0.0f && !carries_buffer(*u, stun_buffer_type) && !u->is_die();
}

bool unit_ai::activate() {
    unit_ex* u = m_unit.get();
    if (!u) return false;
    const float dt = time().delta_time;
    if (auto* aim = m_aim_ik.get()) {
        // Closes a share of dt * 5 of the gap each frame: at dt 0.02 a weight of 0 heading for 1
        // becomes 0.1, then 0.19. This comes before the gate's tests, so the aim goes on easing
        // for a unit that is then held.
        aim->set_weight(aim->weight() + (m_aim_ik_weight - aim->weight()) * dt * 5.0f);
        if (const unit_ex* t = m_skill_target.get(); t && !m_aim_ik_lock)
            if (engine::object* point = m_aim_ik_target.get()) point->get_transform().set_position(t->get_accept_pos());
    }
    const sys* root = sys::instance();
    if (!u->m_activate || (root && root->m_game_pause)) {
        if (auto* motor = m_unit_move.get()) motor->m_blast = glm::vec3(0.0f);
        stop_move(false);
        return false;
    }
    if (u->m_data) {
        // A bind stops the walking but doesn't close the gate, unlike a stun, so a bound unit can
        // still act.
        if (carries_buffer(*u, bind_buffer_type)) stop_move(true);
        // The frame that uses up the stun is still held: 0.05 left at dt 0.02 goes to 0.03, 0.01
        // and -0.01, three closed frames, and the fourth passes this test.
        if (m_stun_time > 0.0f) {
            m_stun_time -= dt;
            u->set_animator_float("stun_time", m_stun_time);
            stop_move(true);
            return false;
        }
        if (carries_buffer(*u, stun_buffer_type) || u->is_die()) {
            stop_move(true);
            return false;
        }
    }
    if (auto* motor = m_unit_move.get()) {
        // Read again each frame so that a change of the attribute reaches the motor before its
        // step.
        if (u->m_data) motor->m_speed = u->m_data->get_att(e_unit_attribute::e_move_speed);
        motor->move_update();
    }
    if (const unit_ex* t = m_skill_target.get(); t && carries_buffer(*t, invisible_buffer_type)) m_skill_target = nullptr;
    return true;
}

void unit_ai::find_enemy() {
    ai_find_target* finder = m_ai_find_target.get();
    if (!finder) return;
    // Wakes a finder that stopped itself after deciding. The target read next is the last one its
    // timer settled on, not the outcome of this call.
    finder->start_search();
    if (unit_ex* t = finder->get_target()) {
        m_skill_target = t;
        return;
    }
    // A friend's target is tested against this unit's own enmities before it is adopted.
    if (ai_find_target* support = finder->get_support_target())
        if (unit_ex* t = support->get_target(); t && finder->is_enemy(*t)) {
            m_skill_target = t;
            return;
        }
    // The lost target's position has to be read before the pointer is cleared below; it becomes
    // the place to search.
    if (const unit_ex* lost = m_skill_target.get()) set_search(lost->position());
    m_skill_target = nullptr;
}

bool unit_ai::has_target() const {
    const unit_ex* t = m_skill_target.get();
    return t && !t->is_die();
}

void unit_ai::drop_dead_target() {
    if (const unit_ex* t = m_skill_target.get(); t && t->is_die()) m_skill_target = nullptr;
}

float unit_ai::target_dis() const {
    const unit_ex* u = m_unit.get();
    const unit_ex* t = m_skill_target.get();
    return u && t ? u->unit_dis(t) : 100000.0f;
}

std::shared_ptr<skill> unit_ai::skill_at(std::size_t index) const {
    const auto& skills = get_skills();
    return index < skills.size() ? skills[index] : nullptr;
}

const std::vector<std::shared_ptr<skill>>& unit_ai::get_skills() const {
    // The function returns a reference, so the empty list must outlive the call.
    static const std::vector<std::shared_ptr<skill>> none;
    const unit_ex* u = m_unit.get();
    return u && u->m_data ? u->m_data->m_skills : none;
}

bool unit_ai::raycast(const engine::object& target) {
    const unit_ex* u = m_unit.get();
    if (!u) return false;
    return sight_blocked(get_world(), u->position(), target.get_transform().position());
}

// Stuns don't add up, and a shorter one can't cut a longer one: with 2 seconds left, a stun of 1
// leaves 2 and a stun of 3 gives 3.
void unit_ai::set_stun_time(float seconds) { m_stun_time = std::max(m_stun_time, seconds); }

void unit_ai::set_search(glm::vec3 point) {
    m_target_pos = point;
    m_search_time = search_seconds;
}

// Tries a growing square of points around the target, in steps of 1, and jumps to a random one
// that exist_unit reports unoccupied for the target's radius. k = 1 tries offsets -1 and 0 on both
// axes, 4 points; k = 2 tries -2 to 1, 16 points. The growth ends with the first square that has a
// free point, or after k = 5.
void unit_ai::move_to_target() {
    unit_ex* u = m_unit.get();
    const unit_ex* t = m_skill_target.get();
    const sys* root = sys::instance();
    if (!u || !t || !root) return;
    const glm::vec3 centre = t->position();
    std::vector<glm::vec3> free;
    for (int k = 1; k <= 5 && free.empty(); ++k)
        for (int c = -k; c < k; ++c)
            for (int j = -k; j < k; ++j) {
                const glm::vec3 p = centre + glm::vec3(static_cast<float>(c), 0.0f, static_cast<float>(j));
                if (!root->exist_unit(p, t->m_radius)) free.push_back(p);
            }
    // With every point taken the unit stays where it is.
    if (free.empty()) return;
    u->get_transform().set_position(free[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(free.size())))]);
    // The jump was written straight to the transform, so the character controller has to be
    // brought into line with it.
    if (auto* cc = u->m_unit_controller.get()) cc->sync_transform();
}

void unit_ai::lookat() {
    engine::look_at_solver* look = m_lookat.get();
    const unit_ex* u = m_unit.get();
    const unit_ex* t = m_skill_target.get();
    if (!look || !u || !t) return;
    // The solver is given one helper object, which is then moved each call, so a change of target
    // needs no new binding.
    if (!m_lookat_point) {
        m_lookat_point = &owner().create_child("lookat_target");
        look->set_target(m_lookat_point.get());
    }
    // The point sits at 70% of m_name_height: a height of 2 puts it 1.4 above the target's
    // position.
    m_lookat_point->get_transform().set_position(t->position() + glm::vec3(0.0f, 0.7f * t->m_name_height, 0.0f));
    const bool in_view = sys::CurveRange(u->get_transform(), t->get_transform(), 20.0f, 180.0f);
    const float wanted = in_view ? 0.7f : 0.0f;
    look->set_head_weight(look->head_weight() + (wanted - look->head_weight()) * time().delta_time * 2.0f);
}

void unit_ai::add_uav(std::int32_t unit_id, std::int32_t level) {
    unit_ex* u = m_unit.get();
    sys* root = sys::instance();
    if (!u || !root) return;
    if (unit_ex* drone = m_uav.get()) {
        if (drone->m_level > level) return;
    }
    // Looked up before the present drone is touched, so an unknown id leaves that drone in place.
    const s_t_unit* row = game_data::instance().get_t_unit(unit_id);
    if (!row) {
        engine::log::error("add_uav: no unit row " + std::to_string(unit_id));
        return;
    }
    if (unit_ex* drone = m_uav.get()) {
        if (drone->owner().name() == row->m_model) return;
        get_world().destroy(drone->owner());
        m_uav = nullptr;
    }
    if (engine::object* anchor = m_uav_root.get()) anchor->set_name(row->m_model);
    unit_ex* drone = root->create_unit(unit_id, u);
    if (!drone) return;
    drone->m_level = level;
    drone->m_camp = u->m_camp;
    // The next call compares this name with the wanted m_model; without it, a drone of the same
    // model would be destroyed and built again.
    drone->owner().set_name(row->m_model);
    drone->get_transform().set_local_euler_angles({0.0f, 90.0f * static_cast<float>(engine::random::range(0, 5)), 0.0f});
    drone->get_transform().set_position(glm::vec3(0.0f));
    if (auto* kind = drone->owner().get_component<unit_uav>()) kind->m_target = m_uav_root;
    m_uav = drone;
}

}  // namespace game
