/*
 * Reads an animator controller from XML and keeps the results by asset key. Parameters are read
 * first, then the state names, then the state bodies, so that names in transitions, conditions and
 * speed parameters can be resolved to indexes the animator uses directly. The first problem throws
 * a parse_failure, which parse_animator_controller turns into an error text and the library logs.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <limits>
#include <pugixml.hpp>

#include "engine/anim/state_behaviour.h"
#include "engine/assets/asset_db.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_text.h"
#include "engine/assets/xml_text.h"
#include "engine/core/log.h"

namespace engine {

// The index is taken before the push, so it is the place the parameter is about to get, and the
// name is used before p is moved from. A parameter pushed straight onto the vector would not be
// found by name.
void animator_controller::add_parameter(animator_parameter p) {
    m_parameter_index.emplace(p.name, static_cast<int>(parameters.size()));
    parameters.push_back(std::move(p));
}

int animator_controller::find_parameter(std::string_view name) const {
    const auto it = m_parameter_index.find(name);
    return it == m_parameter_index.end() ? -1 : it->second;
}

// Gives the first match or -1; the reader relies on the -1 to tell duplicate and unknown names.
int animator_controller::find_state(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// Parameter values are floats; ints up to this size survive the round trip unchanged.
constexpr int k_exact_float_int = 1 << 24;

// Thrown by the reader's fail functions and caught in parse_animator_controller; the message
// already carries the place in the source.
struct parse_failure {
    std::string message;
};

// Holds views only, so the text and the source name must outlive the reader.
class controller_reader {
public:
    controller_reader(std::string_view text, std::string_view source) : m_text(text), m_source(source) {}

    std::shared_ptr<animator_controller> read() {
        pugi::xml_document doc;
        const auto parsed = doc.load_buffer(m_text.data(), m_text.size());
        if (!parsed) fail_at(static_cast<std::size_t>(parsed.offset), parsed.description());
        const pugi::xml_node root = doc.child("animator_controller");
        if (!root) fail_at(0, "the root element must be <animator_controller>");
        auto c = std::make_shared<animator_controller>();
        c->source = std::string(m_source);
        // Each parameter is added before the next is read, which is how a name declared twice is
        // noticed.
        for (auto p : root.children("parameter")) c->add_parameter(read_parameter(p, *c));
        // First pass, names only: a transition may lead to a state declared further down. If idle
        // comes first and leads to run, run already has index 1 when idle's body is read.
        for (auto s : root.children("state")) {
            const std::string name = required(s, "name");
            if (c->find_state(name) >= 0) fail(s, "state '" + name + "' is declared twice");
            animator_state st;
            st.name = name;
            c->states.push_back(std::move(st));
        }
        if (c->states.empty()) fail(root, "no <state>");
        std::size_t i = 0;
        // Second pass over the same elements in the same order, so i matches the first pass. The
        // vector no longer grows, and the reference handed to read_state stays valid.
        for (auto s : root.children("state")) read_state(s, *c, c->states[i++]);
        // Without an any_state element pugixml gives an empty node with no children, and the loop
        // does nothing.
        for (auto t : root.child("any_state").children("transition"))
            c->any_state_transitions.push_back(read_transition(t, *c));
        if (auto d = root.attribute("default")) {
            c->default_state = c->find_state(d.value());
            if (c->default_state < 0)
                fail(root, "default state '" + std::string(d.value()) + "' is not a state");
        }
        return c;
    }

private:
    [[noreturn]] void fail_at(std::size_t offset, std::string_view what) const {
        throw parse_failure{std::string(m_source) + ":" + std::to_string(line_at(m_text, offset)) + ": " +
                            std::string(what)};
    }
    [[noreturn]] void fail(const pugi::xml_node& n, std::string_view what) const {
        throw parse_failure{place_of(m_source, m_text, n) + std::string(what)};
    }
    // An empty attribute counts as missing.
    std::string required(const pugi::xml_node& n, const char* attr) const {
        const auto a = n.attribute(attr);
        if (!a || !*a.value()) fail(n, "<" + std::string(n.name()) + "> needs " + attr);
        return a.value();
    }
    // The attribute as a finite T in [low, high], or `fallback` when it is absent.
    template <class T>
    T number(const pugi::xml_node& n, const char* attr, T fallback, T low = std::numeric_limits<T>::lowest(),
             T high = std::numeric_limits<T>::max()) const {
        const auto a = n.attribute(attr);
        if (!a) return fallback;
        T v{};
        std::string error;
        if (!parse_number(a.value(), low, high, v, error))
            fail(n, std::string(attr) + " '" + a.value() + "': " + error);
        return v;
    }
    // The fallback is for an absent attribute only; one that is present but unreadable fails the
    // whole file.
    bool flag(const pugi::xml_node& n, const char* attr, bool fallback) const {
        const auto a = n.attribute(attr);
        if (!a) return fallback;
        bool v = false;
        if (!detail::parse_bool(a.value(), v))
            fail(n, std::string(attr) + " '" + a.value() + "' is not true or false");
        return v;
    }
    // Turns a name into the index the animator later uses on its values without a range check, so
    // an unknown name must fail here.
    int parameter_index(const pugi::xml_node& n, const animator_controller& c,
                        const std::string& name) const {
        const int i = c.find_parameter(name);
        if (i < 0) fail(n, "no parameter '" + name + "'");
        return i;
    }

    animator_parameter read_parameter(const pugi::xml_node& n, const animator_controller& c) const {
        animator_parameter p;
        p.name = required(n, "name");
        if (c.find_parameter(p.name) >= 0) fail(n, "parameter '" + p.name + "' is declared twice");
        const std::string type = required(n, "type");
        if (type == "float")
            p.type = parameter_type::float_value;
        else if (type == "int")
            p.type = parameter_type::int_value;
        else if (type == "bool")
            p.type = parameter_type::bool_value;
        else if (type == "trigger")
            p.type = parameter_type::trigger;
        else
            fail(n, "parameter type '" + type + "' is not float, int, bool or trigger");
        // All four types end up as one float. A trigger with default true is stored as 1 and so
        // starts out set.
        if (p.type == parameter_type::bool_value || p.type == parameter_type::trigger)
            p.default_value = flag(n, "default", false) ? 1.0f : 0.0f;
        else if (p.type == parameter_type::int_value)
            p.default_value =
                static_cast<float>(number(n, "default", 0, -k_exact_float_int, k_exact_float_int));
        else
            p.default_value = number(n, "default", 0.0f);
        return p;
    }

    void read_state(const pugi::xml_node& n, const animator_controller& c, animator_state& s) const {
        s.length = number(n, "length", 1.0f);
        // The animator divides each time step by the length, so zero must not get through.
        if (!(s.length > 0.0f)) fail(n, "state '" + s.name + "' needs a length above 0");
        s.speed = number(n, "speed", 1.0f);
        s.loop = flag(n, "loop", false);
        if (auto sp = n.attribute("speed_parameter")) {
            s.speed_parameter = parameter_index(n, c, sp.value());
            // The value multiplies the playing speed, so an int, bool or trigger is refused even
            // though it is stored as a float as well.
            if (c.parameters[static_cast<std::size_t>(s.speed_parameter)].type != parameter_type::float_value)
                fail(n, "speed_parameter '" + std::string(sp.value()) + "' is not a float");
        }
        for (auto e : n.children("event")) {
            animation_event ev;
            ev.time = number(e, "time", 0.0f);
            // Event times are in seconds, like the length. One beyond the length is accepted here;
            // the animator skips it in a state that does not loop.
            if (ev.time < 0.0f) fail(e, "event time below 0");
            ev.name = required(e, "name");
            ev.argument = e.attribute("argument").value();
            s.events.push_back(std::move(ev));
        }
        // The animator delivers events in list order. A stable sort keeps the file's order for
        // equal times: 0.5, 0.2 (a), 0.2 (b) becomes a, b, 0.5.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const animation_event& a, const animation_event& b) { return a.time < b.time; });
        for (auto b : n.children("behaviour")) s.behaviours.push_back(read_behaviour(b));
        for (auto t : n.children("transition")) s.transitions.push_back(read_transition(t, c));
    }

    behaviour_desc read_behaviour(const pugi::xml_node& n) const {
        behaviour_desc d;
        d.type = required(n, "type");
        const behaviour_type* type = behaviour_registry::global().find(d.type);
        if (!type) fail(n, "no state behaviour type '" + d.type + "'");
        // A throwaway instance on which each attribute is tried, so a bad value fails at load with
        // its place. Only the texts are kept; each animator applies them to instances of its own.
        auto probe = type->make();
        for (auto a : n.attributes()) {
            if (std::string_view(a.name()) == "type") continue;
            const behaviour_field* f = type->field(a.name());
            // Every attribute besides type must name a field, so a misspelt one is an error rather
            // than silently ignored.
            if (!f) fail(n, d.type + " has no field '" + a.name() + "'");
            std::string error;
            if (!f->set(*probe, a.value(), error)) fail(n, std::string(a.name()) + ": " + error);
            d.fields.emplace_back(a.name(), a.value());
        }
        return d;
    }

    state_transition read_transition(const pugi::xml_node& n, const animator_controller& c) const {
        state_transition t;
        const std::string to = required(n, "to");
        t.target = c.find_state(to);
        if (t.target < 0) fail(n, "transition to unknown state '" + to + "'");
        // Presence is kept apart from the value, because 0 is a meaningful exit time: in a looping
        // state it holds when a new loop begins, as from 0.9 to 1.1. Without the attribute the
        // conditions alone decide.
        if (n.attribute("exit_time")) {
            t.has_exit_time = true;
            t.exit_time = number(n, "exit_time", 0.0f);
        }
        for (auto k : n.children("condition")) {
            transition_condition cond;
            cond.parameter = parameter_index(k, c, required(k, "parameter"));
            const parameter_type type = c.parameters[static_cast<std::size_t>(cond.parameter)].type;
            const bool flag_type = type == parameter_type::bool_value || type == parameter_type::trigger;
            const std::string mode = required(k, "mode");
            if (mode == "if")
                cond.mode = condition_mode::if_true;
            else if (mode == "if_not")
                cond.mode = condition_mode::if_not;
            else if (mode == "greater")
                cond.mode = condition_mode::greater;
            else if (mode == "less")
                cond.mode = condition_mode::less;
            else if (mode == "equals")
                cond.mode = condition_mode::equals;
            else if (mode == "not_equal")
                cond.mode = condition_mode::not_equal;
            else
                fail(k,
                     "condition mode '" + mode + "' is not if, if_not, greater, less, equals or not_equal");
            const bool needs_flag =
                cond.mode == condition_mode::if_true || cond.mode == condition_mode::if_not;
            // Bools and triggers take only if and if_not, floats and ints only the comparisons.
            // Mode greater on a bool gives false against true and fails; mode if on a float gives
            // true against false and fails too.
            if (needs_flag != flag_type)
                fail(k, "condition mode '" + mode + "' does not fit the parameter's type");
            if (!needs_flag) {
                // Checked by itself, since number() would take a missing value as 0 and the
                // condition would quietly compare with that. A value given with if or if_not is
                // not read.
                if (!k.attribute("value")) fail(k, "condition needs value");
                cond.value = number(k, "value", 0.0f);
            }
            t.conditions.push_back(cond);
        }
        return t;
    }

    std::string_view m_text;
    std::string_view m_source;
};

}  // namespace

// Malformed input comes back as the error text with its place, not as an exception; the controller
// is assigned only when the whole file was read.
controller_load_result parse_animator_controller(std::string_view xml_text, std::string_view source_name) {
    controller_load_result r;
    try {
        r.controller = controller_reader(xml_text, source_name).read();
    } catch (const parse_failure& f) {
        r.error = f.message;
    }
    return r;
}

std::shared_ptr<const animator_controller> animator_controller_library::get(asset_db& assets,
                                                                            std::string_view path) {
    // Entries are compared by key, so two paths that give the same key share one controller.
    const std::string key = asset_key(path);
    for (const auto& [name, controller] : m_loaded)
        if (name == key) return controller;
    std::shared_ptr<const animator_controller> loaded;
    if (auto text = assets.read_text(key)) {
        auto r = parse_animator_controller(*text, key);
        if (r.ok())
            loaded = r.controller;
        else
            log::error("animator controller " + r.error);
    } else {
        log::error("animator controller " + key + ": no such asset");
    }
    // A failure is kept as null too: later calls for the key return null at once, without reading
    // the file or logging again.
    m_loaded.emplace_back(key, loaded);
    return loaded;
}

}  // namespace engine
