// The effects of a skill's type on the unit it strikes, and its summons.
#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/units/skills/damage_text.h"
#include "game/units/skills/free_cells.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

// The row's value 0 as a fraction; 0 without a row.
float fraction(skill& s) {
    const s_t_skill* row = s.m_t_skill();
    // The value is used as a plain factor: 0.3 on a maximum of 200 gives 60. A row with no values
    // gives 0, so the effect changes nothing.
    return row && !row->m_values.empty() ? row->get_value_float(0) : 0.0f;
}

// A made unit joins the releaser's side and plays its arrival.
void take_in(unit_ex& releaser, unit_ex& made) {
    // Both callers do this before placing the unit and before arrive(), so the spawn action
    // already runs with the right camp and summoner.
    made.m_summoner = &releaser;
    made.m_camp = releaser.m_camp;
}

void arrive(unit_ex& releaser, unit_ex& made) {
    made.create_hp_prg();
    made.m_activate = false;
    if (engine::animator* a = made.m_animator.get()) a->play("spawn");
    made.load_xml();
    made.action("spawn");
    // The list takes a handle to the made unit; summon() empties it at the next cast, while
    // create_unit() only adds to it.
    releaser.m_summons.emplace_back(&made);
}

// What a flash cannot land under: the physics layers 9, 10, 13 (unit bodies) and 15.
constexpr engine::layer_mask flash_blockers =
    engine::layer_bit(9) | engine::layer_bit(10) | engine::layer_bit(unit_ex::unit_layer) | engine::layer_bit(15);
// Steps of 10 degrees, so 36 of them close the full circle.
constexpr int flash_directions = 36;

// A unit without a record counts as not alive, so callers may use m_data once this returns true.
bool alive(const unit_ex& u) { return u.m_data && u.m_data->get_hp() > 0.0f; }

// A type effect's amount shows over its releaser (over the unit struck when there is none).
void show_amount(const skill& s, const unit_ex& target, float amount, const char* color) {
    const unit_ex* releaser = s.m_release.get();
    show_damage_text(whole_number(amount), color, {(releaser ? releaser : &target)->position(), nullptr});
}

}  // namespace

// Heals by the releaser's magic attack and ignores the row's values: an attack of 40 asks for 40
// hit points. A dead target is not brought back.
void skill::add_hp(unit_ex& target) {
    unit_ex* releaser = m_release.get();
    if (!releaser || !releaser->m_data || !alive(target)) return;
    const float amount = releaser->m_data->get_att(e_unit_attribute::e_magic_attack);
    show_amount(*this, target, amount, "green");
    target.m_data->add_hp(amount);
    target.m_while = 1.0f;
}

// Takes its amount from the target's own maximum, so unlike add_hp it also works without a
// releaser.
void skill::add_hp_per(unit_ex& target) {
    if (!alive(target)) return;
    const float amount = target.m_data->get_att(e_unit_attribute::e_max_hp) * fraction(*this);
    show_amount(*this, target, amount, "green");
    target.m_data->add_hp(amount);
}

void skill::add_mp_per(unit_ex& target) {
    if (!target.m_data || target.m_data->get_mp() <= 0.0f) return;
    const float amount = target.m_data->get_att(e_unit_attribute::e_max_mp) * fraction(*this);
    show_amount(*this, target, amount, "blue");
    target.m_data->add_mp(amount);
}

void skill::cost_hp_per(unit_ex& target) {
    if (!alive(target)) return;
    // A share of the maximum, not of what is left: with a fraction of 0.1 and a maximum of 500 it
    // costs 50, however wounded the target is.
    const float amount = target.m_data->get_att(e_unit_attribute::e_max_hp) * fraction(*this);
    show_amount(*this, target, amount, "red");
    target.m_data->cost_hp(amount);
}

void skill::cost_mp_per(unit_ex& target) {
    if (!target.m_data || target.m_data->get_mp() <= 0.0f) return;
    const float amount = target.m_data->get_att(e_unit_attribute::e_max_mp) * fraction(*this);
    show_amount(*this, target, amount, "white");
    // The cost is capped at the mana left, while the text shows the full share: with a maximum of
    // 100, a fraction of 0.5 and 30 left, it shows 50 and takes 30.
    target.m_data->cost_mp(std::min(amount, target.m_data->get_mp()));
}

void skill::summon() {
    unit_ex* releaser = m_release.get();
    const s_t_skill* row = m_t_skill();
    if (!releaser || !row) return;
    // Earlier summons are forgotten here, not destroyed; the list then holds this cast's units.
    releaser->m_summons.clear();
    // Each value of the row is a unit id, so an id listed twice is summoned twice.
    for (int i = 0; i < static_cast<int>(row->m_values.size()); ++i) summon(row->get_value_int(i));
}

bool cell_is_free(glm::vec3 cell) {
    const sys* root = sys::instance();
    // Without a sys no cell counts as free, so nothing can be placed.
    return root && !root->exist_unit(cell, 1.0f);
}

std::vector<glm::vec3> free_cells_around(glm::vec3 at) {
    // Cells are whole-number points at height 0. For x = 3.7 the first ring tries x = 2 and 3, the
    // second 1 to 4. The second ring runs only when the first found nothing, and it tests the
    // inner cells again.
    const float x0 = std::floor(at.x), z0 = std::floor(at.z);
    std::vector<glm::vec3> free;
    // The 2 x 2 cells around the place first, then the 4 x 4 ones.
    for (int ring = 1; ring <= 2 && free.empty(); ++ring)
        for (int dx = -ring; dx < ring; ++dx)
            for (int dz = -ring; dz < ring; ++dz) {
                const glm::vec3 cell(x0 + static_cast<float>(dx), 0.0f, z0 + static_cast<float>(dz));
                if (cell_is_free(cell)) free.push_back(cell);
            }
    return free;
}

unit_ex* skill::summon(std::int32_t unit_id) {
    unit_ex* releaser = m_release.get();
    sys* root = sys::instance();
    if (!releaser || !root) return nullptr;
    // Searched anew for each unit, around where the releaser stands now.
    const std::vector<glm::vec3> free = free_cells_around(releaser->position());
    if (free.empty()) {
        engine::log::info("summon not find pos!!");
        return nullptr;
    }
    const glm::vec3 cell = free[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(free.size())))];
    unit_ex* made = root->create_unit(unit_id);
    if (!made) return nullptr;
    take_in(*releaser, *made);
    made->owner().get_transform().set_position(cell);
    made->owner().get_transform().set_euler_angles({0.0f, engine::random::range(0.0f, 360.0f), 0.0f});
    arrive(*releaser, *made);
    return made;
}

// Unlike summon(), this looks for no free cell: every unit is put exactly on the target, with its
// rotation, and they may overlap.
void skill::create_unit(unit_ex& target) {
    unit_ex* releaser = m_release.get();
    sys* root = sys::instance();
    const s_t_skill* row = m_t_skill();
    if (!releaser || !root || !row) return;
    for (int i = 0; i < static_cast<int>(row->m_values.size()); ++i) {
        unit_ex* made = root->create_unit(row->get_value_int(i));
        // An id that makes no unit is skipped and the rest are still created.
        if (!made) continue;
        take_in(*releaser, *made);
        made->owner().get_transform().set_position(target.position());
        made->owner().get_transform().set_local_rotation(target.owner().get_transform().local_rotation());
        arrive(*releaser, *made);
    }
}

void skill::random_flash_move() {
    unit_ex* releaser = m_release.get();
    const s_t_skill* row = m_t_skill();
    if (!releaser || !row || row->m_values.size() < 2) return;
    std::vector<glm::vec3> spots;
    // Values 0 and 1 bound the distance, the upper one excluded: 3 and 6 try 3, 4 and 5. Each
    // distance adds one spot, and equal bounds add none, so the releaser stays put.
    for (int d = row->get_value_int(0); d < row->get_value_int(1); ++d)
        spots.push_back(random_flash_move(static_cast<float>(d)));
    if (spots.empty()) return;
    releaser->owner().get_transform().set_position(
        spots[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(spots.size())))]);
}

glm::vec3 skill::random_flash_move(float distance) {
    unit_ex* releaser = m_release.get();
    if (!releaser) return glm::vec3(0.0f);
    const glm::vec3 at = releaser->position();
    auto& physics = releaser->get_world().service<engine::physics_world>();
    std::vector<glm::vec3> open;
    for (int i = 0; i < flash_directions; ++i) {
        // Angle 0 points along +z and 90 degrees along +x.
        const float a = glm::radians(10.0f * static_cast<float>(i));
        const glm::vec3 p = at + glm::vec3(std::sin(a) * distance, 1.0f, std::cos(a) * distance);
        // The box starts 1 above the releaser's height and sweeps 1 further up; a hit on a
        // blocking layer drops this direction. The kept spot goes back to the releaser's own
        // height.
        if (!physics.box_cast(p, glm::vec3(0.25f), glm::vec3(0, 1, 0), 1.0f, glm::quat(1, 0, 0, 0), flash_blockers))
            open.push_back(glm::vec3(p.x, at.y, p.z));
    }
    // With every direction blocked the spot is the releaser's own place, so the caller may pick it
    // and not move at all.
    if (open.empty()) return at;
    return open[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(open.size())))];
}

}  // namespace game
