// The root's world references as the code below the world reaches them.
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/core/sys.h"
#include "game/world/camera_control.h"
#include "game/world/camera_root.h"
#include "game/world/scene_manager.h"

namespace game {

// The rig is held by a weak handle and looked up on each call, so with no rig the request is
// dropped, not kept for a later one.
void sys::set_player_cam_active(bool active) {
    if (camera_root* rig = m_player_cam.get()) rig->owner().set_active(active);
}

// Null when any link is missing: the rig, the camera object it refers to, or the camera component
// on that object.
engine::camera* sys::player_camera() const {
    const camera_root* rig = m_player_cam.get();
    const engine::object* cam = rig ? rig->m_cam.get() : nullptr;
    return cam ? cam->get_component<engine::camera>() : nullptr;
}

void sys::go_home() {
    if (scene_manager* tiles = m_scene_tile.get()) tiles->go_home();
}

// Null both without a map manager and while the manager holds no row, so callers must test it.
const s_t_map* sys::current_map() const {
    const scene_manager* tiles = m_scene_tile.get();
    return tiles ? tiles->m_t_map : nullptr;
}

// False covers a missing manager as well as a map that could not be created; the result does not
// tell them apart.
bool sys::create_map(const std::string& file_name) {
    scene_manager* tiles = m_scene_tile.get();
    return tiles && tiles->create_map(file_name);
}

void sys::set_player_cam_yaw(float yaw) {
    // The yaw lands in rotationX, and both the rig and its control must still exist.
    if (const camera_root* rig = m_player_cam.get())
        if (camera_control* control = rig->m_control.get()) control->rotationX = yaw;
}

// Gives the rig's own object, the one set_player_cam_active switches, not the camera object that
// player_camera looks into.
engine::object* sys::player_cam_object() const {
    camera_root* rig = m_player_cam.get();
    return rig ? &rig->owner() : nullptr;
}

bool sys::create_map(const s_t_map& row, const std::string& born_point, const std::string& born_action) {
    scene_manager* tiles = m_scene_tile.get();
    return tiles && tiles->create_map(row, born_point, born_action);
}

engine::object* sys::map_object_root() const {
    const scene_manager* tiles = m_scene_tile.get();
    return tiles ? tiles->m_obj_root.get() : nullptr;
}

void sys::map_scene_event(glm::vec3 pos, engine::object* obj, const std::string& event_id) {
    if (scene_manager* tiles = m_scene_tile.get()) tiles->action_scene_event(pos, obj, event_id);
}

// Without a manager the list is empty, so callers can loop over it without a test.
std::vector<std::string> sys::map_interact_words(const std::string& event_id) const {
    const scene_manager* tiles = m_scene_tile.get();
    return tiles ? tiles->action_ineract_event(event_id) : std::vector<std::string>{};
}

void sys::map_mark_interact(const unit_ex* unit, const std::vector<std::string>& words, bool reset) {
    if (scene_manager* tiles = m_scene_tile.get()) tiles->mark_interact(unit, words, reset);
}

void sys::map_round_end() {
    if (scene_manager* tiles = m_scene_tile.get()) tiles->round_end();
}

void sys::map_mark_unit(unit_ex& unit) {
    if (scene_manager* tiles = m_scene_tile.get()) tiles->mark_unit(unit);
}

// An event named while no manager exists is lost, not queued.
void sys::map_time_event(const std::string& name) {
    if (scene_manager* tiles = m_scene_tile.get()) tiles->action_time_ecent(name);
}

}  // namespace game
