#pragma once
// Item icons made from the template "ui/item_icon" and pooled: a list that is redrawn gives its
// icons back and takes them again, an icon coming back only for the very item it showed.
#include <memory>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class item;

// One item icon: picture "icon", quality-tinted "frame" and "back", count "num".
class ui_item_icon : public engine::component {
public:
    // Binds the icon to `citem` and draws it.
    void init(std::shared_ptr<item> citem);
    // Draws the bound item again (count, colours).
    void restart();
    void set_frame(bool frame);
    // "num" shows `num`, or nothing below 2.
    void SetNum(std::int32_t num);
    void SetColor();

    std::shared_ptr<item> m_item;
};

class ui_icon_manager : public engine::component {
public:
    static void describe(engine::fields<ui_icon_manager>& f) {
        f("m_recover_root", &ui_icon_manager::m_recover_root);
    }
    static ui_icon_manager* instance();

    void awake() override;
    // An icon of `citem`, switched on, its parent left to the caller; null (logged) without the
    // template.
    engine::object* create_item_icon(const std::shared_ptr<item>& citem, bool frame);
    // Gives one icon back to the pool; an object without an icon is left alone.
    void remove_icon(engine::object& icon);
    // Gives back every active icon under `root`, `root` included.
    void remove_child_icon(engine::object& root);

    engine::weak<engine::object> m_recover_root;  // where pooled icons wait, switched off
    std::vector<engine::weak<ui_item_icon>> m_item_recover;
};

}  // namespace game
