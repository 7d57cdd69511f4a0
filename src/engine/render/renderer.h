#pragma once
// Base of the components that draw something: a material per slot, named in the world's
// material library, and how the drawing takes part in shadows.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_values.h"

namespace engine {

class material;

enum class shadow_casting { off = 0, on = 1, two_sided = 2, shadows_only = 3 };
constexpr enum_values<shadow_casting, 4> declared_values(shadow_casting) {
    return {
        "shadow_casting",
        {shadow_casting::off, shadow_casting::on, shadow_casting::two_sided, shadow_casting::shadows_only}};
}

class renderer : public component {
public:
    // The slots' materials: the library's materials named by m_materials, looked up when first
    // read, until set_shared_materials or materials replaces them.
    const std::vector<std::shared_ptr<material>>& shared_materials() const;
    // The material of the first slot; null when the renderer has none.
    material* shared_material() const;
    void set_shared_materials(std::vector<std::shared_ptr<material>> slots);
    // The renderer's own materials: the first time a slot is asked for this way its shared
    // material is replaced by a copy that belongs to this renderer, so changing it changes
    // nothing else. A slot already holding one of its own copies keeps it.
    const std::vector<std::shared_ptr<material>>& materials();

    template <class T>
    static void describe_common(fields<T>& f) {
        f("m_materials", static_cast<std::vector<std::string> T::*>(&T::m_materials));
        f("m_cast_shadows", static_cast<shadow_casting T::*>(&T::m_cast_shadows));
        f("m_receive_shadows", static_cast<bool T::*>(&T::m_receive_shadows));
    }

    // Editor field: material names, one per slot.
    std::vector<std::string> m_materials;
    shadow_casting m_cast_shadows = shadow_casting::on;
    bool m_receive_shadows = true;

private:
    void resolve() const;
    mutable std::vector<std::shared_ptr<material>> m_slots;
    mutable bool m_resolved = false;
    // Copies this renderer made, kept while it lives so a copy taken out of a slot can come back.
    std::vector<std::shared_ptr<material>> m_own;
};

}  // namespace engine
