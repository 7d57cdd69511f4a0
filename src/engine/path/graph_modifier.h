#pragma once
// Base of components that change the path graph (obstacles that move or switch). The hooks
// below are the ones to override: the base owns awake and on_disable to call them.
#include "engine/core/component.h"

namespace engine {

class graph_modifier : public component {
public:
    // When the component first exists on an active object.
    virtual void on_created() {}
    // When it stops being active and enabled (also before it is destroyed).
    virtual void on_disabled() {}
    // After every scan of the world's path finder, while it still reports scanning.
    virtual void on_post_scan() {}

    void awake() final { on_created(); }
    void on_disable() final { on_disabled(); }
};

}  // namespace engine
