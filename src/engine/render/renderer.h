#pragma once
// Base of the components that draw something: the materials it draws with, one slot each,
// named in the world's material library.
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace engine {

class material;

class renderer : public component {
public:
    // The shared material of the first slot; null when the renderer names none.
    material* shared_material() const;

    template <class T>
    static void describe_common(fields<T>& f) {
        f("m_materials", static_cast<std::vector<std::string> T::*>(&T::m_materials));
    }

    // Editor field: material names, one per slot.
    std::vector<std::string> m_materials;
};

}  // namespace engine
