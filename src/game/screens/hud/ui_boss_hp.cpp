/*
 * Chooses which boss the panel shows and keeps its widgets in step. A boss's creation arrives as a
 * message, which stores a weak handle and starts a repeating poll; update_show then drops dead
 * handles, picks a target, rebinds the bars when the target changes and rebuilds the buff icons.
 * The panel is registered with the message bus from start to on_destroy. The poll cancels itself
 * when the list is empty, and the next boss starts it again.
 */
#include "game/screens/hud/ui_boss_hp.h"

#include <any>

#include "engine/assets/instantiate.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_clock.h"
#include "engine/ui/raw_image.h"
#include "game/combat/buffer.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/screens/hud/prg_cut.h"
#include "game/screens/hud/text_bars.h"
#include "game/ui/widget_paths.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<ui_boss_hp> registration{"ui_boss_hp"};

namespace {

constexpr float poll_seconds = 0.1f;
constexpr float near_distance = 20.0f;
constexpr const char* poll_name = "update_show";
constexpr std::int32_t hidden_buff_id = 4000100;

unit_ex* hero_unit() {
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    return profile ? profile->m_unit.get() : nullptr;
}

// update_show reads the name through m_data and m_t_unit unchecked, relying on this test having
// let the boss into the list.
bool is_boss(const unit_ex& u) {
    return u.m_data && u.m_data->m_t_unit && u.m_data->m_t_unit->m_rank == static_cast<std::int32_t>(e_unit_rank::boss);
}

void post_show_mapname(bool show) {
    cmessage_center* bus = cmessage_center::instance();
    if (!bus) return;
    auto msg = std::make_shared<s_message>("show_mapname");
    msg->m_bools.push_back(show);
    bus->add_message(std::move(msg));
}

}  // namespace

void ui_boss_hp::start() {
    if (engine::object* hp = owner().find("hp")) m_ui_hp_rpg = hp->get_component<ui_hp_prg>();
    if (engine::object* block = owner().find("hp/block")) m_stable_prg = block->get_component<prg_cut>();
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_handle(this);
}

void ui_boss_hp::on_destroy() {
    if (cmessage_center* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void ui_boss_hp::message(s_message& msg) {
    if (msg.m_type != "create_unit" || msg.m_object.empty()) return;
    // The pointer form of any_cast gives null for another type instead of throwing, so a message
    // with other contents is ignored.
    const auto* handle = std::any_cast<engine::weak<unit_ex>>(&msg.m_object.front());
    unit_ex* unit = handle ? handle->get() : nullptr;
    if (!unit || !is_boss(*unit)) return;
    if (!is_invoking(poll_name)) invoke_repeating(poll_name, 0.0f, poll_seconds, [this] { update_show(); });
    m_boss.emplace_back(unit);
}

void ui_boss_hp::update_show() {
    const unit_ex* hero = hero_unit();
    // Starting at the limit with a strict test leaves out a boss at exactly 20. With no hero every
    // distance is taken as 20, so none is chosen.
    float best = near_distance;
    unit_ex* nearest = nullptr;
    // Has to run before the loop, which uses b.get() unchecked.
    std::erase_if(m_boss, [](const engine::weak<unit_ex>& b) { return !b; });
    for (const auto& b : m_boss) {
        unit_ex* boss = b.get();
        const float d = hero ? boss->unit_dis(hero) : near_distance;
        if (d < best) {
            best = d;
            nearest = boss;
        }
    }
    // With none in range the old target stays: a boss first met at 12 is still shown when the hero
    // is 25 away.
    if (nearest) m_target_boss = nearest;
    if (m_boss.empty()) {
        m_target_boss = {};
        owner().set_active(false);
        cancel_invoke(poll_name);
    }
    ui_hp_prg* bar = m_ui_hp_rpg.get();
    unit_ex* target = m_target_boss.get();
    // Rebinding only on a change matters, as this runs ten times a second: otherwise Init would
    // clear the stability trail and the punch would restart at each poll.
    if (bar && target != bar->m_unit.get()) {
        bar->m_unit = m_target_boss;
        if (target) {
            if (prg_cut* stable = m_stable_prg.get()) stable->Init(target);
            owner().set_active(true);
            set_child_text(bar->owner(), "name", game_data::instance().get_t_language(target->m_data->m_t_unit->m_name));
            bar->owner().set_active(true);
            // Back to full size first, so the punch does not build on a scale left by an earlier
            // one.
            bar->get_transform().set_local_scale(glm::vec3(1.0f));
            get_world().service<engine::tween_clock>().punch_scale(bar->owner(), glm::vec3(0.1f), 0.3f, 10, 1.0f);
            post_show_mapname(false);
        } else {
            bar->owner().set_active(false);
            post_show_mapname(true);
        }
    }
    update_buffers();
}

void ui_boss_hp::update_buffers() {
    engine::object* root = owner().find("hp/buffer_root");
    if (!root) return;
    // Cleared before the checks below, so old icons go when there is no target or the hero is at
    // home, and copies do not pile up from poll to poll.
    sys::remove_child(root);
    const sys* s = sys::instance();
    const player* profile = s ? s->m_player.get() : nullptr;
    const unit_ex* target = m_target_boss.get();
    if ((profile && profile->m_at_home) || !target || !target->m_data) return;
    const engine::object* sub = owner().find("buffer_sub");
    if (!sub) return;
    for (const auto& b : target->m_data->m_buffers) {
        if (!b || b->m_id == hidden_buff_id) continue;
        engine::object& copy = engine::instantiate(*sub, root);
        const s_t_buffer* row = b->m_t_buffer();
        if (auto* picture = copy.get_component<engine::raw_image>(); picture && row) picture->set_texture_asset(row->m_icon);
        copy.get_transform().set_local_position(glm::vec3(0.0f));
        copy.get_transform().set_local_scale(glm::vec3(1.0f));
        copy.set_active(true);
    }
}

}  // namespace game
