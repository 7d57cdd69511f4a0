#pragma once
// Component types by name, each with the editor fields a prefab file may set. A component
// type lists its fields once, in a static `describe(engine::fields<T>&)`, and registers with
//   static const engine::register_component<my_type> registration{"my_type"};
// A field is a member, or a getter and a setter for a value whose change must take effect
// at once (a collider's size rebuilds its shape):
//   f("m_radius", &my_type::radius, &my_type::set_radius);
#include <concepts>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/content_text.h"
#include "engine/core/component.h"
#include "engine/core/enum_values.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

// Resolves a path written in a prefab file to an object of the same file (null when missing).
using path_resolver = std::function<object*(std::string_view path)>;

// Maps an object or component of an original tree to its copy; anything outside the copied
// tree maps to itself.
using copy_remap = std::function<tracked*(tracked*)>;

struct field_desc {
    std::string name;
    bool is_reference = false;  // set after the whole tree exists
    // Sets the field from its attribute text; false with a reason on bad text.
    std::function<bool(component&, std::string_view text, const path_resolver&, std::string& error)> set;
    // Copies the field from one component to another of the same type (instantiating a tree).
    std::function<void(const component& from, component& to, const copy_remap&)> copy;
};

struct component_type {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<component>()> make;
    std::vector<field_desc> fields;
    const field_desc* field(std::string_view field_name) const;
};

namespace detail {
bool parse_bool(std::string_view text, bool& out);
bool parse_float(std::string_view text, float& out);
bool parse_floats(std::string_view text, float* out, int count);
std::vector<std::string_view> split_list(std::string_view text);

template <class V>
bool parse_value(std::string_view text, V& out, std::string& error) {
    if constexpr (std::is_same_v<V, bool>) {
        if (parse_bool(text, out)) return true;
        error = "expected true or false";
        return false;
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(declared_enum<V>, "an enum read from a file declares its values (enum_values.h)");
        std::underlying_type_t<V> raw{};
        if (!parse_number(text, raw, error)) return false;
        if (enum_from_number(raw, out)) return true;
        error = std::string(text) + " is not a " + std::string(declared_values(V{}).name);
        return false;
    } else if constexpr (std::is_arithmetic_v<V>) {
        return parse_number(text, out, error);
    } else if constexpr (std::is_same_v<V, std::string>) {
        out = std::string(text);
        return true;
    } else if constexpr (std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> ||
                         std::is_same_v<V, glm::vec4>) {
        if (parse_floats(text, &out[0], V::length())) return true;
        error = "expected " + std::to_string(V::length()) + " finite numbers";
        return false;
    } else {
        static_assert(sizeof(V) == 0, "no prefab text form for this field type");
    }
}

template <class>
struct is_weak : std::false_type {};
template <class U>
struct is_weak<weak<U>> : std::true_type {
    using target = U;
};
template <class>
struct is_vector : std::false_type {};
template <class U>
struct is_vector<std::vector<U>> : std::true_type {
    using item = U;
};

// A reference field: weak<object> is the object at the path; weak<C> is its component C.
template <class U>
weak<U> remap_reference(const weak<U>& original, const copy_remap& remap) {
    U* target = original.get();
    return target ? weak<U>(static_cast<U*>(remap(target))) : weak<U>();
}

template <class U>
bool resolve_reference(std::string_view path, const path_resolver& resolve, weak<U>& out,
                       std::string& error) {
    object* target = resolve(path);
    if (!target) {
        error = "no object at path '" + std::string(path) + "'";
        return false;
    }
    if constexpr (std::is_same_v<U, object>) {
        out = target;
    } else {
        U* c = target->get_component<U>();
        if (!c) {
            error = "object '" + std::string(path) + "' has no component of the field's type";
            return false;
        }
        out = c;
    }
    return true;
}
}  // namespace detail

template <class T>
class fields {
public:
    explicit fields(std::vector<field_desc>& out) : m_out(out) {}

    template <class V>
    fields& operator()(std::string name, V T::*member) {
        field_desc d;
        d.name = std::move(name);
        if constexpr (detail::is_weak<V>::value) {
            d.is_reference = true;
            d.set = [member](component& c, std::string_view text, const path_resolver& r, std::string& err) {
                return detail::resolve_reference(text, r, static_cast<T&>(c).*member, err);
            };
            d.copy = [member](const component& from, component& to, const copy_remap& remap) {
                static_cast<T&>(to).*member =
                    detail::remap_reference(static_cast<const T&>(from).*member, remap);
            };
        } else if constexpr (detail::is_vector<V>::value) {
            using item = typename detail::is_vector<V>::item;
            d.is_reference = detail::is_weak<item>::value;
            d.set = [member](component& c, std::string_view text, const path_resolver& r, std::string& err) {
                V values;
                for (auto piece : detail::split_list(text)) {
                    item v{};
                    bool ok;
                    if constexpr (detail::is_weak<item>::value)
                        ok = detail::resolve_reference(piece, r, v, err);
                    else
                        ok = detail::parse_value(piece, v, err);
                    if (!ok) return false;
                    values.push_back(std::move(v));
                }
                static_cast<T&>(c).*member = std::move(values);
                return true;
            };
            d.copy = [member](const component& from, component& to, const copy_remap& remap) {
                if constexpr (detail::is_weak<item>::value) {
                    V values;
                    for (const auto& v : static_cast<const T&>(from).*member)
                        values.push_back(detail::remap_reference(v, remap));
                    static_cast<T&>(to).*member = std::move(values);
                } else {
                    static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
                }
            };
        } else {
            d.set = [member](component& c, std::string_view text, const path_resolver&, std::string& err) {
                return detail::parse_value(text, static_cast<T&>(c).*member, err);
            };
            d.copy = [member](const component& from, component& to, const copy_remap&) {
                static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
            };
        }
        m_out.push_back(std::move(d));
        return *this;
    }

    // A value field read through a getter and written through a setter, also when copied.
    template <std::invocable<const T&> Getter, class Setter>
    fields& operator()(std::string name, Getter getter, Setter setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        static_assert(!detail::is_weak<V>::value && !detail::is_vector<V>::value,
                      "reference and list fields are members");
        field_desc d;
        d.name = std::move(name);
        d.set = [setter](component& c, std::string_view text, const path_resolver&, std::string& err) {
            V value{};
            if (!detail::parse_value(text, value, err)) return false;
            std::invoke(setter, static_cast<T&>(c), std::move(value));
            return true;
        };
        d.copy = [getter, setter](const component& from, component& to, const copy_remap&) {
            std::invoke(setter, static_cast<T&>(to), std::invoke(getter, static_cast<const T&>(from)));
        };
        m_out.push_back(std::move(d));
        return *this;
    }

private:
    std::vector<field_desc>& m_out;
};

class component_registry {
public:
    static component_registry& global();
    void add(component_type type);
    const component_type* find(std::string_view name) const;
    // The registered type of a live component, or null when its type was never registered.
    const component_type* type_of(const component& c) const;

private:
    std::unordered_map<std::string, component_type> m_types;
    std::unordered_map<std::type_index, std::string> m_names;
};

template <class T>
struct register_component {
    explicit register_component(const char* name) {
        component_type type;
        type.name = name;
        type.type = typeid(T);
        type.make = [] { return make_component<T>(); };
        if constexpr (requires(fields<T> & f) { T::describe(f); }) {
            fields<T> f(type.fields);
            T::describe(f);
        }
        component_registry::global().add(std::move(type));
    }
};

}  // namespace engine
