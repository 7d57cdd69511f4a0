#pragma once
// A pickup lying in a map: carries one item, opens a second after it is made, tells its collector
// when the hero walks in or out of its trigger, and once chosen flies to the hero at 10 units per
// second and hands the item over. When it goes, its factory forgets it.
#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class collider;
}

namespace game {

class item;
class drop_collector;

class item_drop : public engine::component {
public:
    static void describe(engine::fields<item_drop>& f) { f("m_ui_name_root", &item_drop::m_ui_name_root); }
    static constexpr float flight_speed = 10.0f;
    static constexpr float open_delay = 1.0f;

    std::shared_ptr<item> m_item;
    engine::weak<engine::object> m_ui_name_root;  // the point the label follows (asset-set)
    engine::weak<engine::object> m_ui_name;       // the label; none without a UI root

    // The collector the pickup flies to; none while it lies.
    drop_collector* player() const;
    void set_player(drop_collector* collector);

    // Lets the trigger report the hero.
    void open();
    void update_pos() {}

    void awake() override;
    void start() override;
    void update() override;
    void on_trigger_enter(engine::component& other) override;
    void on_trigger_exit(engine::component& other) override;
    void on_destroy() override;

private:
    engine::collider* trigger() const;
    void make_label();
    engine::weak<engine::component> m_player;
};

}  // namespace game
