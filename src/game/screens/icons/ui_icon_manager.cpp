/*
 * Hands out icons by first searching the pool of the wanted kind for one already bound to the
 * requested object, and building one from its template when none matches. remove_icon does the
 * reverse: it finds the kind by the component the object carries, stores a weak handle in that
 * pool, strips the input handlers and parks the object under the recover root. The pools hold weak
 * handles only, so a destroyed icon leaves an empty handle that is swept out before a search.
 */
#include "game/screens/icons/ui_icon_manager.h"

#include <algorithm>
#include <string>

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/world_instance.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect.h"
#include "game/data/game_data.h"
#include "game/units/core/unit_data.h"

namespace game {

static const engine::register_component<ui_icon_manager> manager_registration{"ui_icon_manager"};
static const engine::register_component<ui_stone_icon> stone_registration{"ui_stone_icon"};
static const engine::register_component<ui_skill_book_icon> book_registration{"ui_skill_book_icon"};

namespace {

constexpr glm::vec2 pooled_size{128.0f, 128.0f};
constexpr glm::vec2 pooled_gune_size{90.0f, 90.0f};
constexpr glm::vec2 pooled_book_size{140.0f, 140.0f};

// Takes the first pooled icon bound to `bound`, switched on; null when none is.
template <class Icon, class Bound>
Icon* take(std::vector<engine::weak<Icon>>& pool, Bound bound) {
    // Empty handles must go first: `bound` looks inside each icon without checking the handle.
    std::erase_if(pool, [](const auto& icon) { return !icon; });
    const auto found = std::find_if(pool.begin(), pool.end(), bound);
    if (found == pool.end()) return nullptr;
    Icon* icon = found->get();
    // Out of the pool before it is handed over, so one icon cannot serve two requests.
    pool.erase(found);
    icon->owner().set_active(true);
    return icon;
}

// Pools `icon` of kind Icon when the object carries one.
template <class Icon>
bool pool_as(engine::object& o, std::vector<engine::weak<Icon>>& pool, glm::vec2 size) {
    Icon* icon = o.get_component<Icon>();
    if (!icon) return false;
    // The last screen may have resized the icon; the next one receives it at the fixed size of its
    // kind.
    if (auto* r = o.get_component<engine::rect>()) r->set_size_delta(size);
    pool.emplace_back(icon);
    return true;
}

}  // namespace

ui_icon_manager* ui_icon_manager::instance() { return engine::world_instance<ui_icon_manager>::get(); }

void ui_icon_manager::awake() {
    if (!engine::world_instance<ui_icon_manager>::claim(get_world(), *this))
        engine::log::error("ui_icon_manager: a second icon manager is ignored");
}

template <class Icon>
Icon* ui_icon_manager::make(const char* asset) {
    const std::optional<engine::asset> text = game_data::instance().get_asset_res(asset);
    const engine::prefab_result built = text ? engine::build_prefab(get_world(), text->bytes, asset) : engine::prefab_result{};
    engine::object* made = built.root();
    Icon* icon = made ? made->get_component<Icon>() : nullptr;
    if (!icon) {
        // Reached when the asset is absent, the build gave no root, or the root lacks the
        // component. In the last case the object already exists in the world and is destroyed
        // below, so no stray is left.
        engine::log::error(std::string("uiNameError ") + asset + (built.error.empty() ? "" : ": " + built.error));
        if (made) get_world().destroy(*made);
    }
    return icon;
}

template <class Icon, class Gone>
void ui_icon_manager::drop_gone(std::vector<engine::weak<Icon>>& pool, Gone gone) {
    std::erase_if(pool, [&](const engine::weak<Icon>& icon) {
        // An empty handle has no object left to destroy, and it must not reach `gone`, which reads
        // the icon.
        if (!icon) return true;
        if (!gone(*icon)) return false;
        get_world().destroy(icon->owner());
        return true;
    });
}

engine::object* ui_icon_manager::create_item_icon(const std::shared_ptr<item>& citem, bool frame) {
    // Clearing first also means that no pooled icon with a null item remains, so a null `citem`
    // gets a new icon instead of matching one.
    drop_gone(m_item_recover, [](const ui_item_icon& i) { return !i.bound(); });
    if (ui_item_icon* icon = take(m_item_recover, [&](const auto& i) { return i->bound() == citem; })) {
        // The pooled icon gave up its hold on the item, and restart draws from that hold, so it
        // has to be restored first. Picture and fragment mark still fit, as the item is the same.
        icon->take_back(citem);
        icon->restart();
        icon->set_frame(frame);
        return &icon->owner();
    }
    ui_item_icon* icon = make<ui_item_icon>("ui/item_icon");
    if (!icon) return nullptr;
    icon->init(citem);
    icon->set_frame(frame);
    return &icon->owner();
}

engine::object* ui_icon_manager::create_skill_icon(const std::shared_ptr<skill>& cskill) {
    drop_gone(m_skill_recover, [](const ui_skill_icon& i) { return i.m_skill.expired(); });
    ui_skill_icon* icon = take(m_skill_recover, [&](const auto& i) { return i->m_skill.lock() == cskill; });
    // Only the binding is set here; the icon's own start reads it to choose the picture.
    if (!icon && (icon = make<ui_skill_icon>("ui/skill_icon"))) icon->m_skill = cskill;
    return icon ? &icon->owner() : nullptr;
}

engine::object* ui_icon_manager::create_stone_icon(const stone* cstone) {
    // Matched by address, as the icon keeps a plain pointer.
    ui_stone_icon* icon = take(m_stone_recover, [&](const auto& i) { return i->m_stone == cstone; });
    if (!icon && (icon = make<ui_stone_icon>("ui/stone_icon"))) icon->m_stone = cstone;
    return icon ? &icon->owner() : nullptr;
}

engine::object* ui_icon_manager::create_skill_book_icon(const s_t_skill_book* skill_book) {
    ui_skill_book_icon* icon = take(m_skill_book_recover, [&](const auto& i) { return i->m_skill_book == skill_book; });
    if (!icon && (icon = make<ui_skill_book_icon>("ui/skill_book_icon"))) icon->m_skill_book = skill_book;
    return icon ? &icon->owner() : nullptr;
}

engine::object* ui_icon_manager::create_gune_icon(const s_t_gune* gune, const unit_data& cunit) {
    if (ui_gune_icon* icon = take(m_gune_recover, [&](const auto& i) { return i->m_gune == gune; })) {
        // The row is the same but the unit may differ, so the count is drawn again at once. A new
        // icon, below, is drawn by its start.
        icon->m_unit = cunit.m_unit;
        icon->init();
        return &icon->owner();
    }
    ui_gune_icon* icon = make<ui_gune_icon>("ui/gune_icon");
    if (!icon) return nullptr;
    icon->m_gune = gune;
    icon->m_unit = cunit.m_unit;
    return &icon->owner();
}

void ui_icon_manager::remove_icon(engine::object& o) {
    // The first kind that matches wins and the rest are not tried. An item icon must also let go
    // of its item, or the pool would keep the item alive and drop_gone would never find it gone.
    // An object of no kind returns before anything on it changes, which remove_child_icon relies
    // on, since it passes in plain rects too.
    if (pool_as(o, m_item_recover, pooled_size))
        o.get_component<ui_item_icon>()->release_item();
    else if (!pool_as(o, m_skill_recover, pooled_size) && !pool_as(o, m_stone_recover, pooled_size) &&
             !pool_as(o, m_gune_recover, pooled_gune_size) &&
             !pool_as(o, m_skill_book_recover, pooled_book_size))
        return;
    // Otherwise a click on the reused icon would still run the previous screen's handler.
    if (auto* b = o.get_component<engine::button>()) b->on_click().clear();
    // A reused icon is made draggable again by its next screen: the last one's drag goes.
    if (auto* drag = o.get_component<engine::event_trigger>()) drag->clear();
    o.set_active(false);
    o.set_parent(m_recover_root.get());
}

void ui_icon_manager::remove_child_icon(engine::object& root) {
    // Switched on as seen from `root`: a list redrawn while its screen is hidden still gives its
    // icons back (the HUD rebuilds its slots during a loading).
    const auto shown_under_root = [&root](const engine::object& o) {
        // Climbs from the object towards `root`; one switched-off parent on the way, such as a
        // closed panel, leaves the icon where it is.
        for (const engine::object* at = &o; at && at != &root; at = at->parent())
            if (!at->active_self()) return false;
        return root.active_self();
    };
    // Collected before any is removed, because remove_icon moves objects out of the tree being
    // searched.
    std::vector<engine::object*> icons;
    for (engine::rect* r : root.get_components_in_children<engine::rect>(true))
        if (shown_under_root(r->owner())) icons.push_back(&r->owner());
    for (engine::object* o : icons) remove_icon(*o);
}

}  // namespace game
