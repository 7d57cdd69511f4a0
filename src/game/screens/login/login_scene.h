#pragma once
// The login screen's backdrop: on screens wider than 16:9 it grows by the ratio, so no edge shows.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class login_scene : public engine::component {
public:
    static void describe(engine::fields<login_scene>& f) { f("m_back", &login_scene::m_back); }
    void start() override;

    engine::weak<engine::object> m_back;
};

}  // namespace game
