#pragma once
// The values an enum read from a file may take, declared beside the enum:
//   constexpr engine::enum_values<fill_method, 2> declared_values(fill_method) {
//       return {"fill_method", {fill_method::none, fill_method::horizontal}};
//   }
// Found by argument-dependent lookup, so the declaration sits in the enum's own namespace.
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E, std::size_t N>
struct enum_values {
    std::string_view name;
    std::array<E, N> values;
};

template <class E>
concept declared_enum = std::is_enum_v<E> && requires(E e) {
    declared_values(e);
};

// The declared value whose number is `raw`; false when none is.
template <declared_enum E>
constexpr bool enum_from_number(std::underlying_type_t<E> raw, E& out) {
    for (E v : declared_values(E{}).values)
        if (static_cast<std::underlying_type_t<E>>(v) == raw) {
            out = v;
            return true;
        }
    return false;
}

}  // namespace engine
