#pragma once
// The world owns every object (and so every component) and runs the frame:
//   step(unscaled_dt): systems' begin_frame (input, main-thread queue) -> fixed steps
//   (systems' fixed_step, then fixed_update) -> start/update -> due scheduled calls ->
//   late_update -> systems' end_frame -> deferred destroys.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

// An engine service that takes part in the frame (physics, input, the main-thread queue).
class world_system {
public:
    virtual ~world_system() = default;
    virtual void begin_frame() {}
    virtual void fixed_step(float /*dt*/) {}
    virtual void end_frame() {}
};

class world {
public:
    world();
    ~world();
    world(const world&) = delete;
    world& operator=(const world&) = delete;

    // The world being run (inside its step, hooks, teardown and notifications), else the newest live
    // world; singletons of the game live in it and die with it.
    static world* current();

    void step(float unscaled_dt);
    const time_state& time() const { return m_time; }
    void set_time_scale(float scale) { m_time.time_scale = scale < 0.0f ? 0.0f : scale; }
    void set_fixed_delta_time(float dt) { m_time.fixed_delta_time = dt; }

    object& create_object(std::string name);
    void destroy(object& o);
    void destroy(component& c);
    // Destroys the object once `delay` seconds of game time have passed (deferred as usual).
    void destroy(object& o, float delay);
    // Whether any component not yet destroyed overrides on_trigger_stay.
    bool has_trigger_stay_listeners() const { return m_trigger_stay_listeners > 0; }
    // Top-level objects of the scene, in creation order (objects being destroyed included).
    const std::vector<std::unique_ptr<object>>& roots() const { return m_roots; }
    // Top-level object by name, or a path below it ("a/b/c").
    object* find(std::string_view path) const;

    // Keeps a top-level object when a scene is loaded in single mode.
    void keep_across_loads(object& o);
    bool is_kept_across_loads(const object& o) const;
    // Destroys (deferred) every top-level object not kept across loads: the first half of a
    // single-mode scene load.
    void unload_scene();

    // While a scope lives, components added get their awake only when the scope ends
    // (so a built tree has all fields set before any awake runs).
    class construction_scope {
    public:
        explicit construction_scope(world& w);
        ~construction_scope();
        construction_scope(const construction_scope&) = delete;
        construction_scope& operator=(const construction_scope&) = delete;

    private:
        world& m_world;
    };

    // Engine lifecycle notifications to every active component.
    void notify_application_pause(bool paused);
    void notify_application_quit();

    // A service owned by the world, made on first use (T(world&) or T()).
    template <class T>
    T& service() {
        if (T* found = find_service<T>()) return *found;
        std::unique_ptr<T> made;
        if constexpr (std::is_constructible_v<T, world&>)
            made = std::make_unique<T>(*this);
        else
            made = std::make_unique<T>();
        T& ref = *made;
        const std::size_t slot = service_slot<T>();
        // The slot empties before the service goes, so it is not found while it goes.
        std::shared_ptr<void> owned(made.release(), [this, slot](void* p) {
            m_service_slots[slot] = nullptr;
            delete static_cast<T*>(p);
        });
        if constexpr (std::is_base_of_v<world_system, T>) m_systems.push_back(&ref);
        m_service_order.push_back(typeid(T));
        m_services.emplace(typeid(T), std::move(owned));
        if (m_service_slots.size() <= slot) m_service_slots.resize(slot + 1, nullptr);
        m_service_slots[slot] = &ref;
        return ref;
    }
    // Found by a slot per type rather than by hashing: components look services up every frame.
    template <class T>
    T* find_service() const {
        const std::size_t slot = service_slot<T>();
        return slot < m_service_slots.size() ? static_cast<T*>(m_service_slots[slot]) : nullptr;
    }

private:
    friend class object;
    friend class component;
    struct scheduled_call {
        weak<component> owner;
        std::string name;
        double due;
        float interval;  // negative: runs once
        std::function<void()> action;
        bool cancelled = false;
    };

    void component_added(component& c);
    void wake(object& o);
    void run_awake(component& c);
    void enable(component& c);
    void disable(component& c);
    static bool takes_part(const component& c);
    template <class Call>
    void for_each_active_component(Call&& call);
    // Calls a per-frame hook on every started, live component of its list.
    template <class Hook>
    void run_hook(frame_list which, Hook&& hook);
    void run_scheduled_calls();
    void flush_destroys();
    // Tears down an object's subtree (on_disable, on_destroy); true when any hook ran.
    bool destroy_now(object& o);
    void destroy_component_now(component& c);
    void schedule(component& owner, std::string name, float delay, float interval,
                  std::function<void()> action);
    void cancel(const component& owner, std::string_view name, bool all);
    bool has_scheduled(const component& owner, std::string_view name) const;

    time_state m_time;
    float m_fixed_accumulator = 0.0f;
    std::vector<std::unique_ptr<object>> m_roots;
    std::vector<weak<object>> m_kept;
    // Components by frame_list, each in creation order; null where one left the list.
    struct component_list {
        std::vector<component*> items;
        bool has_gaps = false;
    };
    std::array<component_list, frame_list_count> m_lists;
    void list_add(frame_list which, component& c);
    void list_remove(frame_list which, component& c);
    void list_compact(frame_list which);
    std::vector<weak<object>> m_pending_object_destroys;
    std::vector<weak<component>> m_pending_component_destroys;
    struct timed_destroy {
        weak<object> target;
        double due;
    };
    std::vector<timed_destroy> m_timed_destroys;
    void run_timed_destroys();
    std::vector<weak<component>> m_pending_awake;
    int m_construction_depth = 0;
    std::size_t m_trigger_stay_listeners = 0;
    bool m_in_step = false;
    std::vector<scheduled_call> m_calls;
    // A process-wide index per service type, into each world's m_service_slots.
    static std::size_t next_service_slot() {
        static std::size_t next = 0;
        return next++;
    }
    template <class T>
    static std::size_t service_slot() {
        static const std::size_t slot = next_service_slot();
        return slot;
    }
    std::vector<void*> m_service_slots;  // by service_slot<T>(); null where none (outlives m_services)
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_services;
    std::vector<std::type_index> m_service_order;
    std::vector<world_system*> m_systems;
};

}  // namespace engine
