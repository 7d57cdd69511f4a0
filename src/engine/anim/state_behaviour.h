#pragma once
// State behaviours: code attached to an animator state in the controller asset. Each animator
// makes its own instances of its states' behaviours, with the fields the asset sets, and calls
// them when the state is entered, on each update while in it, and when it is left. A type
// registers with
//   static const engine::register_state_behaviour<my_behaviour> registration{"my_behaviour"};
// and lists its asset fields in `static void describe(engine::behaviour_fields<my_behaviour>& f)`.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"

namespace engine {

class animator;

struct animator_state_info {
    std::string_view name;
    float normalized_time = 0.0f;  // loops played plus the fraction of the current loop
    float length = 0.0f;           // clip seconds
    bool loop = false;
};

class state_behaviour {
public:
    virtual ~state_behaviour() = default;
    virtual void on_state_enter(animator& /*a*/, const animator_state_info& /*state*/) {}
    virtual void on_state_update(animator& /*a*/, const animator_state_info& /*state*/) {}
    virtual void on_state_exit(animator& /*a*/, const animator_state_info& /*state*/) {}
};

struct behaviour_field {
    std::string name;
    std::function<bool(state_behaviour&, std::string_view text, std::string& error)> set;
};

struct behaviour_type {
    std::string name;
    std::function<std::unique_ptr<state_behaviour>()> make;
    std::vector<behaviour_field> fields;
    const behaviour_field* field(std::string_view field_name) const;
};

template <class T>
class behaviour_fields {
public:
    explicit behaviour_fields(std::vector<behaviour_field>& out) : m_out(out) {}

    // A scalar, string, vector or a ';'-separated list of them.
    template <class V>
    behaviour_fields& operator()(std::string name, V T::*member) {
        m_out.push_back(
            {std::move(name), [member](state_behaviour& b, std::string_view text, std::string& err) {
                 auto& target = static_cast<T&>(b).*member;
                 if constexpr (detail::is_vector<V>::value) {
                     V values;
                     for (auto piece : detail::split_list(text)) {
                         typename detail::is_vector<V>::item v{};
                         if (!detail::parse_value(piece, v, err)) return false;
                         values.push_back(std::move(v));
                     }
                     target = std::move(values);
                     return true;
                 } else {
                     return detail::parse_value(text, target, err);
                 }
             }});
        return *this;
    }

private:
    std::vector<behaviour_field>& m_out;
};

class behaviour_registry {
public:
    static behaviour_registry& global();
    void add(behaviour_type type);
    const behaviour_type* find(std::string_view name) const;

private:
    std::vector<behaviour_type> m_types;
};

template <class T>
struct register_state_behaviour {
    explicit register_state_behaviour(const char* name) {
        behaviour_type type;
        type.name = name;
        type.make = [] { return std::make_unique<T>(); };
        if constexpr (requires(behaviour_fields<T> & f) { T::describe(f); }) {
            behaviour_fields<T> f(type.fields);
            T::describe(f);
        }
        behaviour_registry::global().add(std::move(type));
    }
};

}  // namespace engine
