/*
 * Fills one shared popup from several kinds of table row and switches it on. The init overloads
 * differ in the row they read, the glow, the sound and what they do with m_type; all of them end
 * in show(), which writes the children and remembers the icon. close() later uses the remembered
 * m_type and m_icon to decide whether an icon flies off and which picture it carries.
 */
#include "game/screens/popups/ui_get_tip.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/data/tables/items.h"
#include "game/data/tables/shop.h"
#include "game/data/tables/units.h"
#include "game/profile/item.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_get_tip> registration{"ui_get_tip"};

namespace {
constexpr std::int32_t item_sound = 24;
constexpr std::int32_t skill_sound = 44;
constexpr std::int32_t rune_sound = 56;
}  // namespace

void ui_get_tip::start() {
    if (auto* b = child_widget<engine::button>(owner(), "button"))
        b->on_click().add(*this, [this] { close(); });
}

// name_id and des_id are language keys, looked up here, while the title arrives as finished text.
void ui_get_tip::show(bool glow, const std::string& title, const std::string& icon,
                      const std::string& name_id, const std::string& des_id, std::int32_t sound) {
    const game_data& data = game_data::instance();
    m_icon = icon;
    if (engine::object* shine = owner().find("shine_0")) shine->set_active(glow);
    set_child_text(owner(), "image/title", title);
    if (auto* picture = child_widget<engine::image>(owner(), "icon")) picture->set_sprite(icon);
    // An empty key writes an empty text, so the name from the previous opening does not stay on
    // the reused popup.
    set_child_text(owner(), "name", name_id.empty() ? "" : data.get_t_language(name_id));
    set_child_text(owner(), "des", des_id.empty() ? "" : data.get_t_language(des_id));
    owner().set_active(true);
    if (sys* root = sys::instance(); root && sound != 0) root->play_sound(sound);
}

void ui_get_tip::init(const std::string& title, const std::shared_ptr<item>& citem,
                      const std::string& target) {
    // A null item, or one without a table row, still opens the popup, with a blank icon and blank
    // texts.
    const s_t_item* row = citem ? citem->m_t_item : nullptr;
    m_type = target;
    show(true, title, row ? row->m_icon : "", row ? row->m_name : "", row ? row->m_des : "", item_sound);
}

void ui_get_tip::init(const std::string& title, const std::shared_ptr<skill>& cskill) {
    const s_t_skill* row = cskill ? cskill->m_t_skill() : nullptr;
    show(false, title, row ? row->m_icon : "", row ? row->m_name : "", row ? row->m_des : "", skill_sound);
}

void ui_get_tip::init(const std::string& title, const s_t_gune& cgune) {
    show(false, title, cgune.m_icon, cgune.m_name, cgune.m_des, rune_sound);
}

void ui_get_tip::init(const std::string& title, const s_t_build& cbuild) {
    m_type = "build";
    // Sound 0 makes show() skip the sound, so a building appears silently.
    show(false, title, cbuild.m_icon, cbuild.m_name, cbuild.m_des, 0);
}

void ui_get_tip::init(const s_t_first_unlock& unlock) {
    const game_data& data = game_data::instance();
    // With no target left from an earlier opening, closing a first unlock just hides the popup.
    m_type.clear();
    const auto type = static_cast<e_first_unlock_type>(unlock.m_type);
    if (type == e_first_unlock_type::Forge || type == e_first_unlock_type::Create) {
        const s_t_item* row = data.get_t_item(unlock.m_item_id);
        show(true, data.get_t_language("t_localization_280"), row ? row->m_icon : "", row ? row->m_name : "",
             row ? row->m_des : "", item_sound);
    } else if (type == e_first_unlock_type::Goblin) {
        // The same m_item_id field is a key into the goblin table here and into the item table in
        // the branch above, so the type must be tested before the lookup.
        const s_t_goblins* row = data.get_t_goblins(unlock.m_item_id);
        show(true, data.get_t_language("t_localization_281"), row ? row->m_icon_path : "",
             row ? row->m_name : "", row ? row->m_des : "", item_sound);
    } else {
        // Other unlock types still get the glow and the sound, but a blank title, icon and texts.
        show(true, "", "", "", "", item_sound);
    }
}

void ui_get_tip::close() {
    owner().set_active(false);
    // An empty m_type means there is nowhere to fly to, so closing ends here.
    if (m_type.empty()) return;
    sys* root = sys::instance();
    engine::object* icon = owner().find("icon");
    if (root && icon) root->show_get_effect(icon->get_transform().position(), m_type, m_icon);
}

}  // namespace game
