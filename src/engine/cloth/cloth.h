#pragma once
// Cloth as state a simulation backend reads: the bones (transforms) it moves, the colliders it
// is kept out of, and whether it is initialised and running. By default it builds and runs when
// it starts; a piece dressed onto another skeleton switches that off, points its transforms at
// that skeleton's bones by name, and builds itself.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class cloth_collider;
class object;

// Bones of a skeleton by name.
using bone_map = std::unordered_map<std::string, weak<object>>;

class cloth : public component {
public:
    static void describe(fields<cloth>& f);

    // Adds a collider once (a second add of the same one changes nothing); null is ignored.
    void add_collider(cloth_collider* c);
    const std::vector<weak<cloth_collider>>& colliders() const { return m_colliders; }
    const std::vector<weak<object>>& transforms() const { return m_transforms; }

    // Takes the cloth's set-up as it stands; building needs it.
    void initialize() { m_initialized = true; }
    bool initialized() const { return m_initialized; }
    bool auto_build() const { return m_auto_build; }
    void set_auto_build(bool on) { m_auto_build = on; }
    // Each transform whose name the map holds becomes the map's bone; the others stay.
    void replace_transforms(const bone_map& bones);
    // Initialises when needed and starts the simulation. Transforms already gone are logged.
    void build_and_run();
    bool running() const { return m_running; }

    void start() override;

    // Editor fields: the simulated bones and the colliders.
    std::vector<weak<object>> m_transforms;
    std::vector<weak<cloth_collider>> m_colliders;
    bool m_auto_build = true;

private:
    bool m_initialized = false;
    bool m_running = false;
};

}  // namespace engine
