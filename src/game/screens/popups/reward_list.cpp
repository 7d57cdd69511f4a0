/*
 * Feeds reward lines to the HUD through a queue. show() only appends to it, and a repeating timer
 * set up in start() takes one entry per tick in next_line(), builds its line from the template and
 * schedules the line's removal.
 */
#include "game/screens/popups/reward_list.h"

#include <algorithm>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/data/game_data.h"
#include "game/data/tables/items.h"
#include "game/profile/item.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<reward_list> registration{"reward_list"};

namespace {
constexpr float first_delay = 5.0f;
constexpr float line_interval = 0.05f;
}  // namespace

void reward_list::start() { invoke_repeating("next_line", first_delay, line_interval, [this] { next_line(); }); }

void reward_list::show(const std::vector<std::shared_ptr<item>>& rewards) {
    // next_line() dereferences m_t_item without a check and relies on this filter. The count is
    // copied because the item is shared and may change before its line comes up.
    for (const auto& r : rewards)
        if (r && r->m_t_item) m_rwards.push_back({r, r->m_num});
}

void reward_list::next_line() {
    if (m_rwards.empty()) return;
    // A copy, since pop_front() would leave a reference dangling. The entry leaves the queue
    // before the template is checked, so a missing template costs the reward its line instead of
    // blocking the queue.
    const queued next = m_rwards.front();
    m_rwards.pop_front();
    const engine::object* line_template = m_sub.get();
    engine::object* root = m_root.get();
    if (!line_template || !root) {
        engine::log::error("uiNameError reward_list has no line template or root");
        return;
    }
    engine::object& line = engine::instantiate(*line_template, root);
    const s_t_item& row = *next.reward->m_t_item;
    // Keeps the colour key within 1 to 4: a quality of 0 uses colour 1, a quality of 7 uses colour
    // 4.
    const std::int32_t quality = std::clamp(row.m_quality, 1, 4);
    if (auto* q = child_widget<engine::image>(line, "quality"))
        if (const s_t_color* c = game_data::instance().get_t_color("item_quality_color_" + std::to_string(quality)))
            q->set_color(c->get_color());
    if (auto* icon = child_widget<engine::image>(line, "icon")) icon->set_sprite(row.m_icon);
    set_child_text(line, "name", next.reward->m_name() + " x " + std::to_string(next.num));
    line.set_active(true);
    // With the default 2 s and a line every 0.05 s, about 40 lines can be alive at once.
    get_world().destroy(line, m_show_time);
}

void ui_manager::show_reward_list(std::vector<std::shared_ptr<item>> rewards) {
    if (auto* list = opener<reward_list>("main_gui/reward_root")) list->show(rewards);
}

}  // namespace game
