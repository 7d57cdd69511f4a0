#pragma once
// Points a weapon or arm at a target object. State only for now: the target and how much of
// the aim is applied (0 none, 1 fully); the skinned-mesh backend reads them to pose the bones.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

class aim_solver : public component {
public:
    // The object aimed at; null when unset or gone.
    object* target() const { return m_target.get(); }
    void set_target(object* target) { m_target = target; }
    float weight() const { return m_weight; }
    // Clamped to [0, 1]; a value that is not a number leaves the weight as it was.
    void set_weight(float weight);

    // A weight set in a prefab file follows the same rule.
    void awake() override { set_weight(m_weight); }

    static void describe(fields<aim_solver>& f);

private:
    weak<object> m_target;
    float m_weight = 1.0f;
};

}  // namespace engine
