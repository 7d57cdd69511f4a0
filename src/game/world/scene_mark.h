#pragma once
// What the player has done on one map, kept from one run of the game to the next: killed map
// units, used-up and status-carrying interactables, stopped once-only time events and a dig grid
// of one digit per cell. Stored whole as XML under the save id followed by the map name.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class kv_store;
}

namespace game {

// A set of names that keeps insertion order, as the document lists them.
class ordered_names {
public:
    bool contains(std::string_view name) const;
    // False for a name already in, an empty one or one holding the separator '|' (it would not
    // read back).
    bool add(std::string_view name);
    void clear() { m_names.clear(); }
    const std::vector<std::string>& names() const { return m_names; }

private:
    std::vector<std::string> m_names;
};

class scene_mark {
public:
    // Reads the stored state of `map_name` under `save_id` + map name when the store holds one.
    // A damaged state is kept aside under its key + "|damaged" (logged) and the map starts fresh.
    // `in_task` tells whether the player is inside a challenge task, where nothing is stored.
    scene_mark(engine::kv_store& store, std::string save_id, std::string map_name, int width, int height,
               std::function<bool()> in_task);
    scene_mark(const scene_mark&) = delete;
    scene_mark& operator=(const scene_mark&) = delete;

    const std::string& m_map_name() const { return _map_name; }
    // True until the state has been read from or written to the store.
    bool m_new() const { return _new; }
    std::string key() const { return _save_id + _map_name; }

    // Stores the whole state, committed with the frame's batch (at once outside one); nothing
    // inside a task.
    void save();
    // Forgets the stored key and every set; the dig grid stays.
    void clear();

    void kill_unit(const std::string& name);
    // Used up when not resettable; a status when resettable and its words contain "mark".
    void kill_interact(const std::string& name, const std::vector<std::string>& types, bool reset);
    void kill_event(const std::string& name);
    bool has_kill_unit(std::string_view name) const { return m_unit_mark.contains(name); }
    bool has_kill_interact(std::string_view name) const { return m_interact_mark.contains(name); }
    bool has_status_interact(std::string_view name) const { return m_interact_status.contains(name); }
    bool has_event(std::string_view name) const { return m_time_event.contains(name); }

    // Off the grid these do nothing and get_tile is false; set_tile takes one digit, 0-9.
    void dig(int x, int y);
    void set_tile(int x, int y, int obstacle);
    bool get_tile(int x, int y) const;

    // The stored document of this state.
    std::string text() const;

    ordered_names m_unit_mark;
    ordered_names m_interact_mark;
    ordered_names m_interact_status;
    ordered_names m_time_event;
    std::vector<std::vector<std::int32_t>> m_dig_mark;  // [width][height]

private:
    // Reads `stored` into the sets and the grid; false with the cause, nothing changed, when
    // the text is damaged.
    bool load(std::string_view stored, std::string& cause);
    bool on_grid(int x, int y) const;

    engine::kv_store& m_store;
    std::string _save_id;
    std::string _map_name;
    std::function<bool()> m_in_task;
    bool _new = true;
    // A commit after this state is gone writes nothing for it.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace game
