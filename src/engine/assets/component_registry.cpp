/*
 * Looks up component types by name or by live component, and parses attribute text for the field
 * setters in the header. add fills two maps, C++ type to name and name to description; type_of
 * goes through both.
 */
#include "engine/assets/component_registry.h"

#include <cstdlib>

namespace engine {

const field_desc* component_type::field(std::string_view field_name) const {
    for (const auto& f : fields)
        if (f.name == field_name) return &f;
    return nullptr;
}

component_registry& component_registry::global() {
    // Built on first use, so registrations made by static objects in other source files work in
    // whatever order those are initialised.
    static component_registry registry;
    return registry;
}

void component_registry::add(component_type type) {
    // Copied first because type is moved from below while both maps need the name.
    std::string name = type.name;
    m_names.insert_or_assign(type.type, name);
    m_types.insert_or_assign(std::move(name), std::move(type));
}

const component_type* component_registry::type_of(const component& c) const {
    auto it = m_names.find(typeid(c));
    return it == m_names.end() ? nullptr : find(it->second);
}

const component_type* component_registry::find(std::string_view name) const {
    auto it = m_types.find(std::string(name));
    return it == m_types.end() ? nullptr : &it->second;
}

namespace detail {

bool parse_bool(std::string_view text, bool& out) {
    if (text == "true" || text == "True" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "False" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

bool parse_float(std::string_view text, float& out) {
    std::string error;
    return parse_number(text, out, error);
}

bool parse_floats(std::string_view text, float* out, int count) {
    int n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
        if (i >= text.size()) break;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != ',') ++j;
        // The count is checked before parsing, so a surplus number fails instead of writing past
        // out. "1 2" for three fails at the end, with out[0] and out[1] already set.
        if (n >= count || !parse_float(text.substr(i, j - i), out[n])) return false;
        ++n;
        i = j;
    }
    return n == count;
}

std::vector<std::string_view> split_list(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // Empty pieces are dropped: "a;;b;" gives "a" and "b". The views point into text, which must
    // outlive them.
    while (start <= text.size()) {
        const auto end = text.find(';', start);
        const auto piece =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!piece.empty()) out.push_back(piece);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace detail
}  // namespace engine
