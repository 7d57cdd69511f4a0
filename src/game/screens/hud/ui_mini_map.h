#pragma once
// The HUD's mini map: the map builder's picture of the map in "map", with markers projected
// into it: the hero (with view and facing arrows) every frame, every living unit every 0.25 s
// (pooled, never destroyed), and from the bus the beans not yet taken and the camp's markers.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/message.h"

namespace engine {
class object;
class raw_image;
class rect;
}  // namespace engine

namespace game {

class ui_mini_map : public engine::component, public IMessage {
public:
    static void describe(engine::fields<ui_mini_map>& f) {
        f("m_home_tag", &ui_mini_map::m_home_tag)("m_born_tag", &ui_mini_map::m_born_tag)(
            "m_shop_tag", &ui_mini_map::m_shop_tag)("m_bean_tag", &ui_mini_map::m_bean_tag);
    }

    engine::weak<engine::rect> m_player_tag;
    engine::weak<engine::rect> m_player_cam;
    engine::weak<engine::rect> m_player_lookat;
    engine::weak<engine::raw_image> m_map;
    engine::weak<engine::rect> m_home_tag;
    engine::weak<engine::rect> m_born_tag;
    engine::weak<engine::rect> m_shop_tag;
    engine::weak<engine::object> m_bean_tag;
    std::vector<engine::weak<engine::rect>> m_boss;
    std::vector<engine::weak<engine::rect>> m_units;
    std::vector<engine::weak<engine::rect>> m_beans;

    // A map position inside the "map" rectangle; passed through unchanged on a map of no width.
    glm::vec3 get_2d_pos(glm::vec3 pos) const;
    // A marker of type 2 (boss), 1 (friend) or 0 (enemy), switched on: a pooled one that is off,
    // or a new copy of its template.
    engine::rect* get_tag(int type);
    void updata_map();
    void home_tag();
    void update_beans();
    engine::rect* get_bean_tag(int No);
    void clear_home();
    // Copies the map builder's picture into "map".
    void draw_map();

    void message(s_message& msg) override;
    void start() override;
    void update() override;
    void on_destroy() override;

private:
    void place(engine::rect& marker, glm::vec3 pos) const;
    // Per marker type, where the redraw's search for a free pooled marker goes on: every marker
    // of the type before it is handed out, so a crowd's redraw stays linear in the crowd.
    std::array<std::size_t, 3> m_free_from{};

    void add_camp_tag(const engine::weak<engine::rect>& tag, const char* parent, glm::vec3 pos);
};

}  // namespace game
