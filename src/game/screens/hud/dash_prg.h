#pragma once
// The dodge gauge beside the hero: the charges of the hero's dodge skill as a fill. It appears
// while a charge is spent and flashes while none is left; its button asks for a dodge.
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class camera;
class image;
class object;
class rect;
}  // namespace engine

namespace game {

class skill;

class dash_prg : public engine::component {
public:
    static void describe(engine::fields<dash_prg>& f);

    glm::vec2 m_dis{0.0f};  // world offset from the hero
    engine::weak<engine::object> m_root;
    engine::weak<engine::image> m_prg;
    engine::weak<engine::image> m_circle;

    std::shared_ptr<skill> m_dash;
    engine::weak<engine::camera> m_main_cam;
    engine::weak<engine::rect> m_canvasTrans;
    bool m_tip = false;
    bool m_show = false;

    void dash();
    void reset();
    void pos();
    void tip(bool show);
    void show(bool status);
    void start() override;
    void update() override;
};

}  // namespace game
