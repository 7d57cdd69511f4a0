/*
 * Drives the hero from input, frame by frame. `update` first serves a queued skill, which holds
 * back movement until it starts, and otherwise runs the attack timer and `move`. `move` handles
 * locks, fear and defence, reads the direction and buttons, lets `attack_update` choose a target
 * and then walks or stops. Skills are released in two steps: `release_skill` checks, pays and
 * queues, and `start_release` fires once the animator is no longer locked. Messages from the bus
 * handle loading and the drone. `start` must have run first, as it sets up the unit links, the
 * camera and the bus registration.
 */
#include "game/units/hero/unit_player.h"

#include <algorithm>
#include <any>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/word_table.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/joystick.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/units/ai/ai_find_target.h"
#include "game/units/core/unit_ex.h"
#include "game/units/core/unit_tips.h"
#include "game/units/hero/unit_light.h"
#include "game/units/ai/unit_move.h"

namespace game {

static const engine::register_component<unit_player> player_registration{"unit_player"};

namespace {

constexpr std::int32_t stable_skill_id = 10101400;
constexpr std::int32_t dash_skill_id = 10101000;
constexpr std::int32_t drone_unit_base = 1400100300;
constexpr float fear_turn = 0.2f;        // seconds between the fear walk's turns
constexpr float axis_dead_zone = 0.1f;
constexpr float cone_degrees = 120.0f;   // while walking, targets lie ahead within this cone
constexpr float cone_reach = 100.0f;
constexpr const char* skill_keys[] = {"skill0", "skill1", "skill2", "skill3"};
constexpr std::int32_t developer_map = 2;  // the main chapter the developer key builds

bool has_buffer(const unit_ex& u, e_type_buffer type) { return carries_buffer(u, static_cast<std::int32_t>(type)); }

glm::vec3 flat_direction(glm::vec3 from, glm::vec3 to) {
    glm::vec3 d = to - from;
    // Dropping the height keeps turns about the vertical axis, even when the target stands higher
    // or lower. The result is not normalised.
    d.y = 0.0f;
    return d;
}

}  // namespace

void unit_player::describe(engine::fields<unit_player>& f) {
    f("m_tag_res", &unit_player::m_tag_res)("m_light", &unit_player::m_light)("m_lock", &unit_player::m_lock)(
        "m_hand_weapon", &unit_player::m_hand_weapon)("m_back_weapon", &unit_player::m_back_weapon);
}

float unit_player::now() const { return static_cast<float>(get_world().time().time); }

// A missing unit or animator counts as unlocked, so a queued skill is not held back for ever.
bool unit_player::animator_locked() const {
    const unit_ex* u = m_unit.get();
    const engine::animator* anim = u ? u->m_animator.get() : nullptr;
    return anim && anim->get_bool("lock");
}

bool unit_player::developer() const {
    const sys* root = sys::instance();
    return root && root->m_developer;
}


// ---- Life cycle ------------------------------------------------------------------------------

void unit_player::start() {
    init();
    unit_ex* u = m_unit.get();
    const sys* root = sys::instance();
    // The worn pieces' skills and the saved order join the skills the controller just built.
    if (root && root->m_player) {
        root->m_player->init_equip_skill();
        // Mana returns once a second, and only when there is a profile.
        invoke_repeating("heal_mp", 0.0f, 1.0f, [this] { heal_mp(); });
    }
    // These two skills are kept apart from the record's skill list, so the numbered skill buttons
    // cannot reach them.
    m_stable_skill = skill_manager::create_skill(stable_skill_id, 1);
    m_dash_skill = skill_manager::create_skill(dash_skill_id, 1);
    for (const auto& s : {m_stable_skill, m_dash_skill})
        if (s) s->m_release = u;
    if (u) u->m_unit_player = this;
    if (const engine::object* tag = m_tag_res.get()) m_tag = &engine::instantiate(*tag);
    if (root)
        if (engine::object* rig = root->player_cam_object()) m_cam = rig->find("0");
    if (auto* bus = cmessage_center::instance()) bus->add_handle(this);
    m_skill = nullptr;
}

void unit_player::on_destroy() {
    // The bus was given this object in `start`; it has to be taken off before the object goes.
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void unit_player::update() {
    const float dt = time().delta_time;
    // Durability and the defence delay run on even while the hero is inactive or locked, because
    // they come before that test.
    recover_durability(dt);
    if (m_dffanse_delay > 0.0f) m_dffanse_delay -= dt;
    unit_ex* u = m_unit.get();
    if (!u) return;
    if (activate() && !m_lock) {
        if (developer()) {
            const auto& in = get_world().service<engine::input>();
            if (in.get_button_down("dffanse")) m_start_dffanse = true;
            if (in.get_button_up("dffanse")) dffanse_end();
        }
        if (m_skill) {
            // While the animator is locked the skill stays queued and is tried again next frame.
            // Either way the frame ends here, so the hero neither walks nor attacks.
            if (!animator_locked()) start_release();
            return;
        }
        // The flag is taken before the time is subtracted: with 0.01 s left and a frame of 0.016 s
        // the attack still counts for this frame and ends on the next.
        m_attack_start = m_attack_time > 0.0f;
        if (m_attack_start) m_attack_time -= dt;
        u->set_animator_bool("start_attack", m_attack_start);
        move();
        return;
    }
    // An inactive or locked hero drops the guard and any pending attack, so neither resumes by
    // itself afterwards.
    dffanse_end();
    if (m_attack_time > 0.0f) {
        m_attack_time = 0.0f;
        u->set_animator_bool("start_attack", false);
        m_attack_start = false;
    }
}

// ---- Movement --------------------------------------------------------------------------------

void unit_player::move() {
    // `update` has already checked the unit, so the pointer is used here without a test.
    unit_ex& u = *m_unit.get();
    game::unit_move* motor = m_unit_move.get();
    const unit_ex* target = m_skill_target.get();
    // This turn comes before the time lock, so a hero held in place still faces the target.
    if (m_lookat_skill_target && target && motor)
        motor->set_rotation(flat_direction(u.position(), target->position()), false);
    if (m_lock_time > now()) {
        stop_move(false);
        return;
    }
    if (has_buffer(u, e_type_buffer::e_fear)) {
        fear();
        return;
    }
    if (developer() && get_world().service<engine::input>().get_button_down("dodge")) dodge();
    // `m_start_dffanse` is the wish and `m_dffanse` the state; the animator is told when the two
    // differ.
    if (m_start_dffanse && !m_dffanse) {
        u.set_animator_bool("dffanse", true);
        m_dffanse = true;
        // The start time is renewed only if the delay from the last raise has run out. Each raise
        // also restarts that delay, so lowering and raising the guard quickly keeps the old start
        // time.
        if (m_dffanse_delay <= 0.0f) m_dffanse_time = now();
        m_dffanse_delay = defence_restart;
    } else if (!m_start_dffanse && m_dffanse) {
        u.set_animator_bool("dffanse", false);
        m_dffanse = false;
    }
    // Without a joystick the frame ends here, and neither keys nor skill buttons are read.
    if (!m_joy_move) return;

    const bool moving = read_direction();
    if (const engine::object* cam = m_cam.get()) {
        const float yaw = glm::radians(cam->get_transform().local_euler_angles().y);
        // Input is turned by the camera's yaw so that forward means away from the view: at 90
        // degrees the forward key's (0, 0, 1) becomes (1, 0, 0).
        m_move = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * m_move;
        m_move.y = 0.0f;
    }
    // `attack_update` has to stand first: it also picks the target and feeds the animator, which
    // the short circuit would skip for a hero standing still.
    if (attack_update(moving) || !moving) {
        stop_move(true);
        return;
    }
    unit_ai::unit_move();
    // Walking gives up the target and the selected object, so both must be chosen afresh
    // afterwards.
    m_skill_target = nullptr;
    m_select_interact = nullptr;
    if (ai_find_target* finder = m_ai_find_target.get()) finder->clear();
    m_lookat_skill_target = false;
    if (motor && !motor->enabled()) {
        m_attack_dodge = 0.0f;
        motor->set_enabled(true);
    }
}

bool unit_player::read_direction() {
    const auto& in = get_world().service<engine::input>();
    glm::vec3 dir(0.0f);
    bool key = false;
    // A later key overrides an earlier one on the same axis.
    const std::pair<engine::key, glm::vec2> keys[] = {
        {engine::key::w, {0, 1}}, {engine::key::s, {0, -1}}, {engine::key::a, {-1, 0}}, {engine::key::d, {1, 0}}};
    for (const auto& [k, v] : keys) {
        if (!in.get_key(k)) continue;
        key = true;
        if (v.x != 0.0f) dir.x = v.x;
        if (v.y != 0.0f) dir.z = v.y;
    }
    // Buttons are read before the target search, so a skill queued here already shows in the
    // animator's "has_skill" this frame.
    read_buttons();

    m_axis = {in.get_axis("Horizontal"), in.get_axis("Vertical")};
    bool moving = key;
    // A stick beyond the dead zone overrides the keys; the on-screen joystick is asked only if no
    // key is held either.
    if (glm::length(m_axis) > axis_dead_zone) {
        dir = {m_axis.x, 0.0f, m_axis.y};
        moving = true;
    } else if (!key) {
        const engine::joystick* joy = m_joy_move.get();
        const glm::vec2 j = joy ? joy->direction() : glm::vec2(0.0f);
        dir = {j.x, 0.0f, j.y};
        moving = j != glm::vec2(0.0f);
    }
    m_move = dir;
    return moving;
}

void unit_player::read_buttons() {
    const auto& in = get_world().service<engine::input>();
    if (developer()) {
        // Builds the developer map every frame the key is held.
        if (in.get_key(engine::key::p))
            if (const s_t_main_chapter* row = game_data::instance().get_t_main_chapter(developer_map))
                if (sys* root = sys::instance()) root->create_map(*row, "0", "rope");
        if (in.get_button_down("attack")) attack_down();
        if (in.get_button_up("attack")) attack_up();
    }
    for (int i = 0; i < 4; ++i)
        if (in.get_button_down(skill_keys[i])) release_skill(i);
}

// True means the hero stands and strikes, and `move` then stops the walk. That needs a running
// attack window and a target within `strike_range`.
bool unit_player::attack_update(bool moving) {
    unit_ex& u = *m_unit.get();
    const unit_ex* target = m_skill_target.get();
    // A walking hero searches every frame because the cone turns with the direction. A standing
    // hero keeps the target for as long as it exists and is still an enemy.
    if (moving || !target || !u.is_enemy(*target)) player_find_enemy(moving);
    target = m_skill_target.get();
    u.set_animator_bool("has_skill", m_skill != nullptr);
    u.set_animator_bool("has_target", target != nullptr);
    if (target) {
        const float dis = u.unit_dis(target);
        u.set_animator_float("target_dis", dis);
        if (m_attack_start && dis <= strike_range) {
            if (game::unit_move* motor = m_unit_move.get())
                motor->set_rotation(flat_direction(u.position(), target->position()), true);
            return true;
        }
        m_attack_dodge = 0.0f;
    }
    u.set_animator_float("target_dis", 0.0f);
    return false;
}

void unit_player::player_find_enemy(bool moving) {
    unit_ex& u = *m_unit.get();
    const sys* root = sys::instance();
    // The radius shrinks to each accepted enemy: with a range of 10 and enemies at 8, 5 and 6, the
    // first two are taken in turn and the third is too far. Without a unit row it starts at 0.
    float radius = u.m_data && u.m_data->m_t_unit ? u.m_data->m_t_unit->m_find_range : 0.0f;
    unit_ex* best = nullptr;
    if (root)
        for (const auto& handle : root->m_units) {
            unit_ex* c = handle.get();
            if (!c || !c->m_data || !c->m_data->m_t_unit ||
                c->m_data->m_t_unit->m_type == static_cast<std::int32_t>(e_unit_type::trap))
                continue;
            if (!u.is_enemy(*c)) continue;
            const float d = u.unit_dis(c);
            // The later of equally near ones wins.
            if (d > radius) continue;
            if (moving && !sys::CurveRange(u.position(), m_move, c->position(), 0.0f, cone_reach, cone_degrees))
                continue;
            // Tested last, and a candidate refused here does not shrink the radius, so one farther
            // away can still be chosen.
            if (raycast(c->owner())) continue;
            best = c;
            radius = d;
        }
    m_skill_target = best;
}

void unit_player::fear() {
    if (now() > m_fear_time) {
        glm::vec3 dir(engine::random::range(-1.0f, 1.0f), 0.0f, engine::random::range(-1.0f, 1.0f));
        // A zero vector is left as it is, because normalising it would divide by zero and spread
        // NaN into the position.
        m_move = glm::length(dir) > 0.0f ? glm::normalize(dir) : dir;
        m_fear_time = now() + fear_turn;
    }
    unit_ai::unit_move();
}

void unit_player::auto_move() {
    const unit_ex* u = m_unit.get();
    if (u && !has_buffer(*u, e_type_buffer::e_bleed)) unit_ai::unit_move();
}

// ---- Attack, dodge, defence ------------------------------------------------------------------

void unit_player::attack_down() {
    // A press sets the window to its full length and does not add to it, so fast tapping cannot
    // store up attack time.
    m_attack_time = attack_window;
    if (unit_ex* u = m_unit.get()) u->set_animator_bool("attack_down", true);
}

void unit_player::attack_up() {
    if (unit_ex* u = m_unit.get()) u->set_animator_bool("attack_down", false);
}

void unit_player::dodge() {
    if (!is_gate_open()) return;
    if (unit_ex* u = m_unit.get()) u->action("skill_chong_feng", nullptr, 1.0f, true);
    dffanse_end();
}

void unit_player::dffanse_start() { m_start_dffanse = true; }

void unit_player::dffanse_end() {
    // The animator lowers the guard at once, while `m_dffanse` stays set until `move` next
    // compares it with the wish.
    if (unit_ex* u = m_unit.get()) u->set_animator_bool("dffanse", false);
    m_start_dffanse = false;
}

void unit_player::attack_dodge() { m_attack_dodge = 0.1f; }

// ---- Skills ----------------------------------------------------------------------------------

void unit_player::release_skill(int index) {
    engine::log::info("release skill" + std::to_string(index));
    const unit_ex* u = m_unit.get();
    if (!u || !u->m_data || index < 0) return;
    int n = 0;
    for (const auto& s : u->m_data->m_skills) {
        const s_t_skill* row = s ? s->m_t_skill() : nullptr;
        // Only skills in use with a slot above the attack slot are counted, in list order. With an
        // attack, an unused skill, A and B in the list, index 0 is A and 1 is B.
        if (!row || !s->m_use || row->m_slot <= static_cast<std::int32_t>(e_skill_slot::attack)) continue;
        if (n++ == index) {
            release_skill(s);
            return;
        }
    }
}

void unit_player::release_skill(const std::shared_ptr<skill>& s) {
    unit_ex* u = m_unit.get();
    if (!s || !u || !u->m_data) return;
    if (animator_locked()) return;
    if (has_buffer(*u, e_type_buffer::e_stop_skill)) {
        show_language_tip("100145");
        return;
    }
    // The shared cool-down of the last release holds every skill, spent charges or not.
    if (now() < m_shared_cool_end || s->is_cool() || s->is_release() || u->is_die()) return;
    const s_t_skill* row = s->m_t_skill();
    const float cost = row ? std::max(row->m_mp_cost, 0.0f) : 0.0f;
    unit_data& data = *u->m_data;
    // A press replaces the queued skill, whose mana goes back; one the hero cannot pay for
    // leaves the queue and the mana as they were. Only the difference is applied, so a refund
    // is never cut at the cap and what regenerated meanwhile stays.
    const s_t_skill* queued = m_skill ? m_skill->m_t_skill() : nullptr;
    const float refund = queued ? std::max(queued->m_mp_cost, 0.0f) : 0.0f;
    // With 10 mana and a queued skill that cost 30, a new one costing 35 passes, as 40 covers it,
    // and takes 5 more. One costing 45 is refused and the old skill stays queued.
    if (data.get_mp() + refund < cost) {
        show_language_tip("100146");
        return;
    }
    if (refund >= cost)
        data.add_mp(refund - cost);
    else
        data.cost_mp(cost - refund);
    s->m_release = u;
    // Only queued here: `update` starts it, and the mana is already paid by then.
    m_skill = s;
    // The old target is dropped, so the next search picks one for the new skill.
    m_skill_target = nullptr;
    stop_move(true);
}

// Called from `update` only, with both a unit and a queued skill present.
void unit_player::start_release() {
    unit_ex& u = *m_unit.get();
    m_attack_time = 0.0f;
    // The local copy keeps the skill alive through its release, even if `m_skill` changes
    // meanwhile.
    const std::shared_ptr<skill> released = m_skill;
    released->release_start(m_uav.get());
    const s_t_skill* row = released->m_t_skill();
    const float shared = row ? row->m_time : 0.0f;
    if (u.m_data)
        for (const auto& s : u.m_data->m_skills)
            if (s) s->cool_time(shared);
    // The later end wins: with the cool-down ending at 12.0, a release at 10.0 that shares 1.5 s
    // would end at 11.5, so 12.0 stays.
    m_shared_cool_end = std::max(m_shared_cool_end, now() + shared);
    m_skill = nullptr;
}

void unit_player::set_sneak(bool sneak) {
    unit_ex* u = m_unit.get();
    if (!u) return;
    u->m_sneak = sneak;
    if (u->m_anim_name == "run") u->action("idle");
}

void unit_player::heal_mp() {
    if (unit_ex* u = m_unit.get(); u && u->m_data) u->m_data->heal_mp();
}

void unit_player::stable_skill(unit_ex& target) {
    if (!m_stable_skill) return;
    // This skill is released directly, past the queue, the mana cost and the shared cool-down that
    // `release_skill` applies.
    m_stable_skill->m_release = m_unit.get();
    m_stable_skill->release(target, 1.0f, "");
}

// ---- Bus -------------------------------------------------------------------------------------

namespace {

// A bus message the hero's controller answers, registered once below.
struct player_message {
    // A plain function pointer, so the lambdas in the table cannot capture; all they need comes in
    // as arguments.
    void (*run)(unit_player& control, unit_ex& unit, s_message& msg) = nullptr;
};

const engine::register_words<player_message> player_messages{
    {"start_loading", {[](unit_player&, unit_ex& u, s_message&) {
         // The death pose is cleared before the object is switched off, so the hero does not come
         // out of loading with that flag still set.
         u.set_animator_bool("die", false);
         u.m_activate = false;
         u.owner().set_active(false);
     }}},
    // The hero becomes active again through its own "activate" command.
    {"end_loading", {[](unit_player&, unit_ex& u, s_message&) { u.owner().set_active(true); }}},
    {"add_skill", {[](unit_player& control, unit_ex&, s_message& msg) {
         if (msg.m_object.empty()) return;
         // The pointer form of `any_cast` gives null for another type where the reference form
         // would throw, so a message with a different payload is ignored.
         const auto* s = std::any_cast<std::shared_ptr<skill>>(&msg.m_object.front());
         const s_t_skill* row = s && *s ? (*s)->m_t_skill() : nullptr;
         if (!row || row->m_slot != static_cast<std::int32_t>(e_skill_slot::uav)) return;
         const std::int32_t level = (*s)->get_level();
         // The drone's unit id is the base plus the skill's level, so level 3 asks for 1400100303.
         control.add_uav(drone_unit_base + level, level);
     }}},
};

}  // namespace

void unit_player::message(s_message& msg) {
    unit_ex* u = m_unit.get();
    if (!u) return;
    // A type the table does not know is ignored, and so is every message while there is no unit.
    if (const player_message* m = engine::word_table<player_message>::find(msg.m_type)) m->run(*this, *u, msg);
}

}  // namespace game
