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
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"

namespace engine {

class object;
class world;
class transform;
struct time_state;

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
    virtual void on_animation_event(std::string_view /*name*/, std::string_view /*argument*/) {}
    // The application went to the background (true) or came back (false).
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_application_quit() {}

private:
    friend class object;
    friend class world;
    object* m_owner = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabled_notified = false;  // on_enable delivered without a matching on_disable
    bool m_destroying = false;
};

}  // namespace engine
