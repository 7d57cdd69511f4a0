#pragma once
// Icons made from their template assets and pooled: a list that is redrawn gives its icons back
// and takes them again, an icon coming back only for the very object it showed. A pooled item
// or skill icon whose object is gone is destroyed the next time icons of its kind are asked for,
// so a list that makes new items at every redraw (the quick bar's display items) does not grow
// the pool.
#include <memory>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/screens/icons/ui_gune_icon.h"
#include "game/screens/icons/ui_icon_shells.h"
#include "game/screens/icons/ui_item_icon.h"
#include "game/screens/icons/ui_skill_icon.h"

namespace game {

class unit_data;

class ui_icon_manager : public engine::component {
public:
    static void describe(engine::fields<ui_icon_manager>& f) {
        f("m_recover_root", &ui_icon_manager::m_recover_root);
    }
    static ui_icon_manager* instance();

    void awake() override;
    // An icon of its object, switched on, its parent left to the caller; null (logged) without
    // the template.
    engine::object* create_item_icon(const std::shared_ptr<item>& citem, bool frame);
    engine::object* create_skill_icon(const std::shared_ptr<skill>& cskill);
    engine::object* create_stone_icon(const stone* cstone);
    engine::object* create_skill_book_icon(const s_t_skill_book* skill_book);
    // A rune row's icon counting `cunit`'s worn pieces; a pooled one is reused only for the same
    // row and then counts for `cunit`.
    engine::object* create_gune_icon(const s_t_gune* gune, const unit_data& cunit);
    // Gives one icon back to the pool; an object without an icon is left alone.
    void remove_icon(engine::object& icon);
    // Gives back every icon under `root`, `root` included, that is switched on as seen from `root`
    // (the screen holding `root` may be hidden).
    void remove_child_icon(engine::object& root);

    engine::weak<engine::object> m_recover_root;  // where pooled icons wait, switched off
    std::vector<engine::weak<ui_item_icon>> m_item_recover;
    std::vector<engine::weak<ui_skill_icon>> m_skill_recover;
    std::vector<engine::weak<ui_stone_icon>> m_stone_recover;
    std::vector<engine::weak<ui_gune_icon>> m_gune_recover;
    std::vector<engine::weak<ui_skill_book_icon>> m_skill_book_recover;

private:
    // A new icon from `asset`; null (logged) when the template or its component is missing.
    template <class Icon>
    Icon* make(const char* asset);
    // Destroys the pooled icons whose object is gone: no request can take them again.
    template <class Icon, class Gone>
    void drop_gone(std::vector<engine::weak<Icon>>& pool, Gone gone);
};

}  // namespace game
