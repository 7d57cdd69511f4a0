#pragma once
// A behaviour attached to an object. The world calls the hooks in this order:
//   awake        once, when the component first exists on an active object (after all
//                components of a freshly built tree have their editor fields set)
//   on_enable    each time it becomes active and enabled (right after awake the first time)
//   start        once, before its first update
//   fixed_update each fixed step (physics rate), before update
//   update       each frame, every active component in creation order
//   (due scheduled calls run here)
//   late_update  each frame, after every update
//   on_disable   each time it stops being active and enabled (also before on_destroy)
//   on_destroy   once, at the end of the frame in which destroy was asked for
// Trigger and animation events arrive between fixed steps and updates.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/handle.h"

namespace engine {

class object;
class world;
class transform;
struct time_state;

// The per-frame hooks a component type overrides, so that the frame loop visits only
// components with work to do in each.
namespace frame_hook {
inline constexpr std::uint8_t start = 1, fixed_update = 2, update = 4, late_update = 8;
inline constexpr std::uint8_t all = start | fixed_update | update | late_update;
}  // namespace frame_hook

// The world's lists of components, each in creation order.
enum class frame_list : std::uint8_t { all, unstarted, fixed_update, update, late_update };
inline constexpr std::size_t frame_list_count = 5;

class component : public tracked {
public:
    ~component() override = default;

    object& owner() const { return *m_owner; }
    world& get_world() const;
    transform& get_transform() const;
    const time_state& time() const;

    bool enabled() const { return m_enabled; }
    void set_enabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool is_active_and_enabled() const;
    // Destroy was asked for it or its object (it goes at the end of the frame).
    bool is_destroying() const;
    // Whether its type overrides on_trigger_stay (true when made without its type known).
    bool hears_trigger_stay() const { return m_hears_trigger_stay; }

    // Scheduled calls by name on game (scaled) time; they end with the component.
    void invoke(std::string name, float delay, std::function<void()> action);
    void invoke_repeating(std::string name, float delay, float interval, std::function<void()> action);
    void cancel_invoke(std::string_view name);
    void cancel_invoke();
    bool is_invoking(std::string_view name) const;

    // Hooks.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void fixed_update() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(component& /*other_collider*/) {}
    virtual void on_trigger_exit(component& /*other_collider*/) {}
    // Each fixed step, for every collider touching one of the object's triggers (or whose
    // trigger it touches), after that step's enter and exit reports.
    virtual void on_trigger_stay(component& /*other_collider*/) {}
    virtual void on_animation_event(std::string_view /*name*/, std::string_view /*argument*/) {}
    // The application went to the background (true) or came back (false).
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_application_quit() {}

private:
    friend class object;
    friend class world;
    template <class T, class... Args>
    friend std::unique_ptr<T> make_component(Args&&... args);
    object* m_owner = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabled_notified = false;  // on_enable delivered without a matching on_disable
    bool m_destroying = false;
    bool m_owner_live = false;  // the owner's is_live, mirrored so the frame loop need not visit it
    bool m_destroyed = false;   // on_destroy delivered; freed with the rest of the frame's destroys
    std::uint8_t m_frame_hooks = frame_hook::all;                // all when made without its type known
    bool m_hears_trigger_stay = true;
    std::array<std::uint32_t, frame_list_count> m_list_slots{};  // place in each of the world's lists
};

// Which per-frame hooks T overrides. A hook that cannot be told apart from the base's
// (declared private, or overloaded) counts as overridden.
template <class T>
constexpr std::uint8_t frame_hooks_of() {
    using base_hook = void (component::*)();
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::start), base_hook>; })
        hooks |= frame_hook::start;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::fixed_update), base_hook>; })
        hooks |= frame_hook::fixed_update;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::update), base_hook>; })
        hooks |= frame_hook::update;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::late_update), base_hook>; })
        hooks |= frame_hook::late_update;
    return hooks;
}

// Whether T overrides on_trigger_stay, told apart as the frame hooks are.
template <class T>
constexpr bool hears_trigger_stay() {
    using base_stay = void (component::*)(component&);
    return !requires { requires std::is_same_v<decltype(&T::on_trigger_stay), base_stay>; };
}

// A component of type T that the frame loop visits only for the hooks T overrides.
template <class T, class... Args>
std::unique_ptr<T> make_component(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->component::m_frame_hooks = frame_hooks_of<T>();
    c->component::m_hears_trigger_stay = hears_trigger_stay<T>();
    return c;
}

}  // namespace engine
