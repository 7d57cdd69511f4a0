// The root's live-unit list, unit creation, unit queries, range tests and the combat effects
// that go through the root (camera shake, hit pause, handing a skill to effect objects).
#include <algorithm>
#include <cmath>

#include "engine/assets/asset_db.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/combat/skill_base.h"
#include "game/combat/unit_player.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/gune.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/units/unit_assets.h"
#include "game/units/unit_ex.h"
#include "game/world/camera_root.h"

namespace game {

namespace {

// Given to each unit that create_unit builds and masked out of ground_layers below. Were the two
// to differ, a ground ray could stop on a unit's body.
constexpr int unit_layer = 13;
// Rays for the ground skip unit bodies and the layer that casts ignore.
constexpr engine::layer_mask ground_layers = engine::default_raycast_layers & ~engine::layer_bit(unit_layer);
// Ground further below than this is not found, and get_ground_pos then returns its input
// unchanged.
constexpr float ground_ray_length = 10.0f;

}  // namespace

// Returns null, after logging, when the row, the template or its unit_ex is missing. The row is
// checked before the prefab is built, so an unknown id leaves no objects behind. A new unit enters
// m_units as the last step, so a failed one is never listed.
unit_ex* sys::create_unit(std::int32_t id, unit_ex* master) {
    player* profile = m_player.get();
    // The hero is built once. A later request gets the living one back with the camera set on it
    // again; master is ignored, and neither stats nor the unit list are touched.
    if (id == Constants::PlayerUnitId && profile)
        if (unit_ex* hero = profile->m_unit.get()) {
            if (camera_root* rig = m_player_cam.get()) rig->set_player();
            hero->m_activate = false;
            return hero;
        }

    auto record = std::make_unique<unit_data>();
    record->m_master = master;
    record->m_id = id;
    record->init();
    if (!record->m_t_unit) {
        engine::log::error("create_unit: no unit row " + std::to_string(id));
        return nullptr;
    }

    auto& w = get_world();
    const std::string& model = record->m_t_unit->m_model;
    const std::optional<std::string> text = read_text_asset(model);
    if (!text) {
        engine::log::error("create_unit: unit " + std::to_string(id) + " has no template '" + model + "'");
        return nullptr;
    }
    engine::prefab_result built = engine::build_prefab(w, *text, model);
    unit_ex* unit = built.ok() && built.root() ? built.root()->get_component<unit_ex>() : nullptr;
    if (!unit) {
        engine::log::error("create_unit: template '" + model + "' of unit " + std::to_string(id) +
                           (built.ok() ? " has no unit_ex" : " failed: " + built.error));
        // A prefab can build and still lack a unit_ex; its objects are already in the world by
        // then and must be destroyed here.
        for (engine::object* o : built.roots) w.destroy(*o);
        return nullptr;
    }
    unit->set_layer(unit_layer);
    unit->load_xml();
    // The unit owns the record from here on and the local pointer is empty, so the steps below go
    // through data. The record's address does not change with the move, which lets runes keep a
    // pointer to it.
    unit->m_data = std::move(record);
    unit_data& data = *unit->m_data;
    data.m_unit = unit;

    if (auto* bus = cmessage_center::instance()) {
        auto msg = std::make_shared<s_message>("create_unit");
        // A weak handle, so a unit destroyed before the message is handled does not leave a
        // dangling pointer in it.
        msg->m_object.emplace_back(engine::weak<unit_ex>(unit));
        bus->add_message(std::move(msg));
    }

    // The hero is known by the unit_player component on its template, not by its id.
    const bool hero = unit->owner().get_component<unit_player>() != nullptr;
    // A saved profile brings the hero's own equipment and runes; everyone else, and a hero on
    // a first run, gets the unit row's.
    bool from_profile = false;
    if (hero && profile) {
        // Set before load() and init_first(), so that both already find the new hero on the
        // profile.
        profile->m_unit = unit;
        from_profile = profile->load();
        if (!from_profile) profile->init_first();
    }
    // On a first run the hero passes here too, after init_first(), and takes the row's equipment,
    // runes and buffs. A zero in the buff list is an empty place.
    if (!from_profile) {
        add_table_equipment(data);
        add_table_runes(data);
        for (std::int32_t buff : data.m_t_unit->m_buffers)
            if (buff != 0) data.add_buffer(unit, buff, 0);
    }
    // Must come before init_gune(), since it adds the hero's role runes to the same list.
    if (hero) set_up_hero(*unit);
    data.init_gune();

    // Read only now, with equipment, runes and buffs in place, so the unit starts full against its
    // final maximums. Durability starts at the maximum hp as well.
    data.set_hp(data.get_att(e_unit_attribute::e_max_hp));
    data.set_durability(data.get_att(e_unit_attribute::e_max_hp));
    data.set_mp(data.get_att(e_unit_attribute::e_max_mp));
    data.set_hp(data.get_att(e_unit_attribute::e_max_hp));
    data.set_stable(data.get_max_stable());

    if (engine::object* root = m_unit_root.get()) unit->owner().set_parent(root, false);
    m_units.emplace_back(unit);
    return unit;
}

void sys::add_table_equipment(unit_data& data) const {
    item_manager* items = m_item_manager.get();
    if (!items) return;
    const s_t_unit& row = *data.m_t_unit;
    // Slot 0 is passed over. The row sets the quality of the piece, and its star and level replace
    // those the piece was created with. A slot for which no piece is made stays as it was.
    for (int slot = 1; slot < unit_data::slot_count; ++slot) {
        std::shared_ptr<item> piece =
            items->create_random_item(static_cast<e_item_slot>(slot), row.m_equip_quality);
        if (!piece) continue;
        if (piece->m_equip) {
            piece->m_equip->m_star = row.m_equip_star;
            piece->m_equip->m_level = row.m_equip_level;
        }
        // The piece's own position and its index in m_items must agree.
        piece->m_pos = slot;
        data.m_items[static_cast<std::size_t>(slot)] = std::move(piece);
    }
}

void sys::add_table_runes(unit_data& data) const {
    for (std::int32_t id : data.m_t_unit->m_gunes) {
        // Zero marks an empty place and is skipped silently, while an unknown id is logged and the
        // remaining runes are still added.
        if (id == 0) continue;
        const s_t_gune* row = game_data::instance().get_t_gune(id);
        if (!row) {
            engine::log::error("create_unit: unit " + std::to_string(data.m_id) + " names missing rune " +
                               std::to_string(id));
            continue;
        }
        auto rune = std::make_shared<gune>();
        rune->m_t_gune = row;
        rune->m_lock = true;
        // A plain pointer back to the record that holds the rune, so a rune must not be used after
        // its unit's data is gone.
        rune->m_unit_data = &data;
        data.m_gunes.push_back(std::move(rune));
    }
}

// Runs for a hero whether or not a saved profile was loaded, so the role runes below come on top
// of those from the profile or the unit row.
void sys::set_up_hero(unit_ex& unit) {
    if (player* profile = m_player.get()) profile->m_unit = &unit;
    if (camera_root* rig = m_player_cam.get()) {
        if (engine::object* cam = rig->m_cam.get()) cam->set_active(true);
        rig->m_unit = &unit;
        rig->owner().set_active(true);
    }
    // The HUD comes up a moment after the hero, once the map has settled.
    if (auto* bus = cmessage_center::instance()) {
        // The root may be gone when the delayed action runs, so it is held weakly, and the UI
        // objects are looked up then rather than captured now.
        const engine::weak<sys> self(this);
        bus->add_delay_action("", 0.1f, [self] {
            if (!self) return;
            if (engine::object* ui = self->m_ui_root.get())
                if (engine::object* attr = ui->find("ui_attr_change")) attr->set_active(true);
        });
    }
    unit_data& data = *unit.m_data;
    // Taken by reference because each rune keeps the address of its table row; a copy would die at
    // the end of the pass.
    for (const s_t_gune& row : game_data::instance().m_gunes) {
        if (row.m_role != 1) continue;
        auto rune = std::make_shared<gune>();
        rune->m_t_gune = &row;
        rune->m_unit_data = &data;
        data.m_gunes.push_back(std::move(rune));
    }
}

// Takes the unit off the list without destroying it. A unit that is not listed changes nothing.
void sys::remove_unit(const unit_ex* obj) {
    auto it = std::find_if(m_units.begin(), m_units.end(), [obj](const auto& u) { return u.get() == obj; });
    if (it != m_units.end()) m_units.erase(it);
}

// Destroys everything except the hero and its drone, then rebuilds the list with just those two,
// which also drops entries whose unit is already gone. Without a hero no drone is found, and all
// units go.
void sys::clear_unit() {
    player* profile = m_player.get();
    unit_ex* hero = profile ? profile->m_unit.get() : nullptr;
    unit_ex* drone = nullptr;
    if (hero)
        if (unit_player* control = hero->m_unit_player.get()) drone = control->m_uav.get();
    for (auto& u : m_units)
        if (unit_ex* unit = u.get(); unit && unit != hero && unit != drone)
            get_world().destroy(unit->owner());
    m_units.clear();
    if (hero) m_units.emplace_back(hero);
    if (drone) m_units.emplace_back(drone);
}

void sys::clear_death_unit() {
    std::erase_if(m_units, [this](const engine::weak<unit_ex>& u) {
        unit_ex* unit = u.get();
        // Entries whose unit is already gone are kept here, which is why each walk over m_units
        // has to check for null.
        if (!unit || !unit->is_die()) return false;
        get_world().destroy(unit->owner());
        return true;
    });
}

void sys::clear_enemy() {
    player* profile = m_player.get();
    const unit_ex* hero = profile ? profile->m_unit.get() : nullptr;
    // Enemy means any camp other than the hero's own, so units of a third camp go too. With no
    // hero alive, the Player camp stands in for it.
    const std::int32_t player_camp = hero ? hero->m_camp : static_cast<std::int32_t>(e_camp::Player);
    std::erase_if(m_units, [&](const engine::weak<unit_ex>& u) {
        unit_ex* unit = u.get();
        if (!unit || unit->m_camp == player_camp) return false;
        get_world().destroy(unit->owner());
        return true;
    });
}

unit_ex* sys::get_unit(std::string_view name) const {
    for (const auto& u : m_units)
        if (unit_ex* unit = u.get(); unit && unit->owner().name() == name) return unit;
    return nullptr;
}

// Compares the id of the table row, which several units can share; the first one in list order is
// returned.
unit_ex* sys::get_unit(std::int32_t temp_id) const {
    for (const auto& u : m_units)
        if (unit_ex* unit = u.get();
            unit && unit->m_data && unit->m_data->m_t_unit && unit->m_data->m_t_unit->m_id == temp_id)
            return unit;
    return nullptr;
}

bool sys::exist_unit(glm::vec3 pos, float dis) const {
    for (const auto& u : m_units) {
        const unit_ex* unit = u.get();
        // Measured to the unit's edge, not its centre: at distance 5.5 with radius 1, the gap of
        // 4.5 is within a dis of 5. A gap equal to dis does not count, nor does a dead unit.
        if (unit && !unit->is_die() && glm::distance(pos, unit->position()) - unit->m_radius < dis)
            return true;
    }
    return false;
}

// The ray starts at pos itself and goes straight down. On a miss pos comes back, so the caller
// cannot tell a miss from standing on the ground.
glm::vec3 sys::get_ground_pos(glm::vec3 pos) const {
    auto hit = get_world().service<engine::physics_world>().raycast(pos, glm::vec3(0, -1, 0),
                                                                    ground_ray_length, ground_layers);
    return hit ? hit->point : pos;
}

void sys::look_at_show(std::int32_t index) {
    // The argument is a change to a running count: after +1, +1 and -1 the count is 1 and the
    // marker stays on. Each raise needs a matching drop to hide it.
    m_look_at_show += index;
    if (engine::object* marker = m_show_select.get()) marker->set_active(m_look_at_show > 0);
}

void sys::shake_cam(float shake) {
    auto* bus = cmessage_center::instance();
    if (!bus) return;
    auto msg = std::make_shared<s_message>("shake_cam");
    msg->m_floats.emplace_back(shake);
    bus->add_message(std::move(msg));
}

void sys::hit_pause(float time) {
    // A hit during a pause is ignored and does not lengthen it.
    if (m_hit_puase) return;
    m_hit_puase = true;
    // Unscaled time, so slowing or stopping the game's time scale cannot hold up the end of the
    // pause.
    m_hit_pause_end = get_world().time().unscaled_time + time;
}

// Nothing else in the pause clears the flag, so this has to be called regularly; until it runs
// past the end time, hit_pause turns new hits away.
void sys::step_hit_pause() {
    if (!m_hit_pause_end || get_world().time().unscaled_time < *m_hit_pause_end) return;
    m_hit_puase = false;
    m_hit_pause_end.reset();
}

void sys::set_skill(const std::shared_ptr<skill>& release_skill, engine::object* obj) {
    if (!release_skill || !obj) return;
    // All effects on obj and below it receive the same skill object, not copies.
    for (skill_base* effect : obj->get_components_in_children<skill_base>(true))
        effect->m_skill = release_skill;
}

// Range tests.

namespace {

constexpr float degrees_per_radian = 57.29578f;

glm::vec3 direction_to(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    // Points that nearly coincide give a zero vector instead of a division by almost nothing.
    return len <= 0.00001f ? glm::vec3(0.0f) : d / len;
}

float angle_between(glm::vec3 a, glm::vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    // A zero vector gives 0 degrees, so a target standing on the same spot counts as straight
    // ahead and passes the angle tests below.
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN; the clamp prevents
    // that.
    return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * degrees_per_radian;
}

}  // namespace

// maxAngle is the full opening, so 90 allows 45 degrees to either side. Both distance limits are
// inclusive, and height differences count, as all measures are in three dimensions.
bool sys::CurveRange(glm::vec3 pos, glm::vec3 dir, glm::vec3 target_pos, float minDistance, float maxDistance,
                     float maxAngle) {
    if (angle_between(dir, direction_to(pos, target_pos)) > maxAngle / 2) return false;
    const float d = glm::distance(pos, target_pos);
    return minDistance <= d && d <= maxDistance;
}

bool sys::CurveRange(const engine::transform& self, const engine::transform& target, float minDistance,
                     float maxDistance, float maxAngle) {
    return CurveRange(self.position(), self.forward(), target.position(), minDistance, maxDistance, maxAngle);
}

bool sys::CurveRange(const engine::transform& self, const engine::transform& target, float maxDistance,
                     float maxAngle) {
    return CurveRange(self, target, 0.0f, maxDistance, maxAngle);
}

bool sys::CircleRange(const engine::transform& self, const engine::transform& target, float minDistance,
                      float maxDistance) {
    const float d = glm::distance(self.position(), target.position());
    return minDistance <= d && d <= maxDistance;
}

bool sys::CircleRange(const engine::transform& self, const engine::transform& target, float maxDistance) {
    return CircleRange(self, target, 0.0f, maxDistance);
}

// Tests a box that reaches forward from self, with the heights measured along the forward
// direction. A target 4 away at 30 degrees lies about 3.46 ahead and 2 to the side, so a maxWidth
// of 5 takes it and 3 does not.
bool sys::SquareRange(const engine::transform& self, const engine::transform& target, float maxWidth,
                      float minHeight, float maxHeight) {
    const glm::vec3 to = direction_to(self.position(), target.position());
    const glm::vec3 forward = self.forward();
    const float theta = angle_between(to, forward);
    // Turns down targets behind self even when minHeight is negative.
    if (glm::length(to) > 0.0f && glm::length(forward) > 0.0f && theta > 90.0f) return false;
    const float d = glm::distance(self.position(), target.position());
    const float ahead = std::cos(theta / degrees_per_radian) * d;
    // The angle runs from 0 to 180 degrees, so side is not negative and one comparison covers both
    // sides.
    const float side = std::sin(theta / degrees_per_radian) * d;
    return minHeight <= ahead && ahead <= maxHeight && side <= maxWidth / 2;
}

bool sys::SquareRange(const engine::transform& self, const engine::transform& target, float maxWidth,
                      float maxHeight) {
    return SquareRange(self, target, maxWidth, 0.0f, maxHeight);
}

bool sys::TriangleRange(const engine::transform& self, const engine::transform& target, float maxDistance,
                        float maxAngle) {
    const float h = maxAngle / 2;
    const float theta = angle_between(self.forward(), direction_to(self.position(), target.position()));
    if (theta > h) return false;
    const float d = glm::distance(self.position(), target.position());
    // The far edge is a straight line, not an arc. With maxAngle 60 and maxDistance 10 it lies
    // 8.66 ahead, so the reach is 8.66 straight on and grows to 10 at the 30 degree corners.
    // maxAngle must stay below 180 for this to hold.
    return d <= std::cos(h / degrees_per_radian) * maxDistance / std::cos(theta / degrees_per_radian);
}

}  // namespace game
