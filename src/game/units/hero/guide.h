#pragma once
// A marker of the hero's guide trail: lives until the hero passes it, its target goes, or its
// time runs out.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class guide : public engine::component {
public:
    static void describe(engine::fields<guide>& f) { f("time", &guide::time); }

    float time = 10.0f;  // seconds the marker lives (asset-set)
    float distance = 0.0f;  // from the target
    engine::weak<engine::object> target;

    void Init(engine::object* target_object, float distance_from_target);
    void update() override;
};

}  // namespace game
