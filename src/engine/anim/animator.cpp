/*
 * Runs a state machine over a shared, read-only controller. Each advance enters the default state
 * if none is current, moves the normalised time, fires the events passed, updates the behaviours
 * and then looks for a transition, which goes through leave and enter. m_values and m_states run
 * parallel to the controller's parameters and states, so its indexes fit both. Since callbacks may
 * call play, enter and set_controller count up m_generation, and advance compares it before going
 * on with the old state.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {
namespace {
const std::string no_state;
constexpr int max_loops_per_advance = 1000;
}  // namespace

animator::~animator() = default;

// A failed load does not keep the old controller: the null goes on to the overload below, which
// clears states and values.
bool animator::set_controller(std::string_view asset_path) {
    world& w = get_world();
    auto loaded = w.service<animator_controller_library>().get(w.service<asset_db>(), asset_path);
    set_controller(loaded);
    return loaded != nullptr;
}

// Drops the old state without its exit callbacks. The controller is shared between animators, so
// the behaviours, which hold state of their own, are made anew here for this one.
void animator::set_controller(std::shared_ptr<const animator_controller> controller) {
    m_controller_asset = std::move(controller);
    m_values.clear();
    m_states.clear();
    m_current = -1;
    m_normalized_time = 0.0f;
    ++m_generation;
    if (!m_controller_asset) return;
    for (const auto& p : m_controller_asset->parameters) m_values.push_back(p.default_value);
    for (const auto& s : m_controller_asset->states) {
        state_runtime rt;
        for (const auto& desc : s.behaviours) {
            const behaviour_type* type = behaviour_registry::global().find(desc.type);
            if (!type) continue;  // the controller was checked when read
            auto b = type->make();
            for (const auto& [field, text] : desc.fields) {
                std::string error;
                // The error is not looked at: for a controller read from XML, the reader has
                // already tried the same text on a probe instance.
                if (const behaviour_field* f = type->field(field)) f->set(*b, text, error);
            }
            rt.behaviours.push_back(std::move(b));
        }
        m_states.push_back(std::move(rt));
    }
}

// Bools and triggers are both stored as 0 or 1, but the type must match too: set_bool on a trigger
// finds -1 and changes nothing.
int animator::parameter_of(std::string_view name, parameter_type type) const {
    if (!m_controller_asset) return -1;
    const int i = m_controller_asset->find_parameter(name);
    if (i < 0 || m_controller_asset->parameters[static_cast<std::size_t>(i)].type != type) return -1;
    return i;
}

void animator::set_value(std::string_view name, parameter_type type, float value) {
    if (const int i = parameter_of(name, type); i >= 0) m_values[static_cast<std::size_t>(i)] = value;
}

float animator::value_of(std::string_view name, parameter_type type) const {
    const int i = parameter_of(name, type);
    return i < 0 ? 0.0f : m_values[static_cast<std::size_t>(i)];
}

// Looks at the name only, so true does not mean that a getter of a given type will find it.
bool animator::has_parameter(std::string_view name) const {
    return m_controller_asset && m_controller_asset->find_parameter(name) >= 0;
}
void animator::set_float(std::string_view name, float value) {
    set_value(name, parameter_type::float_value, value);
}
float animator::get_float(std::string_view name) const { return value_of(name, parameter_type::float_value); }
// Stored as a float, which is exact up to 16777216; 16777217 would be kept as 16777216.
void animator::set_int(std::string_view name, int value) {
    set_value(name, parameter_type::int_value, static_cast<float>(value));
}
int animator::get_int(std::string_view name) const {
    return static_cast<int>(value_of(name, parameter_type::int_value));
}
void animator::set_bool(std::string_view name, bool value) {
    set_value(name, parameter_type::bool_value, value ? 1.0f : 0.0f);
}
bool animator::get_bool(std::string_view name) const {
    return value_of(name, parameter_type::bool_value) != 0.0f;
}
void animator::set_trigger(std::string_view name) { set_value(name, parameter_type::trigger, 1.0f); }
void animator::reset_trigger(std::string_view name) { set_value(name, parameter_type::trigger, 0.0f); }

bool animator::has_state(std::string_view name) const {
    return m_controller_asset && m_controller_asset->find_state(name) >= 0;
}

const std::string& animator::current_state_name() const {
    if (!m_controller_asset) return no_state;
    const int i = m_current >= 0 ? m_current : m_controller_asset->default_state;
    return m_controller_asset->states[static_cast<std::size_t>(i)].name;
}

// Needs a controller and an entered state; neither is checked here.
const animator_state& animator::state() const {
    return m_controller_asset->states[static_cast<std::size_t>(m_current)];
}

animator_state_info animator::info() const {
    const animator_state& s = state();
    return {s.name, m_normalized_time, s.length, s.loop};
}

template <class F>
void animator::each_behaviour(F&& call) {
    // The count is compared before each call, so when a callback plays another state, the
    // remaining behaviours of this one are not called.
    const std::uint64_t generation = m_generation;
    const int current = m_current;
    auto& list = m_states[static_cast<std::size_t>(current)].behaviours;
    for (std::size_t i = 0; i < list.size() && m_generation == generation; ++i) call(*list[i], info());
}

// All fields are set before the callbacks run, so they see the new state and may call play
// themselves. The count goes up first because each_behaviour takes it as its baseline.
void animator::enter(int s, float normalized_time) {
    m_current = s;
    m_normalized_time = normalized_time;
    m_fresh = true;
    ++m_generation;
    each_behaviour([&](state_behaviour& b, const animator_state_info& i) { b.on_state_enter(*this, i); });
}

// Leaves m_current and the generation as they are: exit callbacks still see the old state as
// current.
void animator::leave() {
    if (m_current < 0) return;
    each_behaviour([&](state_behaviour& b, const animator_state_info& i) { b.on_state_exit(*this, i); });
}

bool animator::play(std::string_view name, float normalized_time) {
    if (!m_controller_asset) return false;
    const int s = m_controller_asset->find_state(name);
    if (s < 0) return false;
    // The name was looked up first, so an unknown one triggers no exit callback. Playing the
    // current state restarts it, with both exit and enter callbacks.
    leave();
    enter(s, normalized_time);
    return true;
}

std::vector<state_behaviour*> animator::behaviours(std::string_view name) const {
    std::vector<state_behaviour*> out;
    if (!m_controller_asset) return out;
    const int s = m_controller_asset->find_state(name);
    if (s < 0) return out;
    // The pointers stay owned by m_states and end with it when another controller is set.
    for (const auto& b : m_states[static_cast<std::size_t>(s)].behaviours) out.push_back(b.get());
    return out;
}

void animator::fire_events(float from, float to, bool include_start) {
    const animator_state& s = state();
    if (s.events.empty() || to < from) return;
    const std::uint64_t generation = m_generation;
    // In double and by a bounded count: a huge speed or a tiny length makes loop numbers far
    // past any integer, and a frame still fires at most `max_loops_per_advance` loops.
    const double length = s.length;
    const double t0 = static_cast<double>(from) * length;
    const double t1 = static_cast<double>(to) * length;
    const double first_loop = std::max(std::floor(static_cast<double>(from)), 0.0);
    const double last_loop = s.loop ? std::floor(static_cast<double>(to)) : 0.0;
    // A start time that is infinite or not a number has no loop to count from.
    if (!std::isfinite(first_loop)) return;
    for (int i = 0; i < max_loops_per_advance && first_loop + i <= last_loop; ++i) {
        const double k = first_loop + i;
        for (const auto& e : s.events) {
            // The normalised time of a state that does not loop runs on past 1, so without this an
            // event beyond the clip's end would still fire.
            if (!s.loop && e.time > s.length) continue;
            const double at = k * length + e.time;
            const bool passed = (at > t0 || (include_start && at >= t0)) && at <= t1;
            if (!passed) continue;
            // Weak handles are taken first, because a receiver may add or destroy components while
            // the event is delivered.
            std::vector<weak<component>> receivers;
            for (const auto& c : owner().components()) receivers.emplace_back(c.get());
            for (auto& h : receivers)
                if (component* c = h.get(); c && c->is_active_and_enabled())
                    c->on_animation_event(e.name, e.argument);
            if (m_generation != generation) return;  // an event changed the state
        }
    }
}

bool animator::conditions_hold(const state_transition& t, float previous) const {
    if (t.has_exit_time) {
        // In a looping state an exit time below 1 holds only in the step that crosses it, once a
        // loop: with 0.75, going from 1.7 to 1.8 gives floors 0 and 1 and passes, 1.8 to 1.9 gives
        // 1 and 1 and does not. Otherwise it holds from that time on.
        const bool looping_exit = state().loop && t.exit_time < 1.0f;
        const bool passed =
            looping_exit ? std::floor(previous - t.exit_time) < std::floor(m_normalized_time - t.exit_time)
                         : m_normalized_time >= t.exit_time;
        if (!passed) return false;
    }
    for (const auto& c : t.conditions) {
        const float v = m_values[static_cast<std::size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case condition_mode::if_true:
                ok = v != 0.0f;
                break;
            case condition_mode::if_not:
                ok = v == 0.0f;
                break;
            case condition_mode::greater:
                ok = v > c.value;
                break;
            case condition_mode::less:
                ok = v < c.value;
                break;
            case condition_mode::equals:
                ok = v == c.value;
                break;
            case condition_mode::not_equal:
                ok = v != c.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Resets just the triggers the taken transition names; others stay set until used or reset.
void animator::consume_triggers(const state_transition& t) {
    for (const auto& c : t.conditions)
        if (m_controller_asset->parameters[static_cast<std::size_t>(c.parameter)].type ==
            parameter_type::trigger)
            m_values[static_cast<std::size_t>(c.parameter)] = 0.0f;
}

void animator::advance(float dt) {
    if (!m_controller_asset) return;
    if (m_current < 0) enter(m_controller_asset->default_state, 0.0f);
    if (m_current < 0) return;
    const std::uint64_t generation = m_generation;
    const animator_state& s = state();
    float speed = m_speed * s.speed;
    if (s.speed_parameter >= 0) speed *= m_values[static_cast<std::size_t>(s.speed_parameter)];
    const float previous = m_normalized_time;
    // Seconds become loops: dt 0.1 at speed 1.5 and length 2 adds 0.075. A negative speed holds
    // the time still instead of running it back.
    m_normalized_time += std::max(dt * speed, 0.0f) / s.length;
    const bool fresh = m_fresh;
    // Cleared before any callback, since one that enters a new state sets the flag again for that
    // state.
    m_fresh = false;
    fire_events(previous, m_normalized_time, fresh);
    if (m_generation != generation) return;
    each_behaviour([&](state_behaviour& b, const animator_state_info& i) { b.on_state_update(*this, i); });
    if (m_generation != generation) return;

    const state_transition* chosen = nullptr;
    // Any-state transitions go first, and the first that holds wins. The current state is skipped
    // as a target, or a condition that stays true would restart it each frame.
    for (const auto& t : m_controller_asset->any_state_transitions)
        if (t.target != m_current && conditions_hold(t, previous)) {
            chosen = &t;
            break;
        }
    if (!chosen)
        for (const auto& t : s.transitions)
            if (conditions_hold(t, previous)) {
                chosen = &t;
                break;
            }
    if (!chosen) return;
    consume_triggers(*chosen);
    leave();
    // If an exit callback has already switched the state, its choice stands and the chosen target
    // is dropped.
    if (m_generation == generation) enter(chosen->target, 0.0f);
}

void animator::awake() {
    // A controller set by code before awake wins over the path.
    if (!m_controller.empty() && !m_controller_asset) set_controller(m_controller);
}

void animator::update() { advance(time().delta_time); }

void animator::describe(fields<animator>& f) {
    f("m_controller", &animator::m_controller)("m_speed", &animator::m_speed)("m_apply_root_motion",
                                                                              &animator::m_apply_root_motion);
}

static const register_component<animator> registration{"animator"};

}  // namespace engine
