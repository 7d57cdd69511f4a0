#pragma once
// A material as state a window backend reads: a shader name, a colour, a main texture laid on
// with a scale and offset, and named float properties. Material assets are XML files under
// "material/":
//   <material shader="unit" color="1 1 1 1" texture="texture/hero" texture_scale="1 1"
//             texture_offset="0 0">
//     <float name="_bright" value="0"/>     0 to 1: how far the surface is drawn white
//     <float name="_alpha" value="0"/>      0 to 1: how far it has faded out (0 shown)
//   </material>
// Renderers share materials by name through the world's material library, so changing a shared
// material changes everything drawn with it; a renderer's own copies change only that renderer.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class world;

class material {
public:
    std::string m_shader;
    glm::vec4 m_color{1.0f};
    std::string m_main_texture;  // asset path of a PNG texture; empty: none
    // Repeats of the main texture across the surface, and where it starts, in texture units.
    glm::vec2 m_main_texture_scale{1.0f};
    glm::vec2 m_main_texture_offset{0.0f};

    bool has_float(std::string_view name) const;
    // 0 when the material has no such property.
    float get_float(std::string_view name) const;
    // Adds the property when the material lacks it.
    void set_float(std::string_view name, float value);
    const std::vector<std::pair<std::string, float>>& floats() const { return m_floats; }

private:
    std::vector<std::pair<std::string, float>> m_floats;  // a handful each: a list beats a map
};

struct material_load_result {
    std::shared_ptr<material> loaded;
    std::string error;  // names the file and the line
    bool ok() const { return error.empty(); }
};
// Reads a material asset's text; `source_name` names it in errors.
material_load_result parse_material(std::string_view xml_text, std::string_view source_name);

// The world's shared materials (a world service), one per name for the world's life.
class material_library {
public:
    explicit material_library(world& w) : m_world(w) {}
    // The material of that name: read from the asset of that path the first time it is asked
    // for, or made with default settings when there is no such asset or it is damaged (logged).
    const std::shared_ptr<material>& shared(std::string_view name);
    // The material of that name when one was made, else null.
    material* find(std::string_view name) const;

private:
    struct name_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    world& m_world;
    std::unordered_map<std::string, std::shared_ptr<material>, name_hash, std::equal_to<>> m_materials;
};

}  // namespace engine
