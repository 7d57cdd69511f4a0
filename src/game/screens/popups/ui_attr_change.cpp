/*
 * Presents the hero's attributes in two ways. ui_attr_change takes a snapshot, runs an action,
 * lists the attributes whose displayed value changed and then brings in their lines one per
 * update. ui_att_detailed fills a table with a row per attribute each time it is enabled. Both
 * reach the hero through hero_data() and turn values into text with ui_manager::set_atttext().
 */
#include "game/screens/popups/ui_attr_change.h"

#include <cmath>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/data/number_format.h"
#include "game/data/tables/items.h"
#include "game/profile/player.h"
#include "game/screens/popups/cell_rows.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<ui_attr_change> change_registration{"ui_attr_change"};
static const engine::register_component<ui_att_detailed> detailed_registration{"ui_att_detailed"};

namespace {

// Both ends are inclusive and are cast straight to e_unit_attribute; an attribute numbered above
// 30 is neither compared nor listed.
constexpr int first_attr = 1, last_attr = 30;
constexpr float line_step = 36.0f, row_step = 34.0f;  // pixels between lines, between rows

// Any link of the chain can be absent, so callers must expect null.
unit_data* hero_data() {
    sys* root = sys::instance();
    player* p = root ? root->m_player.get() : nullptr;
    unit_ex* hero = p ? p->m_unit.get() : nullptr;
    return hero ? hero->m_data.get() : nullptr;
}

const s_t_attr_show* display_row(e_unit_attribute attr) {
    const auto& shows = game_data::instance().m_attr_shows;
    // Attribute 1 is in row 0. A value of 0 would become -1, which wraps to a huge unsigned index,
    // fails the bounds test and gives null.
    const auto row = static_cast<std::size_t>(static_cast<int>(attr) - 1);
    return row < shows.size() ? &shows[row] : nullptr;
}

}  // namespace

// The hero is read at each change: a new hero after a map change is the one shown.
unit_data* ui_attr_change::unit() const { return hero_data(); }

// Fills only the handles that are empty. show_text() calls it too, since it may run before
// start().
void ui_attr_change::find_parts() {
    if (!m_sub) m_sub = owner().find("attr_sub");
    if (!m_root) m_root = owner().find("root");
}

void ui_attr_change::start() { find_parts(); }

void ui_attr_change::SetBeforeAttr() {
    // Cleared even when there is no hero, so values from an earlier show are never compared with a
    // later one.
    m_before_attr.clear();
    if (unit_data* u = unit())
        for (int a = first_attr; a <= last_attr; ++a)
            m_before_attr[static_cast<e_unit_attribute>(a)] = u->get_att(static_cast<e_unit_attribute>(a));
}

float ui_attr_change::get_change(e_unit_attribute attr) {
    unit_data* u = unit();
    if (!u) return 0.0f;
    const float before = m_before_attr[attr];
    const float now = u->get_att(attr);
    // Compares the texts, not the numbers: if 10.2 and 10.4 are both displayed as "10", the change
    // counts as none and no line says "+ 0".
    if (ui_manager::set_atttext(before, attr) == ui_manager::set_atttext(now, attr)) return 0.0f;
    return now - before;
}

engine::object* ui_attr_change::CreateSub(e_unit_attribute attr) {
    // Measured again when the line appears, not taken from show_text(). A change undone in the
    // meantime gives null and no line.
    const float change = get_change(attr);
    const engine::object* line_template = m_sub.get();
    engine::object* root = m_root.get();
    if (change == 0.0f || !line_template || !root) return nullptr;
    engine::object& line = engine::instantiate(*line_template, root);
    const s_t_attr_show* row = display_row(attr);
    const std::string name = row ? row->m_text : std::string();
    const bool up = change > 0.0f;
    if (auto* t = child_widget<engine::text>(line, "Text")) {
        // The sign is written by hand, so the amount goes in without its own: a change of -5 reads
        // "name - 5".
        t->set_text(name + (up ? " + " : " - ") + ui_manager::set_atttext(std::fabs(change), attr));
        t->set_color(up ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 0, 0, 1));
    }
    if (engine::object* mark = line.find("up")) mark->set_active(up);
    if (engine::object* mark = line.find("down")) mark->set_active(!up);
    line.get_transform().set_local_position(glm::vec3(0.0f));
    line.set_active(true);
    return &line;
}

// The order matters: snapshot, action, comparison. The action must change the attributes before it
// returns, as later changes do not get into the list.
void ui_attr_change::show_text(std::function<void()> action) {
    find_parts();
    SetBeforeAttr();
    if (action) action();
    sys::remove_child(m_root.get());
    std::vector<e_unit_attribute> increases, decreases;
    for (int a = first_attr; a <= last_attr; ++a) {
        const auto attr = static_cast<e_unit_attribute>(a);
        const float change = get_change(attr);
        if (change > 0.0f) increases.push_back(attr);
        if (change < 0.0f) decreases.push_back(attr);
    }
    // Increases come first, then decreases, each in attribute order: changes of +3, -5 and +9
    // appear as +3, +9, -5.
    increases.insert(increases.end(), decreases.begin(), decreases.end());
    // A display still running stops here; the new one waits a frame.
    m_pending = std::move(increases);
    m_next = 0;
    m_wait_frame = true;
    owner().set_active(true);
}

void ui_attr_change::update() {
    if (m_next >= m_pending.size()) return;
    // Uses up one update without a line, so three pending lines are finished after four updates.
    if (m_wait_frame) {
        m_wait_frame = false;
        return;
    }
    // The index moves on even if no line was made, so an attribute that changed back cannot hold
    // up the rest.
    CreateSub(m_pending[m_next++]);
    // Lines stack downwards from the top in the order they came.
    if (engine::object* root = m_root.get())
        place_in_rows(live_rects(*root), 1, {0.0f, line_step}, -line_step / 2);
}

void ui_att_detailed::on_enable() {
    // Read again at each enabling, so reopening the table shows the current hero.
    m_unit = hero_data();
    init();
}

void ui_att_detailed::init() {
    engine::object* root = m_root.get();
    // Row "1" is both the row of the first attribute and the template the other rows are copied
    // from.
    const engine::object* row_template = root ? root->find("1") : nullptr;
    if (!row_template || !m_unit) {
        if (!row_template) engine::log::error("uiNameError " + owner().name() + " has no row 1");
        return;
    }
    for (int a = first_attr; a <= last_attr; ++a) {
        const auto attr = static_cast<e_unit_attribute>(a);
        const std::string id = std::to_string(a);
        engine::object* row = root->find(id);
        // Rows are made only when not found by name; later openings just refresh their texts. Row
        // 3 is placed at y -68.
        if (!row) {
            row = &engine::instantiate(*row_template, root);
            row->get_transform().set_local_scale(glm::vec3(1.0f));
            if (auto* area = row->get_component<engine::rect>())
                area->set_anchored_position({0.0f, -row_step * static_cast<float>(a - 1)});
            // The name is the key by which the next init() finds this row; without it, every
            // opening would add another copy.
            row->set_name(id);
        }
        const s_t_attr_show* show = display_row(attr);
        set_child_text(*row, "name", show ? show->m_text : std::string());
        std::string value = ui_manager::set_atttext(m_unit->get_att(attr), attr);
        // These two rows put the current amount before the maximum, such as "80/120".
        if (attr == e_unit_attribute::e_max_hp || attr == e_unit_attribute::e_max_mp) {
            const float current = attr == e_unit_attribute::e_max_hp ? m_unit->get_hp() : m_unit->get_mp();
            value = *format_number(current, "F0") + "/" + value;
        }
        set_child_text(*row, "value", value);
    }
}

void ui_att_detailed::click(const std::string&) { owner().set_active(false); }

}  // namespace game
