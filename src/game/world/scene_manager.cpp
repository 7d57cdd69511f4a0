/*
 * Builds a map from its file and carries the game from one map to the next. Both create_map forms
 * read the file, clear the old map and call build, which runs load_map at once or hands it to the
 * loading screen as an action for later. load_map places the cells' objects, units and triggers,
 * leaving out what the map's scene_mark records as done, then wakes them, sets the events and
 * scripts and fires "game_start". clear_all raises m_build_serial, by which a delayed build finds
 * out that it is outdated.
 */
#include "game/world/scene_manager.h"

#include "engine/assets/asset_db.h"
#include "engine/assets/prefab.h"
#include "engine/core/enum_values.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/render_settings.h"
#include "engine/store/kv_store.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/profile/unit_survival_mode.h"
#include "game/ui/loading.h"
#include "game/ui/ui_manager.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/ai/unit_move.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_interact.h"
#include "game/units/hero/unit_player.h"
#include "game/world/map_file.h"
#include "game/world/scene_mark.h"
#include "game/units/hero/unit_create.h"
#include "game/world/unit_trigger.h"

namespace game {

static const engine::register_component<scene_manager> registration{"scene_manager"};

namespace {

// Null without a root or a player; hero_of_root passes that on, so callers test the result each
// time.
player* profile_of_root() {
    sys* root = sys::instance();
    return root ? root->m_player.get() : nullptr;
}

unit_ex* hero_of_root() {
    const player* profile = profile_of_root();
    return profile ? profile->m_unit.get() : nullptr;
}

}  // namespace

scene_manager::scene_manager() = default;
scene_manager::~scene_manager() = default;

std::shared_ptr<const map_file> scene_manager::read_checked(const std::string& file_name) {
    std::string error;
    auto map = read_map_file(get_world().service<engine::asset_db>(), file_name, error);
    // The reason is logged here, so callers just return false.
    if (!map) engine::log::error("FileName:" + file_name + " " + error);
    return map;
}

bool scene_manager::create_map(const s_t_map& row, const std::string& born_point, const std::string& born_action) {
    const auto map = read_checked(row.m_map_id);
    sys* root = sys::instance();
    player* profile = profile_of_root();
    // Tested before anything is changed: a map that cannot be read leaves the current one
    // standing.
    if (!map || !root || !profile) return false;
    root->m_game_pause = false;
    root->m_time_event_pause = false;
    get_world().service<engine::render_settings>().m_reflection_intensity = 1.0f;
    // The address of the row is kept, so the row must outlive the stay on this map.
    m_t_map = &row;
    profile->m_discover_maps.insert(row.m_map_id);
    profile->m_at_home = map->m_is_town;
    // Has to come before build, which remembers the serial raised here, and before the hero's new
    // settings below, as it also restarts the hero's control.
    clear_all();
    m_born_action = born_action;
    if (unit_ex* hero = hero_of_root())
        if (unit_player* control = hero->m_unit_player.get()) {
            control->m_born_action = born_action;
            // Each dungeon map gets a new survival mode; a town leaves the pointer as it was.
            if (!map->m_is_town) control->m_survival = std::make_shared<unit_survival_mode>(*hero);
        }
    // With an engine scene this returns before the cells are placed, so the town or dungeon step
    // and its message below run while the scene is still loading.
    build(map, row.m_map_id, born_point, row.m_music);
    if (map->m_is_town) {
        enter_town();
        post_message("go_home");
    } else {
        enter_dungeon();
        post_message("enter_dungeon");
    }
    return true;
}

void scene_manager::update() { event_uptate(time().delta_time); }

// The plain form, with no table row: born point "0", no born action, and the music named in the
// file. It neither enters a town or dungeon nor posts a message, so items, pause flags and the
// saved profile are not touched here.
bool scene_manager::create_map(const std::string& file_name) {
    engine::log::info("create_map:" + file_name);
    const auto map = read_checked(file_name);
    player* profile = profile_of_root();
    if (!map || !profile) return false;
    get_world().service<engine::render_settings>().m_reflection_intensity = 1.0f;
    clear_all();
    m_t_map = nullptr;
    m_born_action.clear();
    profile->m_at_home = map->m_is_town;
    build(map, file_name, "0", map->m_music);
    return true;
}

// Size and ore at once; the cells now or, with an engine scene, once it stands, the music after.
void scene_manager::build(std::shared_ptr<const map_file> map, const std::string& mapname,
                          const std::string& born_point, std::string music) {
    m_width = map->m_width;
    m_height = map->m_height;
    if (map->m_ore_id) {
        m_ore_id = *map->m_ore_id;
        m_ore_value = map->m_ore_value;
    }
    sys* root = sys::instance();
    loading* screen = root ? root->m_loading.get() : nullptr;
    if (map->m_scene.empty() || !screen) {
        if (!map->m_scene.empty()) engine::log::warning("create_map: no loading screen; " + mapname + " is built at once");
        load_map(mapname, *map, born_point);
        return;
    }
    screen->start_load_scene(map->m_scene);
    // Taken after clear_all ran in create_map, so it is the number of this very build.
    const std::uint64_t serial = m_build_serial;
    // The action may run long after this call returned. It therefore owns copies of the names and
    // a share of the map, and holds the manager only weakly.
    screen->m_action = [self = engine::weak<scene_manager>(this), serial, map, mapname, born_point,
                        music = std::move(music)] {
        scene_manager* manager = self.get();
        // Another build or a clear came while the scene loaded: this one is forgotten.
        if (!manager || manager->m_build_serial != serial) return;
        manager->load_map(mapname, *map, born_point);
        if (sys* r = sys::instance(); r && !music.empty()) r->play_mus(music, true);
    };
}

void scene_manager::load_map(const std::string& mapname, const map_file& map, const std::string& born_point) {
    m_map_name = mapname;
    // Marks are kept by map name and not dropped by clear_all, so coming back to a map finds the
    // same object with its kills and finished events.
    auto mark = m_scene_marks.find(mapname);
    if (mark == m_scene_marks.end()) {
        player* profile = profile_of_root();
        auto fresh = std::make_unique<scene_mark>(
            get_world().service<engine::kv_store>(), game_data::instance().m_save_id(), mapname, m_width, m_height,
            [self = engine::weak<player>(profile)] { return self && self->in_task(); });
        mark = m_scene_marks.emplace(mapname, std::move(fresh)).first;
    }
    // A plain pointer into m_scene_marks, which owns the mark; it stays good when other maps are
    // added.
    m_scene_mark = mark->second.get();

    m_mini_map.clear();
    // A map of 3 by 2 gets 24 zero entries; one with a side below 1 leaves the list empty.
    if (m_width >= 1 && m_height >= 1)
        m_mini_map.assign(static_cast<std::size_t>(4 * m_width * m_height), 0u);

    m_placed = 0;
    m_skipped = 0;
    m_hero_placed = false;
    m_to_activate.clear();
    std::int32_t group = 1;
    for (const map_cell& cell : map.m_cells) {
        // The cell's sub-scene goes first because load_unit looks up the interactables it
        // registers. at() throws on a name the map does not hold, so cells may name only
        // sub-scenes and unit files that were read.
        if (!cell.m_scene.empty()) load_scene(mapname, map.m_sub_scenes.at(cell.m_scene), cell.m_x, cell.m_y);
        if (cell.m_unit.empty()) continue;
        // A cell without a born point loads for every arrival; one with a born point only when it
        // is the one asked for.
        if (!cell.m_has_born_point || cell.m_born_point == born_point)
            load_unit(mapname, cell.m_scene.empty() ? "only" : cell.m_scene, map.m_unit_files.at(cell.m_unit),
                      cell.m_x, cell.m_y, group);
        // Counted even when the born point did not match. The number is part of the units' full
        // names, under which kills are looked up, so it must not depend on the arrival. If the
        // first two unit cells belong to different born points, the third is group 3 from either.
        ++group;
    }
    // A map without a born cell for this born point still plays the hero's arrival where it stands.
    if (!m_hero_placed && !m_born_action.empty())
        if (unit_ex* hero = hero_of_root()) hero->action(m_born_action, nullptr, 1.0f, true);
    // Object units and trigger volumes wake once the whole map stands, before its first script.
    for (const auto& obj : m_to_activate)
        if (engine::object* o = obj.get()) o->set_active(true);
    m_to_activate.clear();

    set_interact_events(map.m_events);
    std::vector<std::shared_ptr<const time_event_script>> templates;
    for (const map_time_event& event : map.m_time_events) {
        // A one-time event that already ran is left out of the scripts and counted with the
        // skipped objects and units.
        if (event.m_once && m_scene_mark->has_event(event.m_name)) {
            ++m_skipped;
            continue;
        }
        templates.push_back(event.m_script);
    }
    set_map_scripts(std::move(templates), map.m_rounds);
    engine::log::info("build " + mapname + " at born point \"" + born_point + "\": " + std::to_string(m_placed) +
                      " placed, " + std::to_string(m_skipped) + " skipped");
    // Comes last, when the objects are awake and the scripts are handed over.
    action_time_ecent("game_start");
}

void scene_manager::place(engine::object& obj, const glm::vec3& pos, const glm::vec3& rot, const glm::vec3& scale,
                          std::int32_t tile_x, std::int32_t tile_y) const {
    engine::transform& t = obj.get_transform();
    // The tile's second coordinate moves the object along z, not y. With a tile size of 10,
    // position (1, 0, 2) on tile (2, 3) becomes (21, 0, 32), relative to the parent.
    t.set_local_position({pos.x + m_tile_size * static_cast<float>(tile_x), pos.y,
                          pos.z + m_tile_size * static_cast<float>(tile_y)});
    t.set_local_euler_angles(rot);
    t.set_local_scale(scale);
}

void scene_manager::load_scene(const std::string& mapname, const map_sub_scene& scene, std::int32_t tile_x,
                               std::int32_t tile_y) {
    engine::object* parent = m_obj_root.get();
    auto& assets = get_world().service<engine::asset_db>();
    for (const map_object& object : scene.m_objects) {
        // This name is the key for the object's marks, and load_unit builds names of the same
        // pattern to find guarded interactables.
        const std::string full_name = mapname + "_" + scene.m_file + "_" + object.m_name;
        if (m_scene_mark->has_kill_interact(full_name)) {
            ++m_skipped;
            continue;
        }
        const engine::prefab_result made = engine::instantiate_prefab(get_world(), assets, object.m_res, parent);
        engine::object* copy = made.root();
        if (!copy) {
            engine::log::error("ObjectName:" + full_name + " " + made.error);
            engine::log::error("FileName:" + scene.m_file);
            continue;
        }
        copy->set_name(full_name);
        std::vector<unit_interact*> interacts = copy->get_components_in_children<unit_interact>(true);
        // More settings than interactables means that file and prefab do not fit, and the object
        // is dropped. Fewer are accepted; the interactables left over get no settings.
        if (object.m_interacts.size() > interacts.size()) {
            engine::log::error("ObjectName:" + full_name + " has " + std::to_string(object.m_interacts.size()) +
                               " interact settings for " + std::to_string(interacts.size()) + " interactables");
            get_world().destroy(*copy);
            continue;
        }
        // The i-th interact setting is the i-th interactable's.
        bool settings_read = true;
        for (std::size_t i = 0; i < object.m_interacts.size() && settings_read; ++i) {
            std::string why;
            // The first setting that fails ends the loop and the whole copy is destroyed, so no
            // half-configured object stays in the map.
            if (!interacts[i]->Init(object.m_interacts[i], why)) {
                engine::log::error("ObjectName:" + full_name + " " + why);
                settings_read = false;
            }
        }
        if (!settings_read) {
            get_world().destroy(*copy);
            continue;
        }
        if (unit_ex* unit = copy->get_component<unit_ex>()) {
            // Kept inactive until load_map wakes the queue, so the start action set below is in
            // place before the unit runs.
            copy->set_active(false);
            m_to_activate.emplace_back(copy);
            if (!interacts.empty()) {
                // Only the first interactable is filed under the object's name, and only for
                // objects that are units; a guard can be tied to no other.
                m_unit_interacts[full_name] = interacts.front();
                if (m_scene_mark->has_status_interact(full_name)) unit->m_start_action = "already";
            }
        } else if (!interacts.empty()) {
            copy->set_active(true);
        } else {
            // Plain scenery: shown, and cleared with the map like everything else of it.
            copy->set_active(true);
        }
        place(*copy, object.m_pos, object.m_rot, object.m_scale, tile_x, tile_y);
        ++m_placed;
    }
}

void scene_manager::place_hero(const glm::vec3& pos, const glm::vec3& rot, std::int32_t tile_x, std::int32_t tile_y) {
    unit_ex* hero = hero_of_root();
    if (!hero) return;
    // Tells load_map that the arrival is dealt with, so that it does not play the born action a
    // second time.
    m_hero_placed = true;
    engine::object& body = hero->owner();
    engine::transform& t = body.get_transform();
    t.set_position({pos.x + m_tile_size * static_cast<float>(tile_x), pos.y,
                    pos.z + m_tile_size * static_cast<float>(tile_y)});
    // Only the turn about the vertical axis is taken over; a tilt of the placeholder is ignored.
    t.set_local_euler_angles({0.0f, rot.y, 0.0f});
    // Put here, not walked here: a skill pressed during the arrival would otherwise play "run"
    // over the born action, whose end is what gives the hero its controls back.
    hero->m_old_pos = t.local_position();
    if (unit_move* motor = body.get_component<unit_move>()) motor->set_rotation(t.local_rotation());
    if (!m_born_action.empty()) hero->action(m_born_action, nullptr, 1.0f, true);
}

void scene_manager::load_unit(const std::string& map_name, const std::string& scene_name, const map_unit_file& file,
                              std::int32_t tile_x, std::int32_t tile_y, std::int32_t group) {
    engine::object* parent = m_obj_root.get();
    const sys* root = sys::instance();
    // The group keeps names apart when several cells use the same unit file: map "m", scene
    // "only", file "f", group 2 and unit "u" give "m_only_f_2_u".
    const std::string prefix = map_name + "_" + scene_name + "_" + file.m_file + "_" + std::to_string(group) + "_";
    // Filled by the first loop and read by the next two, so units must come before triggers and
    // guards. The key is the unit's short name, unique only within its file; with a duplicate the
    // later unit wins.
    std::map<std::string, engine::weak<unit_create>> placed;
    for (const map_unit& u : file.m_units) {
        // The hero's own placeholder is where it arrives; the hero keeps its name.
        if (root && u.m_id == root->m_player_unit_id) {
            place_hero(u.m_pos, u.m_rot, tile_x, tile_y);
            continue;
        }
        const std::string full_name = prefix + u.m_name;
        // A killed unit never gets into the list of placed ones, so triggers and guard groups that
        // name it simply pass over it.
        if (m_scene_mark->has_kill_unit(full_name)) {
            ++m_skipped;
            continue;
        }
        engine::object& obj = get_world().create_object(full_name);
        // Inactive while its fields are set and switched on at the end, so the spawner does not
        // wake with half its settings.
        obj.set_active(false);
        obj.set_parent(parent, false);
        unit_create& spawner = obj.add_component<unit_create>();
        spawner.m_id = u.m_id;
        spawner.m_camp = u.m_camp;
        spawner.m_auto_create = u.m_create;
        spawner.m_random_angle = u.m_random_angle;
        spawner.m_create_aciton = u.m_create_aciton;
        spawner.m_auto_activate = u.m_activate;
        spawner.m_activate_aciton = u.m_activate_aciton;
        spawner.m_group = group;
        // It guards the interactables of the named objects of its own sub-scene.
        for (const std::string& guarded : u.m_guard)
            if (const auto found = m_unit_interacts.find(map_name + "_" + scene_name + "_" + guarded);
                found != m_unit_interacts.end())
                if (unit_interact* interact = found->second.get()) interact->m_guards->emplace_back(&spawner);
        // A missing number, or one the enum does not have, leaves the spawner's default type.
        if (ai_type kind{}; u.m_ai_type && engine::enum_from_number(*u.m_ai_type, kind)) spawner.m_ai_type = kind;
        placed[u.m_name] = &spawner;
        // Filed under the full name, the one the kill mark is asked for.
        add_death_events(full_name, u.m_event_on, u.m_event_off);
        place(obj, u.m_pos, u.m_rot, u.m_scale, tile_x, tile_y);
        obj.set_active(true);
        ++m_placed;
    }
    for (const map_trigger& trigger : file.m_triggers) {
        engine::object& obj = get_world().create_object(trigger.m_name);
        // Unlike the units above, a trigger stays inactive and joins the queue, so it cannot fire
        // before the rest of the map is placed.
        obj.set_active(false);
        obj.set_parent(parent, false);
        // Any other type gets no collider from here, though the trigger component is still added.
        if (trigger.m_type == "box") obj.add_component<engine::box_collider>().set_trigger(true);
        if (trigger.m_type == "sphere") obj.add_component<engine::sphere_collider>().set_trigger(true);
        unit_trigger& creates = obj.add_component<unit_trigger>();
        for (const std::string& name : trigger.m_activate)
            if (const auto found = placed.find(name); found != placed.end()) creates.m_unit_creates.push_back(found->second);
        place(obj, trigger.m_pos, trigger.m_rot, trigger.m_scale, tile_x, tile_y);
        m_to_activate.emplace_back(&obj);
        ++m_placed;
    }
    for (const map_guards& guards : file.m_guards) {
        const auto leader = placed.find(guards.m_leader);
        unit_create* spawner = leader == placed.end() ? nullptr : leader->second.get();
        if (!spawner) continue;  // killed already
        for (const std::string& name : guards.m_guards)
            if (const auto guard = placed.find(name); guard != placed.end()) spawner->m_guards->push_back(guard->second);
    }
}

void scene_manager::go_home() {
    player* profile = profile_of_root();
    if (!profile) return;
    // Without a chapter for the camp nothing happens and the current map stays. "rope" becomes the
    // born action the hero plays on arrival.
    if (const s_t_main_chapter* camp = game_data::instance().get_t_main_chapter(profile->return_camp()))
        create_map(*camp, "0", "rope");
}

void scene_manager::enter_town() {
    sys* root = sys::instance();
    player* profile = profile_of_root();
    if (!root || !profile) return;
    root->m_game_pause = false;
    profile->m_task = nullptr;
    profile->item_old();
    // The counterpart of enter_dungeon, which sets this to false and saves.
    profile->m_normal_exit = true;
    if (unit_ex* hero = hero_of_root())
        if (unit_player* control = hero->m_unit_player.get()) control->restart();
    if (ui_manager* ui = root->m_ui_manager.get())
        if (engine::object* screens = ui->m_root.get())
            if (engine::object* drops = screens->find("drop_root")) drops->set_active(false);
}

void scene_manager::enter_dungeon() {
    sys* root = sys::instance();
    player* profile = profile_of_root();
    if (!root || !profile) return;
    profile->m_last_unlock_id = 0;
    profile->item_new();
    // Set before the save at the end, so the stored profile says the dungeon was not left in the
    // normal way until a town sets it back.
    profile->m_normal_exit = false;
    if (ui_manager* ui = root->m_ui_manager.get())
        if (engine::object* screens = ui->m_root.get())
            if (engine::object* drops = screens->find("drop_root")) drops->set_active(true);
    // Last, so that the changes made above are part of what is written.
    profile->save();
}

void scene_manager::clear_all() {
    // Raised before the root is tested, so a build waiting for its engine scene is dropped even
    // when the rest cannot run.
    ++m_build_serial;
    sys* root = sys::instance();
    if (!root) return;
    if (engine::object* objects = m_obj_root.get()) root->remove_child(*objects);
    root->clear_unit();
    if (ui_manager* ui = root->m_ui_manager.get()) ui->clear_all();
    // The lists refer to objects of the map just removed; guards of the next map must not find
    // them by name.
    m_unit_interacts.clear();
    m_to_activate.clear();
    clear_events();
    clear_rounds();
    // The defeat belongs to the map being left, so the next one begins without it.
    if (player* profile = profile_of_root()) profile->m_defeated = false;
    if (unit_ex* hero = hero_of_root())
        if (unit_player* control = hero->m_unit_player.get()) control->restart();
}

}  // namespace game
