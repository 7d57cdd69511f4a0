#pragma once
// The animator component: plays the states of a controller asset (animator_controller.h),
// advancing on scaled game time in update, times its speed. Each update it advances the
// current state, delivers the animation events the clip passed to the components of its
// object (on_animation_event), updates the state's behaviours, then takes at most one
// transition (exit callbacks of the old state, then enter callbacks of the new one).
// Disabling the component pauses it; its state and parameters are kept.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/state_behaviour.h"
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace engine {

class animator : public component {
public:
    ~animator() override;

    // Loads the controller at an asset path through the world's asset_db; false (logged,
    // naming the file) when it is missing or malformed. The default state is entered at the
    // first update (or by play).
    bool set_controller(std::string_view asset_path);
    void set_controller(std::shared_ptr<const animator_controller> controller);
    const animator_controller* controller() const { return m_controller_asset.get(); }

    // Parameters. Setting one the controller does not declare (or of another type) does
    // nothing; reading one gives 0 / false.
    bool has_parameter(std::string_view name) const;
    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;
    void set_int(std::string_view name, int value);
    int get_int(std::string_view name) const;
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);

    // Switches to a state at once (leaving the current one); false when there is no such state.
    bool play(std::string_view state, float normalized_time = 0.0f);
    bool has_state(std::string_view state) const;
    // Empty while there is no controller; the default state's name before the first update.
    const std::string& current_state_name() const;
    bool is_in_state(std::string_view state) const { return current_state_name() == state; }
    // Loops played plus the fraction of the current loop.
    float normalized_time() const { return m_normalized_time; }

    // Multiplies every state's speed (default 1).
    float speed() const { return m_speed; }
    void set_speed(float speed) { m_speed = speed; }
    // The animation moves the object (its movement code should not).
    bool apply_root_motion() const { return m_apply_root_motion; }
    void set_apply_root_motion(bool on) { m_apply_root_motion = on; }

    // The behaviour instances of a state (empty when none or no such state).
    std::vector<state_behaviour*> behaviours(std::string_view state) const;
    template <class T>
    T* get_behaviour(std::string_view state) const {
        for (auto* b : behaviours(state))
            if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }

    // Binds again to the objects below after the skeleton under it changed (parts dressed or
    // undressed): the state, its time and the parameters are kept. A backend that drives bones
    // looks them up again when bind_generation changes.
    void rebind() { ++m_bind_generation; }
    std::uint64_t bind_generation() const { return m_bind_generation; }

    // Advances by dt game seconds (update calls it with the frame's scaled delta time).
    void advance(float dt);

    void awake() override;
    void update() override;
    static void describe(fields<animator>& f);

    std::string m_controller;  // asset path of the controller
    float m_speed = 1.0f;
    bool m_apply_root_motion = false;

private:
    struct state_runtime {
        std::vector<std::unique_ptr<state_behaviour>> behaviours;
    };
    const animator_state& state() const;
    animator_state_info info() const;
    void enter(int state, float normalized_time);
    void leave();
    void fire_events(float from_normalized, float to_normalized, bool include_start);
    // Runs a callback on each behaviour of the current state until the state changes.
    template <class F>
    void each_behaviour(F&& call);
    bool conditions_hold(const state_transition& t, float previous_normalized) const;
    void consume_triggers(const state_transition& t);
    int parameter_of(std::string_view name, parameter_type type) const;
    void set_value(std::string_view name, parameter_type type, float value);
    float value_of(std::string_view name, parameter_type type) const;

    std::shared_ptr<const animator_controller> m_controller_asset;
    std::vector<float> m_values;  // one per parameter; bools, ints and triggers as numbers
    std::vector<state_runtime> m_states;
    int m_current = -1;  // -1 until the default state is entered at the first update
    float m_normalized_time = 0.0f;
    bool m_fresh = false;            // entered and not advanced yet
    std::uint64_t m_generation = 0;  // counts state changes
    std::uint64_t m_bind_generation = 0;
};

}  // namespace engine
