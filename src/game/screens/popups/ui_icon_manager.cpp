/*
 * Builds item icons from a template and recycles them through a pool of weak handles.
 * create_item_icon first looks for a pooled icon bound to the same item and builds a new one only
 * when none is found; remove_icon strips an icon of what its user added and parks it under
 * m_recover_root. An icon keeps its item while pooled, and that is what the later search matches
 * on. Callers must give an icon back only once, since remove_icon adds it to the pool without
 * looking for it there.
 */
#include "game/screens/popups/ui_icon_manager.h"

#include <algorithm>
#include <string>

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/world_instance.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "game/data/game_data.h"
#include "game/data/tables/items.h"
#include "game/profile/item.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_item_icon> icon_registration{"ui_item_icon"};
static const engine::register_component<ui_icon_manager> manager_registration{"ui_icon_manager"};

namespace {

constexpr const char* item_icon_asset = "ui/item_icon";
constexpr glm::vec2 pooled_item_size{128.0f, 128.0f};

glm::vec4 quality_color(const item& it) {
    // Quality is held within 1 to 4, and an item without a table row counts as 1: quality 7 reads
    // "item_quality_color_4" and quality 0 reads "item_quality_color_1". A missing colour row
    // gives white.
    const std::int32_t quality = std::clamp(it.m_t_item ? it.m_t_item->m_quality : 1, 1, 4);
    const s_t_color* row = game_data::instance().get_t_color("item_quality_color_" + std::to_string(quality));
    return row ? row->get_color() : glm::vec4(1.0f);
}

}  // namespace

void ui_item_icon::init(std::shared_ptr<item> citem) {
    m_item = std::move(citem);
    if (auto* picture = child_widget<engine::image>(owner(), "icon"))
        picture->set_sprite(m_item && m_item->m_t_item ? m_item->m_t_item->m_icon : std::string());
    restart();
}

void ui_item_icon::restart() {
    // No item counts as 0, which SetNum shows as an empty text.
    SetNum(m_item ? m_item->m_num : 0);
    SetColor();
}

void ui_item_icon::set_frame(bool frame) {
    if (engine::object* f = owner().find("frame")) f->set_active(frame);
}

void ui_item_icon::SetNum(std::int32_t num) { set_child_text(owner(), "num", num < 2 ? std::string() : std::to_string(num)); }

void ui_item_icon::SetColor() {
    // Without an item the frame and back keep the tint they have.
    if (!m_item) return;
    const glm::vec4 colour = quality_color(*m_item);
    for (const char* path : {"frame", "back"})
        if (auto* tinted = child_widget<engine::image>(owner(), path)) tinted->set_color(colour);
}

ui_icon_manager* ui_icon_manager::instance() { return engine::world_instance<ui_icon_manager>::get(); }

void ui_icon_manager::awake() {
    if (!engine::world_instance<ui_icon_manager>::claim(get_world(), *this))
        engine::log::error("ui_icon_manager: a second icon manager is ignored");
}

engine::object* ui_icon_manager::create_item_icon(const std::shared_ptr<item>& citem, bool frame) {
    // Icons destroyed while pooled leave empty handles, which must go before the search below
    // because it reads through each handle.
    std::erase_if(m_item_recover, [](const auto& icon) { return !icon; });
    // The comparison is between pointers, so two separate stacks of the same kind of item do not
    // share an icon.
    const auto reused = std::find_if(m_item_recover.begin(), m_item_recover.end(),
                                     [&](const auto& icon) { return icon->m_item == citem; });
    if (reused != m_item_recover.end()) {
        ui_item_icon* icon = reused->get();
        m_item_recover.erase(reused);
        icon->owner().set_active(true);
        // The item's count may have changed while the icon was pooled. The picture needs no
        // redraw, as the item is the same one.
        icon->restart();
        icon->set_frame(frame);
        return &icon->owner();
    }
    const std::optional<engine::asset> text = game_data::instance().get_asset_res(item_icon_asset);
    const engine::prefab_result built =
        text ? engine::build_prefab(get_world(), text->bytes, item_icon_asset) : engine::prefab_result{};
    engine::object* made = built.root();
    ui_item_icon* icon = made ? made->get_component<ui_item_icon>() : nullptr;
    if (!icon) {
        engine::log::error(std::string("uiNameError ") + item_icon_asset + (built.error.empty() ? "" : ": " + built.error));
        // A template that built but carries no ui_item_icon is destroyed again, so no stray object
        // stays in the world.
        if (made) get_world().destroy(*made);
        return nullptr;
    }
    icon->init(citem);
    icon->set_frame(frame);
    return made;
}

void ui_icon_manager::remove_icon(engine::object& icon_object) {
    auto* icon = icon_object.get_component<ui_item_icon>();
    if (!icon) return;
    // The user may have resized the icon, so it goes back to 128 by 128 for the next one.
    if (auto* r = icon_object.get_component<engine::rect>()) r->set_size_delta(pooled_item_size);
    m_item_recover.emplace_back(icon);
    // Without this, the next user's click action would be added to the previous user's.
    if (auto* b = icon_object.get_component<engine::button>()) b->on_click().clear();
    icon_object.set_active(false);
    icon_object.set_parent(m_recover_root.get());
}

void ui_icon_manager::remove_child_icon(engine::object& root) {
    // The icons are collected before the first is removed, because remove_icon switches objects
    // off and moves them to another parent, which would change the tree during the walk. Inactive
    // objects are passed over, and remove_icon ignores those that have a rect but no ui_item_icon.
    std::vector<engine::object*> icons;
    for (engine::rect* r : root.get_components_in_children<engine::rect>())
        if (r->owner().active_in_hierarchy()) icons.push_back(&r->owner());
    for (engine::object* o : icons) remove_icon(*o);
}

}  // namespace game
