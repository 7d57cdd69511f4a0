/*
 * Draws an item in two layers. init binds the item and sets what stays fixed for it, the picture
 * and the fragment mark; restart, which init also calls, redraws status, count, colours and
 * equipment marks, so a pooled icon taken back for the same item needs only restart. The item is
 * held strongly in m_item while shown and weakly in m_pooled while pooled, and bound() answers
 * from whichever applies. Children are looked up by path, and a missing one is skipped.
 */
#include "game/screens/icons/ui_item_icon.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/data/tables/items.h"
#include "game/profile/item.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_item_icon> registration{"ui_item_icon"};

namespace {

constexpr glm::vec4 white{1.0f};
constexpr glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 resonance_green{13.0f / 255.0f, 1.0f, 0.0f, 1.0f};
constexpr std::size_t star_count = 5;

constexpr std::int32_t quality_colours = 4;  // rows "item_quality_color_1" to "_4"

// Quality 0 and 1 both take the first colour; a quality past the colour rows takes the last, logged
// (indexing past them would read beyond the list).
glm::vec4 quality_color(const item& it) {
    const std::int32_t written = it.m_t_item ? it.m_t_item->m_quality : 1;
    // An item without a row counts as quality 1, so this branch is entered only when the row
    // exists and its id can be read.
    if (written > quality_colours)
        engine::log::error("ui_item_icon: item " + std::to_string(it.m_t_item->m_id) + " has quality " +
                           std::to_string(written) + ", past the colour rows; the last colour is used");
    // Quality 0 gives "item_quality_color_1", 3 gives "_3" and 7 gives "_4".
    const std::string name = "item_quality_color_" + std::to_string(std::clamp(written, 1, quality_colours));
    if (const s_t_color* row = game_data::instance().get_t_color(name)) return row->get_color();
    engine::log::error("ui_item_icon: no colour row " + name);
    return white;
}

void set_text(engine::object& icon, const char* path, const std::string& words, glm::vec4 colour) {
    if (auto* t = child_widget<engine::text>(icon, path)) {
        t->set_text(words);
        t->set_color(colour);
    }
}

}  // namespace

void ui_item_icon::init(std::shared_ptr<item> citem) {
    m_item = std::move(citem);
    // Forgets the item of an earlier pooling, so bound() cannot fall back to it when the new item
    // is null.
    m_pooled.reset();
    if (auto* picture = child_widget<engine::image>(owner(), "icon"))
        picture->set_sprite(m_item && m_item->m_t_item ? m_item->m_t_item->m_icon : std::string());
    set_fragment();
    restart();
}

void ui_item_icon::set_fragment() {
    const bool fragment = m_item && m_item->m_t_item && m_item->type() == e_item_type::e_item_fragment;
    show_child("fragment", fragment);
    if (!fragment) return;
    const std::int32_t quality = m_item->m_t_item->m_quality;
    // Quality 1 or 2 gives index 0 and quality 3 gives 1. With three marks, quality 6 asks for
    // index 4, is logged and takes index 2.
    const std::size_t wanted = static_cast<std::size_t>(std::max(quality - 2, 0));
    // Must come before the `size() - 1` below, which on an empty list would wrap round to a huge
    // index.
    if (m_fragments.empty()) {
        engine::log::error("ui_item_icon: no fragment marks");
        return;
    }
    // Past the marks the last is used, logged, rather than reading beyond the list.
    if (wanted >= m_fragments.size())
        engine::log::error("ui_item_icon: item " + std::to_string(m_item->m_t_item->m_id) + " has quality " +
                           std::to_string(quality) + ", past the fragment marks; the last mark is used");
    if (auto* mark = child_widget<engine::image>(owner(), "fragment"))
        mark->set_sprite(m_fragments[std::min(wanted, m_fragments.size() - 1)]);
}

void ui_item_icon::restart() {
    // SetStatus turns the picture white, so it has to run before SetColor, which may grey it for
    // unidentified equipment.
    SetStatus();
    SetNum(m_item ? m_item->m_num : 0);
    SetColor();
    SetEquip();
    set_unavailable(false);
    set_lock(false);
    set_create(false);
}

void ui_item_icon::release_item() {
    // The weak hold is taken from the strong one, so this order matters: after the reset there
    // would be nothing to remember.
    m_pooled = m_item;
    m_item.reset();
}

void ui_item_icon::show_child(const char* path, bool shown) {
    if (engine::object* child = owner().find(path)) child->set_active(shown);
}

void ui_item_icon::set_frame(bool frame) { show_child("frame", frame); }
void ui_item_icon::set_unavailable(bool unavailable) { show_child("icon_ex", unavailable); }
void ui_item_icon::set_lock(bool islock) { show_child("lock", islock); }
void ui_item_icon::set_create(bool canCreate) { show_child("create", canCreate); }

void ui_item_icon::SetStatus() {
    if (engine::object* picture = owner().find("icon"))
        if (auto* i = picture->get_component<engine::image>()) i->set_color(white);
    show_child("selected", false);
    show_child("equiped", false);
}

void ui_item_icon::SetNum(std::int32_t num) {
    set_child_text(owner(), "num", num < 2 ? std::string() : std::to_string(num));
}

void ui_item_icon::SetNum(std::int32_t has, std::int32_t need) {
    // Having exactly enough counts as met: 3/3 is white, 2/3 is red.
    set_text(owner(), "num", std::to_string(has) + "/" + std::to_string(need), has < need ? red : white);
}

void ui_item_icon::SetColor() {
    if (!m_item) return;
    // Equipment stays grey until it is identified; other items keep the white from SetStatus.
    if (m_item->m_equip)
        if (engine::object* picture = owner().find("icon"))
            if (auto* i = picture->get_component<engine::image>()) i->set_color(m_item->is_identify() ? white : grey);
    const glm::vec4 colour = quality_color(*m_item);
    for (const char* path : {"frame", "back"})
        if (engine::object* tinted = owner().find(path))
            if (auto* i = tinted->get_component<engine::image>()) i->set_color(colour);
}

void ui_item_icon::SetEquip() {
    // Anything but equipment leaves here with its level, stars and seal untouched.
    if (!m_item || !m_item->m_equip || m_item->type() != e_item_type::e_item_equip) return;
    const equip& e = *m_item->m_equip;
    show_child("level", true);
    // Level 1 writes no text further down, so an older number has to be cleared here.
    set_child_text(owner(), "level", std::string());
    // With m_star at 3, children 0 to 2 go on and 3 and 4 go off; children past the fifth are not
    // touched.
    if (e.m_star >= 1)
        if (engine::object* stars = owner().find("stars"))
            for (std::size_t i = 0; i < stars->children().size() && i < star_count; ++i)
                stars->children()[i]->set_active(static_cast<std::int32_t>(i) < e.m_star);
    // The text is one less than the level: level 4 reads "+3".
    if (const std::int32_t level = e.m_level(); level > 1)
        set_text(owner(), "level", "+" + std::to_string(level - 1), e.m_resonance ? resonance_green : white);
    show_child("seal", !m_item->is_identify());
}

}  // namespace game
