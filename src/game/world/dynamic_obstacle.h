#pragma once
// Obstacles of the path-finding graph. dynamic_obstacle stands still and refreshes the graph
// around its colliders when it starts and whenever it is switched on or off.
// DynamicGridObstacle_ex moves: every checkTime seconds of real time it refreshes the graph
// once its collider moved or turned by more than updateError, or was switched on or off.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/path/graph_modifier.h"

namespace engine {
class collider;
class path_finder;
}  // namespace engine

namespace game {

class dynamic_obstacle : public engine::component {
public:
    static void describe(engine::fields<dynamic_obstacle>& f);

    // Set in the template; empty or with a missing entry: every collider of the object.
    std::vector<engine::weak<engine::collider>> m_colliders;

    void awake() override;
    void start() override;
    void on_enable() override;
    void on_disable() override;

private:
    void request(float delay);
};

class DynamicGridObstacle_ex : public engine::graph_modifier {
public:
    static void describe(engine::fields<DynamicGridObstacle_ex>& f);

    engine::weak<engine::collider> coll;  // set in the template
    float updateError = 1.0f;             // world units of movement that justify an update
    float checkTime = 0.2f;               // real seconds between checks
    engine::bounds prevBounds;
    glm::quat prevRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool prevEnabled = false;
    double lastCheckTime = -9999.0;

    void DoUpdateGraphs();
    static float BoundsVolume(const engine::bounds& b);

    void on_created() override;
    void on_disabled() override;
    void on_post_scan() override;
    void update() override;

private:
    bool collider_enabled() const;
};

}  // namespace game
