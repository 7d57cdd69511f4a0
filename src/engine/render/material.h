#pragma once
// A material as state a window backend reads: for now how its main texture is laid on.
// Renderers share materials by name through the world's material library, so changing a shared
// material changes everything drawn with it.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class material {
public:
    // Repeats of the main texture across the surface, and where it starts, in texture units.
    glm::vec2 m_main_texture_scale{1.0f};
    glm::vec2 m_main_texture_offset{0.0f};
};

// The world's shared materials (a world service), one per name for the world's life.
class material_library {
public:
    // The material of that name, made with default settings the first time it is asked for.
    material& shared(std::string_view name);
    // The material of that name when one was made, else null.
    material* find(std::string_view name) const;

private:
    struct name_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Held by pointer so a material stays where it is as the library grows.
    std::unordered_map<std::string, std::unique_ptr<material>, name_hash, std::equal_to<>> m_materials;
};

}  // namespace engine
