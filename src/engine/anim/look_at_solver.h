#pragma once
// Turns a model's head toward a target object. State only for now: the target and how much of
// the turn the head takes (0 none, 1 all of it); the skinned-mesh backend reads them to pose
// the bones.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

class look_at_solver : public component {
public:
    // The object looked at; null when unset or gone.
    object* target() const { return m_target.get(); }
    void set_target(object* target) { m_target = target; }
    float head_weight() const { return m_head_weight; }
    // Clamped to [0, 1]; a value that is not a number leaves the weight as it was.
    void set_head_weight(float weight);

    // A weight set in a prefab file follows the same rule.
    void awake() override { set_head_weight(m_head_weight); }

    static void describe(fields<look_at_solver>& f);

private:
    weak<object> m_target;
    float m_head_weight = 1.0f;
};

}  // namespace engine
